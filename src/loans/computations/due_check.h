#pragma once

#include "loans/computations/loan.h"

// Whether an instalment falls due in the period. In every form, a period that ends with February reaches as far as
// a 30th would.

namespace dezor::loans {

// What the class's capital concept says of the due check.
/// "S": an instalment is charged only once it is due.
constexpr ConceptVariable msp_verifica_pag{.key = "Msp:VerificaPag"};
/// "S": the check also counts the instalments overdue.
constexpr ConceptVariable msp_cuotas_atrasadas{.key = "Msp:CuotasAtrasadas"};
/// "S": the payment control holds back a loan whose instalment is not due.
constexpr ConceptVariable msp_ctl_pag{.key = "Msp:CtlPag"};

enum class DayAddition { plain, commercial };

struct DueTerms {
    DayAddition limit = DayAddition::plain;  ///< how February's missing days are added to the period's end
    bool charges_overdue = false;            ///< otherwise the count of overdue instalments is only traced
    Whole traced_count = 1;                  ///< what the trace shows for that count when none is overdue
};

/// The number of instalments to charge: 0 when none is due. The check runs under "Msp:VerificaPag", and counts the
/// overdue ones under "Msp:CuotasAtrasadas". The next instalment is dated on the loan's own calendar.
Whole veri_pag(Loan& loan, const DueTerms& terms, const Debug& debug);

enum class Control {
    plain_days,       ///< runs under "Msp:CtlPag"
    commercial_date,  ///< runs under "Msp:VerificaPag" too, and also waits for the date on the loan's own calendar
};

bool is_controlled(const Loan& loan, Control form);

/// The payment control. It never holds back a loan that has an instalment in every period.
bool passes_control(const Loan& loan, Control form, const Debug& debug = {}, const Debug& debug_of_dates = {});

/// The plain check: in days of the calendar, and under no setting.
bool is_due_in_plain_days(Loan& loan);

bool has_instalment_every_period(const Loan& loan);

}  // namespace dezor::loans
