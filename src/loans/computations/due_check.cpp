#include "loans/computations/due_check.h"

#include <utility>

#include "loans/computations/day_basis.h"
#include "platform/payroll/calendar.h"

namespace dezor::loans {
namespace {

/// Unlike interest, due dates take a small "j" for actual days too.
bool is_dated_on_actual_days(const Msp& msp) {
    return msp.calendar.is("J");
}

Date added(const Msp& msp, Date date, Whole days, DayAddition addition) {
    const bool commercial = addition == DayAddition::commercial && !is_dated_on_actual_days(msp) && date.is_set();
    return commercial ? o_fchcomercial(date, days) : date + days;
}

/// Counted from no date at all, every instalment since the first day of the calendar would be due.
Date last_deduction(const Msp& msp) {
    if (!msp.f_ult_dscto.is_set() && !msp.f_inicio.is_set()) throw BadData("MSP:F_INICIO sin fecha");
    return msp.f_ult_dscto.is_set() ? msp.f_ult_dscto : msp.f_inicio;
}

/// The instalments whose dates have passed by `flimite`; at least the one that is due.
Whole instalments_due(const Loan& loan, Date flimite, const DueTerms& terms, const Debug& debug) {
    const Msp& msp = loan.msp;
    const Answer counts_overdue = loan.capital_variable(msp_cuotas_atrasadas);
    const int dias_p = days_between(msp.f_ult_dscto, flimite, is_dated_on_actual_days(msp)) + 1;

    // A count that is only traced must not cost a loan without an interval its rows.
    const bool counts = counts_overdue.is("S") && (terms.charges_overdue || msp.amortizacion != 0);
    const Whole nrocuotas =
        counts ? truncated(quotient(dias_p, static_cast<double>(msp.amortizacion), "MSP:AMORTIZACION")) : 0;
    debug(
        "Veri_pag Prestamo {} empleado {} MSP:F_Ult_Dscto {} MSP:Amortizacion {} Flimite$ {} DiasP$ {} "
        "Nrocuotas$ {} loc:nrocuotas {} MSP:CuotasAtrasadas {}",
        msp.n_prestamo, msp.empleado, msp.f_ult_dscto, msp.amortizacion, flimite, dias_p, nrocuotas,
        nrocuotas > 1 ? nrocuotas : terms.traced_count, counts_overdue);
    return terms.charges_overdue ? std::max<Whole>(nrocuotas, 1) : 1;
}

}  // namespace

Whole veri_pag(Loan& loan, const DueTerms& terms, const Debug& debug) {
    const Answer checks = loan.capital_variable(msp_verifica_pag);
    if (!checks.is("S")) return 1;

    Msp& msp = loan.msp;
    const Date recorded = std::exchange(msp.f_ult_dscto, last_deduction(msp));
    const int dias_exc = february_excess(loan.cpr.f_fin);
    const Date fdescto = added(msp, msp.f_ult_dscto, msp.amortizacion, DayAddition::commercial);
    const Date flimite = added(msp, loan.cpr.f_fin, dias_exc, terms.limit);
    if (terms.limit == DayAddition::plain) {
        debug(" Veri_pag Prestamo {} empleado {} MSP:F_Ult_Dscto {} MSP:F_Inicio {} MSP:Amortizacion {}",
              msp.n_prestamo, msp.empleado, recorded, msp.f_inicio, msp.amortizacion);
        debug(" Flimite$ {} Fdescto$ {} PAGAR# 0", flimite, fdescto);
    } else {
        debug("Veri_pag Prestamo {} empleado {} MSP:F_Ult_Dscto {} MSP:Amortizacion {} Flimite$ {} MSP:Calendar {}",
              msp.n_prestamo, msp.empleado, msp.f_ult_dscto, msp.amortizacion, flimite, msp.calendar);
    }

    const bool due = flimite >= fdescto;
    if (!due) {
        debug(
            "Veri_pag Prestamo {} empleado {} Cuota No Generada  MSP:F_Ult_Dscto {} + MSP:Amortizacion {} "
            "Fdescto$ {} Mayor que CPR:F_Fin {} +  DiasExc# {} Flimite$ {} PAGAR# 0 Msp:VerificaPag {}",
            msp.n_prestamo, msp.empleado, msp.f_ult_dscto, msp.amortizacion, fdescto, loan.cpr.f_fin, dias_exc, flimite,
            checks);
    }
    const Whole instalments = due ? instalments_due(loan, flimite, terms, debug) : 0;
    debug(" PAGAR# {:d}", due);
    return instalments;
}

bool is_controlled(const Loan& loan, Control form) {
    return loan.capital_variable(msp_ctl_pag).is("S") ||
           (form == Control::commercial_date && loan.capital_variable(msp_verifica_pag).is("S"));
}

bool passes_control(const Loan& loan, Control form, const Debug& debug, const Debug& debug_of_dates) {
    if (has_instalment_every_period(loan) || !is_controlled(loan, form)) return true;

    const Msp& msp = loan.msp;
    const Date last = last_deduction(msp);
    const int dias_exc = february_excess(loan.cpr.f_fin);
    const Date fctctl = loan.cpr.f_fin + dias_exc;
    const Date fpagar = form == Control::plain_days
                            ? last + msp.amortizacion
                            : added(msp, msp.f_ult_dscto, msp.amortizacion, DayAddition::commercial);
    debug_of_dates(" FPAGAR$ {} FCTCTL$ {} MSPF_Ult_Dscto$ {}", fpagar, fctctl, last);

    const bool reached = fctctl >= fpagar;
    const int nvaamo = reached ? fctctl - last : 0;
    const bool due = reached && nvaamo >= msp.amortizacion;
    debug(
        " FPAGAR$ {} FCTCTL$ {} MSPF_Ult_Dscto$ {} MSPAmortizacion$ {} NVAAMO$ {} CPR:F_Fin {} DiasExc# {} "
        "0-No se paga, 1-si se paga {:d}",
        due && form == Control::plain_days ? fctctl : fpagar, fctctl, last, msp.amortizacion, nvaamo, loan.cpr.f_fin,
        dias_exc, due);
    return due;
}

bool is_due_in_plain_days(Loan& loan) {
    loan.msp.f_ult_dscto = last_deduction(loan.msp);
    return loan.cpr.f_fin + february_excess(loan.cpr.f_fin) >= loan.msp.f_ult_dscto + loan.msp.amortizacion;
}

bool has_instalment_every_period(const Loan& loan) {
    return loan.tnm.dias_p == static_cast<double>(loan.msp.amortizacion);
}

}  // namespace dezor::loans
