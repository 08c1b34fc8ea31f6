#include "frame/run/source_dates.h"
#include "loans/computations/capital.h"
#include "loans/computations/interest_trace.h"
#include "loans/policies/annuities.h"
#include "loans/policies/policies.h"

namespace dezor::loans {
namespace {

// What the insurance concept says of a loan secured by property.
/// The yearly life-insurance factor for each thousand of the balance.
constexpr ConceptVariable fct_seg_vida{.key = "Fct_Seg_Vida"};
/// The yearly property-insurance factor for each thousand of the latest appraisal.
constexpr ConceptVariable fct_seg_inm{.key = "Fct_Seg_Inm"};
/// Followed by the loan's MSP:SUF_CAVA, the code of the appraisal of its property.
constexpr ConceptVariable cava{.key = "CAVA"};

void compute_instalment(Loan& loan, Generation generation, const Debug& debug) {
    const Principal principal = principal_of(loan, generation);
    const double wint = rate_per_instalment(loan);
    const double factor = renew_instalment(loan, principal, wint);
    debug("Genera cuota capital  wInt {} factor {} MSP:Cuota {} MSP:Valor {} VlrIni$ {}", wint, factor, loan.msp.cuota,
          loan.msp.valor, principal.vlr_ini);
}

/// The days of the calendar since interest was last charged, even over a year of 360; none when it is not yet due.
std::optional<Whole> days_to_charge(Loan& loan, const Debug& debug) {
    const InterestPeriod period = verificaper(loan);
    debug("Prestamo {} empleado {} Saldo {} MSP:F_Ult_Int {} + MSP:Per_I {} +  DiasExc# {}", loan.msp.n_prestamo,
          loan.msp.empleado, loan.balance(), loan.msp.f_ult_int, loan.msp.per_i, period.dias_exc);
    report_if_not_due(loan, period, "S");
    check_counted_from_a_date(period);
    return period.due ? std::optional(period.days) : std::nullopt;
}

Interest interest_of(Loan& loan, Generation generation, const Debug& debug) {
    const Msp& msp = loan.msp;
    if (!bears_interest(loan)) return no_interest(loan, msp.cuota);
    const std::optional<Whole> dia_int = generation == Generation::normal ? days_to_charge(loan, debug) : msp.per_i;
    if (!dia_int) return no_interest(loan, msp.cuota);

    const Rate rate = annuity_rate(loan, generation, *dia_int);
    const Interest interest = annuity_interest(loan, generation, rate);
    debug(
        "Prestamo {} empleado {} SldTtl$ {} VlrInt$ {} MSP:I {} PrcInt$ {} MSP:Per_I {} DiaAno$ {} DiaInt$ {} "
        "CuotaK$ {}",
        msp.n_prestamo, msp.empleado, interest.sld_ttl, interest.vlr_int, msp.i, rate.prc_int, msp.per_i, rate.dia_ano,
        rate.dia_int, interest.cuota_k);
    return interest;
}

/// The latest appraisal of this loan's property under that code; 0 when it has none.
double appraised_value(const Loan& loan, const Text<20>& code) {
    loan.tables.load<Dcpt>({.prompt = "ERROR {detail}"});
    Date latest;
    double value = 0;
    for (const Dcpt* dcpt : loan.tables.having<&Dcpt::cnsmsps, &Dcpt::cnsdcp>(loan.msp.n_prestamo, code)) {
        check_dates(*dcpt, dcpt->fch_tramite);
        if (dcpt->fch_tramite <= latest) continue;
        latest = dcpt->fch_tramite;
        value = dcpt->valor_avaluo;
    }
    return value;
}

/// The factors are yearly, for each thousand insured. One below nothing, a stored fault, takes its part off the
/// other's, or leaves the insurance uncharged, where it insures anything.
double daily_rate(const Loan& loan, const ConceptVariable& factor, bool insures) {
    const double yearly = setting_number(factor.key, loan.insurance_variable(factor));
    if (yearly < 0 && insures) throw BadData(fmt::format("{} es negativo", factor.key));
    return to_8_places(yearly / (days_of_year(YearLength::days_365, loan) * 1000));
}

/// The borrower's life is insured for the balance, and the property for its value.
double life_and_property_premium(const Loan& loan) {
    const Msp& msp = loan.msp;
    // Read before anything is traced, so that a loan named as not processed shows no insurance worked out.
    const double life_rate = daily_rate(loan, fct_seg_vida, true);
    const std::string appraisal = std::string(cava.key) + msp.suf_cava.str();
    const Text<20> code = loan.insurance_variable({.key = appraisal});
    const double property = appraised_value(loan, code);
    // A property that no appraisal values is no part of the insurance, whatever its factor.
    const double property_rate = daily_rate(loan, fct_seg_inm, property != 0);
    // Below nothing, a stored fault, the property's part was taken off the life's.
    if (property < 0 && property_rate != 0) throw BadData("DCPT:VALOR_AVALUO es negativo");

    TraceLog& trace = loan.suite.trace;
    trace("MSP:AMORTIZACION = {}", msp.amortizacion);
    trace("MSP:CLASE_PRE = {} CMP:CPTO_S {}", msp.clase_pre, loan.cmp.cpto_s);
    trace("Tasa seg_vida = {:.8f} Tasa seg Inmueble {:.8f} cod avaluo  {}", life_rate, property_rate, code);
    trace("Valor Avaluo{}", in_units(property));

    const auto days = static_cast<double>(msp.amortizacion);
    const double premium = in_units(life_rate * loan.projected_balance() * days + property_rate * property * days);
    trace("Cuota Seguro{}", premium);
    return premium;
}

double premium_of(const Loan& loan) {
    if (loan.cmp.cpto_s.blank()) return 0;
    // Below nothing, a stored fault, the fixed insurance gave way to one worked out from the appraisal.
    if (loan.msp.vlr_seguro < 0) throw BadData("MSP:VLR_SEGURO es negativo");
    if (loan.msp.vlr_seguro > 0) {
        loan.suite.trace("MSP:VLR_SEGURO = {}", loan.msp.vlr_seguro);
        return loan.msp.vlr_seguro;
    }
    return loan.msp.valor < loan.cmp.vlr_min_seg ? 0 : life_and_property_premium(loan);
}

}  // namespace

Charges pgans(Loan& loan) {
    const Msp& msp = loan.msp;
    const Glo& glo = loan.suite.glo;
    const Generation generation = generation_of(loan);
    const Debug debug = loan.debug_if(annuities_are_traced(loan));
    debug(" INICIA PGANU {} EMPLEADO {} MSP:Cuota {} Ano {} Mes {}", msp.n_prestamo, msp.empleado, msp.cuota, glo.ano,
          glo.mes);

    if (needs_annuity(loan)) compute_instalment(loan, generation, debug);
    debug(" mam:GEN_CUOTA {0} pRESTAMO {1} EMPLEADO {2} MSP:Cuota {3} Ano {4} Mes {5} CuotaK$ {3}", loan.mam.gen_cuota,
          msp.n_prestamo, msp.empleado, msp.cuota, glo.ano, glo.mes);

    const Interest interest = interest_of(loan, generation, debug);
    trace_capital(debug, loan, interest);
    return {{loan.cmp.cpto_i, interest.vlr_int},
            {loan.cmp.cpto_k, capped_capital(loan, interest.capital_part(), loan.projected_balance())},
            {loan.cmp.cpto_s, premium_of(loan)},
            annuity_arrears(loan, debug)};
}

}  // namespace dezor::loans
