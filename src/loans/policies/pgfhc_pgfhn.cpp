/*
 * Charges interest, capital and insurance under two policies that share one path, from
 * charges_with through interest_of, and differ in the function they pass for interest per period.
 * pgfhc first asks veri_pag whether to charge at all, and its checked_interest then asks
 * verificaper about the interest; pgfhn passes unchecked_interest, which asks neither. Interest by
 * days takes the same branch for both. The capital comes from the instalment that the interest
 * result hands back, capped at the balance.
 */
#include "loans/computations/due_check.h"
#include "loans/computations/insurance.h"
#include "loans/computations/interest_trace.h"
#include "loans/policies/policies.h"

namespace dezor::loans {
namespace {

const Setting msp_debugpgfhc{"Tnp:Tp_nv PGFHC", "MSP:DEBUGPGFHC", "Visualiza proceso PGFHC", Setting::numeric, "0"};
const Setting msp_debugpgfhn{"Tnp:Tp_nv PGFHN", "MSP:DEBUGPGFHN", "Visualiza proceso PGFHN", Setting::numeric, "0"};

/// Some lines of the interest follow the policy's switch, and the others one on the interest concept.
struct Debugs {
    // On by the policy's own setting or by msp_debug on the capital concept, as debug_of decides.
    Debug process;
    Debug of_concept;
};

using PerPeriod = Interest (*)(Loan&, const RateTerms&, const Debugs&);

Debug debug_of(const Loan& loan, const Setting& setting) {
    return loan.debug_if(is_on(loan.setting(setting)) || is_on(loan.capital_variable(msp_debug)));
}

void trace_figures(const Debugs& debug, const Loan& loan, const Interest& interest) {
    const Rate& rate = interest.rate;
    debug.of_concept(" SALDO {0} DIAS ANO {1} MSP:I {2} DiaAno$ {1} DiaInt$ {3}", interest.sld_ttl, rate.dia_ano,
                     loan.msp.i, rate.dia_int);
    debug.of_concept(" SALDO {} PrcInt$ {} LOC:NPER {} WINT {} CuotaK$ {}", interest.sld_ttl, rate.prc_int, rate.nper,
                     rate.wint, loan.msp.cuota);
    debug.process(" CuotaK$ {} VlrInt$ {} PrcInt$ {} MSP:Pag_Interes {}", interest.cuota_k, interest.before_reduction(),
                  rate.prc_int, loan.msp.pag_interes);
}

/// Once it is due, the days of the calendar since the last charge, but never more than one interval.
Interest checked_interest(Loan& loan, const RateTerms& terms, const Debugs& debug) {
    const Msp& msp = loan.msp;
    const Cpr& cpr = loan.cpr;
    // Copied before verificaper runs: msp refers into the loan, which that call may change, and
    // the trace below has to show the interval as it stood beforehand.
    const Whole recorded_interval = msp.per_i;
    debug.of_concept(" --------verificaper MSP:Per_I {} DiaPrd# {} -----------------------------", msp.per_i,
                     calendar_days(cpr));
    const InterestPeriod period = verificaper(loan);
    debug.of_concept(
        "Prestamo {0} empleado {1} Saldo 0 MSP:F_Ult_Int {2} + MSP:Per_I {3} +  DiasExc# {4} MSP:Per_I {3} DiaPrd# {5}",
        msp.n_prestamo, msp.empleado, msp.f_ult_int, msp.per_i, period.dias_exc, period.dia_prd);
    report_if_not_due(loan, period, "S");
    // Leaves before any rate is applied, yet charges_with still builds the capital and insurance
    // rows.
    if (!period.due) return not_yet_due(loan, period, msp.cuota);

    debug.of_concept(" DiaInt$ {} MSP:F_Ult_Int {} CPR:F_Ini {} CPR:F_Fin {} DiaPrd# {}", recorded_interval,
                     msp.f_ult_int, cpr.f_ini, cpr.f_fin, period.dia_prd);
    debug.of_concept(" NUEVO DiaInt$ {} MSP:F_Ult_Int {} FchFnlInt$ {}", period.days, msp.f_ult_int,
                     period.fch_fnl_int);
    // With 45 days in the period and an interval of 30, 30 are charged; with 12 days, 12.
    // msp.per_i is read after verificaper, so the cap is the interval as the check leaves it, not
    // recorded_interval.
    const Interest interest = interest_per_period(loan, terms, std::min<Whole>(period.days, msp.per_i), msp.cuota);
    trace_figures(debug, loan, interest);
    debug.of_concept(" VlrInt$ {0} CuotaK$ {1} VlrInt$ {0} PrcInt$ {2}", interest.vlr_int, interest.cuota_k,
                     interest.rate.prc_int);
    return interest;
}

// Takes the length of the period from period_days without asking whether the interest is due, and
// passes InArrears::not_reduced where checked_interest leaves that argument at its default.
Interest unchecked_interest(Loan& loan, const RateTerms& terms, const Debugs& debug) {
    const Msp& msp = loan.msp;
    const Interest interest = interest_per_period(loan, terms, period_days(loan), msp.cuota, InArrears::not_reduced);
    trace_figures(debug, loan, interest);
    debug.process(
        " SldTtl$ {} MSP:MONTO_T {} MSP:ACUM_PAG {} CMP:Vlr_I_Exc {} MSP:I {} DiaAno$ {} PrcInt$ {} VlrInt$ {}",
        interest.sld_ttl, msp.monto_t, msp.acum_pag, loan.cmp.vlr_i_exc, msp.i, interest.rate.dia_ano,
        interest.rate.prc_int, interest.vlr_int);
    return interest;
}

/// Only interest per period may be compound.
Interest interest_of(Loan& loan, PerPeriod per_period, const Debug& process_debug) {
    if (!bears_interest(loan)) return no_interest(loan, loan.msp.cuota);
    const Debugs debug{process_debug, loan.debug_if(is_on(loan.interest_variable(msp_debug)))};
    const Answer tp_calc_int = calculation_type(loan);
    RateTerms terms = rate_terms_of_concept(loan, YearLength::actual);
    // A given form becomes simple before the terms reach the per-period functions; other forms
    // pass unchanged.
    if (terms.form == RateForm::given) terms.form = RateForm::simple;
    debug.process(" PARA EL CONCEPTO DE iNTERES  CMP:CPTO_I {} LOC:TpCalcInt {} LOC:TIPINT {} LOC:NPER {}",
                  loan.cmp.cpto_i, tp_calc_int, Text<1>(loan.interest_variable(msp_tip_int)), terms.nper);

    if (!is_per_period(tp_calc_int)) {
        // Builds fresh terms that set just the year length, so the form and nper read from the
        // concept do not reach interest by days.
        const Interest interest = interest_by_days(loan, {.year = YearLength::actual}, loan.msp.cuota);
        trace_if_not_due(debug.of_concept, loan, interest.period);
        return interest;
    }
    return per_period(loan, terms, debug);
}

// With 300 owed and a cuota_k of 500 the capital row is 300; interest and insurance are not
// counted against that cap.
Charges charges_with(Loan& loan, PerPeriod per_period, const Debug& debug) {
    const Interest interest = interest_of(loan, per_period, debug);
    // The interest has its own row, so the last capital stops at what is owed and does not take the interest again;
    // nor does it go beyond the balance where no interest capped it, as when none is due or the loan bears none.
    return {{loan.cmp.cpto_i, interest.vlr_int},
            {loan.cmp.cpto_k, std::min(interest.cuota_k, loan.balance())},
            insurance(loan)};
}

}  // namespace

Charges pgfhc(Loan& loan) {
    const Msp& msp = loan.msp;
    const Debug debug = debug_of(loan, msp_debugpgfhc);
    debug(" INICIA PGFHC {} EMPLEADO {} MSP:Cuota {} Ano {} Mes {} Msp:VerificaPag {}", msp.n_prestamo, msp.empleado,
          msp.cuota, loan.suite.glo.ano, loan.suite.glo.mes, loan.capital_variable(msp_verifica_pag));
    // A zero answer ends the run with no rows at all, insurance included, before any interest is
    // computed.
    if (veri_pag(loan, {.traced_count = 0}, debug) == 0) return {};
    return charges_with(loan, checked_interest, debug);
}

Charges pgfhn(Loan& loan) {
    const Debug debug = debug_of(loan, msp_debugpgfhn);
    debug(" INICIA PGFHN {} EMPLEADO {} MSP:Cuota {} Ano {} Mes {}", loan.msp.n_prestamo, loan.msp.empleado,
          loan.msp.cuota, loan.suite.glo.ano, loan.suite.glo.mes);
    return charges_with(loan, unchecked_interest, debug);
}

}  // namespace dezor::loans
