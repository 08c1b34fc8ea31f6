#include "loans/computations/day_basis.h"

#include "platform/payroll/calendar.h"

namespace dezor::loans {

Whole calendar_days(const Cpr& cpr) {
    return cpr.f_fin - cpr.f_ini + 1;
}

Whole period_days(const Loan& loan) {
    return std::min(calendar_days(loan.cpr), truncated(loan.tnm.dias_p));
}

Whole whole_period_days(const Loan& loan) {
    return loan.msp.calendar.is("C") ? truncated(loan.tnm.dias_p) : period_days(loan);
}

double days_of_year(YearLength length, const Cpr& cpr, bool on_actual_days) {
    if (!on_actual_days) return 360;
    if (length == YearLength::days_365) return 365;
    if (length == YearLength::days_365_25) return 365.25;
    const int year = cpr.f_fin.year();
    return Date(year + 1, 1, 1) - Date(year, 1, 1);
}

int days_between(Date from, Date to, bool on_actual_days) {
    return on_actual_days ? to - from : difference_360(from, to);
}

}  // namespace dezor::loans
