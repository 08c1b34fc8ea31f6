#include <algorithm>
#include <cmath>

#include "loans/computations/capital.h"
#include "loans/computations/due_check.h"
#include "loans/computations/instalments.h"
#include "loans/computations/insurance.h"
#include "loans/computations/interest_trace.h"
#include "loans/policies/policies.h"

namespace dezor::loans {
namespace {

/// Non-zero on the interest concept: the debug lines of PGFIN.
constexpr ConceptVariable msp_pgfin{.key = "MSP:PGFIN"};

/// Here pledges on other pay repay the loan just as extra instalments do.
double sum_over_commitments(const Loan& loan, const auto& amount_of) {
    double sum = 0;
    for (const Lib* lib : commitments_of(loan)) {
        if (!lib->tp_cuota.blank() || !lib->cpto_asoc.blank()) sum += amount_of(*lib);
    }
    return sum;
}

/// What is unpaid of a commitment, as it was worth on the loan's first day. Discounted from no day at all, it would be
/// worth nothing, and the instalment would repay the whole value as though nothing were committed.
double present_value(const Loan& loan, const Lib& lib, double wint) {
    if (!loan.msp.f_inicio.is_set()) throw BadData("MSP:F_INICIO sin fecha");
    const int days = days_between(loan.msp.f_inicio, lib.fecha, loan.on_actual_days());
    const double discount = to_8_places(std::pow(1 + wint, instalments_in(loan.msp, days)));
    return in_units(quotient(unpaid(lib), discount, "el factor de descuento de LIB:FECHA"));
}

void compute_instalment(Loan& loan, const Debug& debug) {
    const Msp& msp = loan.msp;
    const double n_r_k = instalments_in_term_or_one(loan);
    const double wint = rate_per_instalment(loan);
    const double vlr_f = sum_over_commitments(loan, [&](const Lib& lib) { return present_value(loan, lib, wint); });
    const double vlr_ini = msp.valor - vlr_f;
    const auto [factor, cuota] = annuity(vlr_ini, wint, n_r_k, Factor::to_8_places);
    debug(" CALENDARIO {} Divisor_I$ {} MSP:Plazo {} MSP:Per_Gr_K {} MSP:Amortizacion {} n_r_k$ {}", msp.calendar,
          days_of_year(YearLength::days_365, loan), msp.plazo, msp.per_gr_k, msp.amortizacion, n_r_k);
    debug(" wInt {} wFact {} Vlr_F$ {} VlrIni$ {}", wint, factor, vlr_f, vlr_ini);
    // Commitments worth more than the loan leave no instalment to repay. One stored below nothing kept every later run
    // from charging the loan at all, its commitments too; stored as none, each run works it out again.
    loan.store_instalment(std::max(cuota, 0.0));
}

Interest interest_of(Loan& loan, const Debug& debug) {
    const Msp& msp = loan.msp;
    if (!bears_interest(loan)) return no_interest(loan, msp.cuota);
    const Answer tp_calc_int = calculation_type(loan);
    debug("CalcularInt LOC:TpCalcInt {} SldTtl$ {}", tp_calc_int, interest_base(loan));

    const RateTerms terms = rate_terms_of_concept(loan, YearLength::actual);
    const bool per_period = is_per_period(tp_calc_int);
    const Whole dia_prd = per_period ? whole_period_days(loan) : period_days(loan);
    const Interest interest =
        per_period ? interest_per_period(loan, terms, dia_prd, msp.cuota) : interest_by_days(loan, terms, msp.cuota);
    if (!interest.period.due) {
        loan.suite.trace.write(not_due_text(loan, interest.period));
        return interest;
    }
    const Rate& rate = interest.rate;
    debug(" DiaPrd# {} TNM:Dias_P {} DiaAno$ {} PrcInt$ {} WINT {} MSP:NPER {} DiaInt$ {} MSP:I_R {} VlrInt$ {}",
          dia_prd, loan.tnm.dias_p, rate.dia_ano, rate.prc_int, rate.wint, rate.nper, rate.dia_int, msp.i_r,
          interest.vlr_int);
    return interest;
}

double capital_of(const Loan& loan, const Interest& interest, const Debug& debug) {
    const Text<4>& cpto_k = loan.cmp.cpto_k;
    debug("despues DE CalcularInt CuotaK$ {} CMP:Cpto_K {} VlrInt$ {}", interest.cuota_k, cpto_k, interest.vlr_int);
    debug("quitando intereses a la cuota CuotaK$ {} CMP:Cpto_K {} VlrInt$ {}", interest.capital_part(), cpto_k,
          interest.vlr_int);
    if (cpto_k.blank()) return 0;

    const double vlr_fut = sum_over_commitments(loan, unpaid);
    const double capital = leaving_room_for(vlr_fut, interest.capital_part(), interest.sld_ttl);
    debug(" Despues de valor futuro CuotaK$ {} SldTtl$ {} VlrFut$ {}", capital, interest.sld_ttl, vlr_fut);
    return capital;
}

}  // namespace

Charges pgfin(Loan& loan) {
    const Msp& msp = loan.msp;
    const Cmp& cmp = loan.cmp;
    const Debug debug = loan.debug_if(is_on(loan.interest_variable(msp_pgfin)));
    debug("{:48}", "");
    debug(
        "-------EMPLEADO {} N_PRESTAMO {} CUOTA {} Msp:VerificaPag {} CMP:Cpto_K concepto capital {} "
        "Msp:CuotasAtrasadas {}",
        msp.empleado, msp.n_prestamo, msp.cuota, loan.capital_variable(msp_verifica_pag), cmp.cpto_k,
        loan.capital_variable(msp_cuotas_atrasadas));

    if (msp.cuota <= 0) compute_instalment(loan, debug);
    if (veri_pag(loan, {.limit = DayAddition::commercial, .traced_count = 0}, debug) == 0) return {};

    debug("ANTES DE CalcularInt CuotaK$ {} CMP:Cpto_I {} MSP:Pag_Interes {}", msp.cuota, cmp.cpto_i, msp.pag_interes);
    const Interest interest = interest_of(loan, debug);
    return {{cmp.cpto_i, interest.vlr_int}, {cmp.cpto_k, capital_of(loan, interest, debug)}, insurance(loan)};
}

}  // namespace dezor::loans
