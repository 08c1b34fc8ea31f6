/*
 * Charges a loan repaid in instalments with interest, capital, insurance and arrears. Control
 * comes first, then the instalment is renewed where needed, and only then is interest worked out,
 * because interest_of starts from msp.cuota and its result supplies the capital. One Generation
 * value, settled once, steers the instalment, the interest and the premium alike. The Loan is
 * shared state: days_to_charge may move msp.f_ult_int before the rate is computed. The divisor is
 * applied last, to the finished charges.
 */
#include "loans/computations/capital.h"
#include "loans/computations/due_check.h"
#include "loans/computations/insurance.h"
#include "loans/policies/annuities.h"
#include "loans/policies/policies.h"

namespace dezor::loans {
namespace {

// What the class's concepts say of its annuities.
/// The divisor of every amount charged, where a monthly instalment is split over the month's payrolls.
constexpr ConceptVariable msp_factor_qui{.key = "Msp:FactorQui"};
/// "L": MSP:I is the rate of one instalment, not of a year.
constexpr ConceptVariable msp_tip_interes_pc{.key = "Msp:TipInterespc"};
/// On the interest concept, neither blank nor "N": interest waits for its own interval.
constexpr ConceptVariable msp_verifica_per_i{.key = "Msp:VerificaPerI"};

// Carries the wording of commitments_failure in its trace field and sets clipboard. pganu hands
// this form to capped_capital as an explicit fourth argument.
constexpr FailureForm traced_commitments_failure{.prompt = "", .trace = commitments_failure.prompt, .clipboard = true};

/// A monthly instalment is split over the month's payrolls by dividing every amount.
double divisor_of(const Loan& loan) {
    // A factor of 2 halves each charge. Zero or a negative factor counts as 1, so the division at
    // the end of pganu never meets a zero divisor.
    const double factor_qui = setting_number(msp_factor_qui.key, loan.capital_variable(msp_factor_qui));
    return factor_qui > 0 ? factor_qui : 1;
}

/// MSP:I, where the class quotes it for one instalment instead of a year.
std::optional<double> flat_rate(const Loan& loan) {
    // Any answer other than "L" gives no value, and both callers then fall back on their own rate.
    // With "L", a quoted 1.5 percent becomes the fraction 0.015.
    if (!loan.capital_variable(msp_tip_interes_pc).is("L")) return std::nullopt;
    return to_8_places(rate_of_loan(loan.msp) / 100);
}

// Leaves early when debugging is off, so the lookups made only for these lines are skipped. A loan
// under commercial date control is shown with "S" in place of the class's own answer.
void trace_start(const Debug& debug, const Loan& loan) {
    if (!debug) return;
    const Msp& msp = loan.msp;
    const Answer ctl_pag = is_controlled(loan, Control::commercial_date) ? "S" : loan.capital_variable(msp_ctl_pag);
    debug(" ");
    debug("-+-+-+- INICIA PGANU {} EMPLEADO {} MSP:Cuota {} Ano {} Mes {} Msp:CtlPag {} MSP:ACUM_PAG {}",
          msp.n_prestamo, msp.empleado, msp.cuota, loan.suite.glo.ano, loan.suite.glo.mes, ctl_pag, msp.acum_pag);
    debug(" Msp:TipInterespc {} msp:valor {} CMP:Cpto_I {} Msp:VerificaPag {} Msp:FactorQui {} CMP:Cpto_K {}",
          loan.capital_variable(msp_tip_interes_pc), msp.valor, loan.cmp.cpto_i,
          loan.capital_variable(msp_verifica_pag), divisor_of(loan), loan.cmp.cpto_k);
}

// Renews the instalment on the loan itself; the factor returned by renew_instalment serves only
// the debug line. The rate must be a fraction for one instalment, as flat_rate gives it.
void compute_instalment(Loan& loan, Generation generation, const Debug& debug) {
    const Principal principal = principal_of(loan, generation);
    if (loan.mode.projection) {
        debug(" Prestamo{} n_r_k$ {} VlrIni$ {} ANO {} Mes {}", loan.msp.n_prestamo, principal.n_r_k, principal.vlr_ini,
              loan.suite.glo.ano, loan.suite.glo.mes);
    }
    // A flat rate wins over the computed one, yet rate_per_instalment is still called, since
    // value_or evaluates its argument first.
    const double wint = flat_rate(loan).value_or(rate_per_instalment(loan));
    const double factor = renew_instalment(loan, principal, wint);
    debug("Genera cuota capital  wInt {} factor {} MSP:Cuota {} MSP:Valor {} VlrIni$ {} n_r_k$ {}", wint, factor,
          loan.msp.cuota, loan.msp.valor, principal.vlr_ini, principal.n_r_k);
}

/// The days since interest was last charged; none when it is not yet due. Until something is repaid, interest runs
/// from no earlier than the period's start, and its first day counts.
std::optional<Whole> days_to_charge(Loan& loan, const Debug& debug) {
    Msp& msp = loan.msp;
    const Cpr& cpr = loan.cpr;
    const InterestPeriod period = verificaper(loan);
    debug(
        "verificaper Prestamo {} empleado {} Saldo {} MSP:F_Ult_Int {} DiaPrd# {} MSP:Per_I {} +  DiasExc# {}  "
        "CPR:F_Fin {}",
        msp.n_prestamo, msp.empleado, loan.balance(), msp.f_ult_int, period.dia_prd, msp.per_i, period.dias_exc,
        cpr.f_fin);
    debug(" Antes de Comparar Prestamo {} empleado {} Ctrin$ {} Ctrfn$ {}", msp.n_prestamo, msp.empleado,
          period.next_charge, period.limit);
    // Tested before this function moves msp.f_ult_int. The line goes to the suite's trace, so it
    // does not depend on the debug switch, and the empty result makes interest_of charge no
    // interest.
    if (!period.due) {
        loan.suite.trace(
            "  Intereses No Generados  Prestamo {} empleado {} Ctrin$ {} Mayor que Ctrfn$ {} MSP:F_Ult_Int {}  "
            "MSP:Per_I {}  CPR:F_Fin {}  DiasExc# {}",
            msp.n_prestamo, msp.empleado, period.next_charge, period.limit, msp.f_ult_int, msp.per_i, cpr.f_fin,
            period.dias_exc);
        return std::nullopt;
    }

    const bool nothing_repaid = msp.acum_pag <= 0;
    // The later of the two dates is written back to the loan, not kept in a local, so code that
    // reads msp.f_ult_int afterwards sees the moved date.
    if (nothing_repaid) msp.f_ult_int = std::max(msp.f_ult_int, cpr.f_ini);
    if (!nothing_repaid) check_counted_from_a_date(period);
    // With dates 30 days apart, a loan already being repaid counts 30 days, since the last charged
    // day was paid for. A loan with nothing repaid counts 31, because its first day is still owed.
    const Whole dia_int = period.fch_fnl_int - msp.f_ult_int + (nothing_repaid ? 1 : 0);
    debug(" -- DiaInt$ {} MSP:F_Ult_Int {} DiaPrd#  {} FchFnlInt$  {} CPR:F_ini {} CPR:F_Fin {}", dia_int,
          msp.f_ult_int, period.dia_prd, period.fch_fnl_int, cpr.f_ini, cpr.f_fin);
    debug(" ");
    return dia_int;
}

// A loan without interest, or one whose interest is not yet due, leaves through no_interest with
// the whole msp.cuota, so the caller can ask for the capital part in the same way on every path.
Interest interest_of(Loan& loan, Generation generation, const Debug& debug) {
    const Msp& msp = loan.msp;
    if (!bears_interest(loan)) return no_interest(loan, msp.cuota);
    // The arguments would be evaluated even with debugging off, so the guard spares the calls to
    // annuity_interest_base and gen_nomina.
    if (debug) {
        debug(
            " CalcularInt SldTtl$ {} msp:monto_t {} msp:acum_pag {} loc:GenNomina {} loc:tpproceso {} Saldo$ {} "
            "CMP:Vlr_I_Exc {}",
            annuity_interest_base(loan, generation), msp.monto_t, msp.acum_pag, gen_nomina(loan), loan.mode.letter,
            loan.balance(), loan.cmp.vlr_i_exc);
    }

    const Answer verifica_per_i = loan.interest_variable(msp_verifica_per_i);
    // Only a normal generation can wait for the interval. With a blank answer, "N" or another
    // generation, the day count is msp.per_i as it stands.
    const bool checks_period = generation == Generation::normal && !verifica_per_i.blank() && !verifica_per_i.is("N");
    const std::optional<Whole> dia_int = checks_period ? days_to_charge(loan, debug) : msp.per_i;
    // Tests for a missing value, not for zero: a count of 0 days still goes on to annuity_rate.
    if (!dia_int) return no_interest(loan, msp.cuota);

    Rate rate = annuity_rate(loan, generation, *dia_int);
    // A flat rate replaces only the percentage. The day count and the year length in rate stay as
    // annuity_rate set them.
    rate.prc_int = flat_rate(loan).value_or(rate.prc_int);
    const Interest interest = annuity_interest(loan, generation, rate);
    debug(
        " FIN CalcularInt Prestamo {} empleado {} VlrInt$ {} MSP:I {} PrcInt$ {} SldTtl$ {} MSP:Per_I {} DiaAno$ {} "
        "DiaInt$ {} CuotaK$ {} MSP:VerificaPerI {}",
        msp.n_prestamo, msp.empleado, interest.vlr_int, msp.i, rate.prc_int, interest.sld_ttl, msp.per_i, rate.dia_ano,
        rate.dia_int, interest.cuota_k, verifica_per_i);
    return interest;
}

// A loan that is not insured, or has no projected balance left, pays no premium. A normal
// generation bases the premium on msp.valor; the others multiply the projected balance by the
// class's insurance factor.
double premium_of(const Loan& loan, Generation generation) {
    const double balance = loan.projected_balance();
    if (!is_insured(loan, Threshold::included) || balance <= 0) return 0;
    return generation == Generation::normal ? premium_on(loan, loan.msp.valor) : balance * insurance_factor(loan.cmp);
}

}  // namespace

// Returns no charges when control refuses the loan, but the opening trace is written before that
// test, so a refused loan still shows its data. Either of two switches turns the trace on.
Charges pganu(Loan& loan) {
    const Msp& msp = loan.msp;
    const Debug debug = loan.debug_if(annuities_are_traced(loan) || is_on(loan.capital_variable(msp_debug)));
    trace_start(debug, loan);
    if (!passes_control(loan, Control::commercial_date, debug)) return {};

    const Generation generation = generation_of(loan);
    if (needs_annuity(loan)) compute_instalment(loan, generation, debug);
    debug(" mam:GEN_CUOTA {0} pRESTAMO {1} EMPLEADO {2} MSP:Cuota {3} Ano {4} Mes {5} CuotaK$ {3} MSP:Pag_Interes {6}",
          loan.mam.gen_cuota, msp.n_prestamo, msp.empleado, msp.cuota, loan.suite.glo.ano, loan.suite.glo.mes,
          msp.pag_interes);

    const Interest interest = interest_of(loan, generation, debug);
    trace_capital(debug, loan, interest);
    debug(" msp:monto_t {} msp:acum_pag {}", msp.monto_t, msp.acum_pag);
    // Must follow interest_of, whose result holds the capital part. The balance handed over is the
    // projected one, as in premium_of.
    const double capital =
        capped_capital(loan, interest.capital_part(), loan.projected_balance(), traced_commitments_failure);

    Charges charges{{loan.cmp.cpto_i, interest.vlr_int},
                    {loan.cmp.cpto_k, capital},
                    {loan.cmp.cpto_s, premium_of(loan, generation)},
                    annuity_arrears(loan, debug)};
    const double divisor = divisor_of(loan);
    // Divides all four charges, insurance and arrears included: with a divisor of 2, interest of
    // 40 and capital of 160 become 20 and 80. The instalment held in msp.cuota is not divided.
    for (Charge& charge : charges) charge.valor /= divisor;
    debug(" ");
    return charges;
}

}  // namespace dezor::loans
