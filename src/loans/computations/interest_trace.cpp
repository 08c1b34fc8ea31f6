/*
 * Writes the debug lines and the stop prompt that explain an interest calculation, without
 * changing the loan or the result. The figures come partly from the finished Interest and partly
 * from the loan as it stands, so these functions belong after the calculation and before the
 * loan's last charge date is moved on. `period.due` decides much of what appears: a charge put off
 * gets the text of not_due_text, while the lines of rate and amount are left out. Per-period
 * results keep the default of true and so pass that test.
 */
#include "loans/computations/interest_trace.h"

#include "loans/policy_list.h"

namespace dezor::loans {
namespace {

const Setting mspdebugint{read_by("Tnp:Tp_nv", Reads::mspdebugint), "MSPDEBUGINT", "Visualizar Generacion de Intereses",
                          Setting::numeric, "0"};

/// The same variable, as these policies describe it to the viewer.
const Setting mspdebugint_of_annuities{read_by("", Reads::mspdebugint_pganu), "MSPDEBUGINT",
                                       "Visualiza en PGANU los Intereses", Setting::numeric, "0"};

}  // namespace

std::string not_due_text(const Loan& loan, const InterestPeriod& period) {
    const Msp& msp = loan.msp;
    // Only the excess days come from `period`; the last charge date and the interval are read from
    // the loan, where verificaper has filled in their defaults.
    return fmt::format(
        "Prestamo {} empleado {} Intereses No Generados  MSP:F_Ult_Int {} + MSP:Per_I {} Mayor que CPR:F_Fin {} "
        "+  DiasExc# {}",
        msp.n_prestamo, msp.empleado, msp.f_ult_int, msp.per_i, loan.cpr.f_fin, period.dias_exc);
}

void trace_if_not_due(const Debug& debug, const Loan& loan, const InterestPeriod& period) {
    // Testing the switch first spares building the text when nobody will read it.
    if (debug && !period.due) debug("{}", not_due_text(loan, period));
}

void report_if_not_due(const Loan& loan, const InterestPeriod& period, std::string_view mspdebugint_value) {
    trace_if_not_due(loan.debug_if(loan.setting(mspdebugint).is(mspdebugint_value)), loan, period);
}

void pause_if_not_due(const Loan& loan, const InterestPeriod& period) {
    // The setting is read only for a charge put off. If the user declines to go on, loan.pause
    // throws Cancelled and the run leaves through here.
    if (!period.due && loan.setting(mspdebugint).is("S")) loan.pause(not_due_text(loan, period));
}

void trace_calculation_type(const Debug& debug, const Loan& loan, const Answer& tp_calc_int) {
    debug(" MSP:EMPLEADO {} LOC:TpCalcInt {}", loan.msp.empleado, tp_calc_int);
}

void trace_days_and_rate(const Debug& debug, const Loan& loan, const Interest& interest, std::string_view tail) {
    // The lines below work out the balance and the interest base again, which is wasted effort
    // with the trace off.
    if (!debug) return;
    const Msp& msp = loan.msp;
    const InterestPeriod& period = interest.period;
    // This is the base before any instalment is taken off. In the by-days style a loan in arrears
    // holds a smaller `sld_ttl`: 900 where this line shows 1000 and the instalment is 100.
    debug(" MSP:EMPLEADO {} SldTtl$ {} Saldo$ {} CMP:Vlr_I_Exc {}", msp.empleado, interest_base(loan), loan.balance(),
          loan.cmp.vlr_i_exc);
    debug(
        " MSP:EMPLEADO {} MSP:F_Ult_Int {} MSP:Per_I {} MSP:F_Ult_Int + MSP:Per_I{} CPR:F_Fin {} DiasExc# {} "
        "CPR:F_Fin + DiasExc# {}",
        msp.empleado, msp.f_ult_int, msp.per_i, period.next_charge, loan.cpr.f_fin, period.dias_exc, period.limit);
    // A charge put off carries an empty Rate, so the lines that follow would show zeros as if they
    // had been worked out.
    if (!period.due) return;

    const Rate& rate = interest.rate;
    // DiaInt$ here is the plain difference of dates; the next line shows under the same name the
    // days that the rate was worked for.
    debug(" DiaInt$ {} FchFnlInt$ {} MSP:F_Ult_Int{} CPR:F_Fin {} CPR:F_Ini {} DiaPrd# {}", period.days,
          period.fch_fnl_int, msp.f_ult_int, loan.cpr.f_fin, loan.cpr.f_ini, period.dia_prd);
    debug(" MSP:EMPLEADO {} PrcInt$ {} MSP:I {} DiaAno$ {} DiaInt$ {} MSP:Pag_Interes {} CuotaK$ {}{}", msp.empleado,
          rate.prc_int, msp.i, rate.dia_ano, rate.dia_int, msp.pag_interes, interest.cuota_k, tail);
}

// The caller chooses the amount, since the interest before and after the arrears reduction can
// differ.
void trace_amount(const Debug& debug, const Loan& loan, const Interest& interest, double vlr_int) {
    if (!interest.period.due) return;
    debug(" MSP:EMPLEADO {} VlrInt$ {} SldTtl$ {} PrcInt$ {}", loan.msp.empleado, vlr_int, interest.sld_ttl,
          interest.rate.prc_int);
}

// `interest.cuota_k` may already be capped, so the instalment is passed in separately. The
// interest shown is likewise the one before the reduction: 10 where 9 is finally charged.
void trace_instalment(const Debug& debug, const Loan& loan, const Interest& interest, double cuota_k) {
    debug(" MSP:EMPLEADO {} CuotaK$ {} SldTtl$ {} VlrInt$ {}", loan.msp.empleado, cuota_k, interest.sld_ttl,
          interest.before_reduction());
}

void trace_per_period(const Debug& debug, const Loan& loan, const Interest& interest, double cuota_k) {
    const Rate& rate = interest.rate;
    debug(" MSP:EMPLEADO {} PrcInt$ {} MSP:I {} DiaAno$ {} DiaInt$ {}", loan.msp.empleado, rate.prc_int, loan.msp.i,
          rate.dia_ano, rate.dia_int);
    trace_amount(debug, loan, interest, interest.before_reduction());
    trace_instalment(debug, loan, interest, cuota_k);
}

// Shows the interest after the arrears reduction, unlike trace_per_period. The days come from the
// rate because interest_per_period leaves `period.dia_prd` at 0.
void trace_normal_interest(const Debug& debug, const Loan& loan, const Interest& interest, const Answer& tp_calc_int) {
    debug(
        "Calcula Intereses Normal Prestamo {} empleado {} MSP:F_Ult_Int {} PrcInt$ {} CPR:F_Fin {} VlrInt$ {} "
        "LOC:TpCalcInt {} DiaPrd# {}",
        loan.msp.n_prestamo, loan.msp.empleado, loan.msp.f_ult_int, interest.rate.prc_int, loan.cpr.f_fin,
        interest.vlr_int, tp_calc_int, interest.rate.dia_int);
}

}  // namespace dezor::loans
