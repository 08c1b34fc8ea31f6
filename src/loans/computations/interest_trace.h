#pragma once

#include "loans/computations/interest.h"

// The lines about interest that several policies write alike.

namespace dezor::loans {

/// On the interest concept: the switch of the debug lines from the interest step on, in the policies that read it.
constexpr ConceptVariable msp_debug_int{.key = "MSP:DebugInt"};

/// Why no interest is charged.
std::string not_due_text(const Loan& loan, const InterestPeriod& period);

/// That text as a trace line, when interest is not due.
void trace_if_not_due(const Debug& debug, const Loan& loan, const InterestPeriod& period);

/// The same line under "MSPDEBUGINT", which each policy wants to hold a value of its own.
void report_if_not_due(const Loan& loan, const InterestPeriod& period, std::string_view mspdebugint_value);

/// The same text in the stop prompt, when "MSPDEBUGINT" is "S".
void pause_if_not_due(const Loan& loan, const InterestPeriod& period);

void trace_calculation_type(const Debug& debug, const Loan& loan, const Answer& tp_calc_int);

/// Interest by days, from the balance to the rate; `tail` ends the line of the rate.
void trace_days_and_rate(const Debug& debug, const Loan& loan, const Interest& interest, std::string_view tail = "");

void trace_amount(const Debug& debug, const Loan& loan, const Interest& interest, double vlr_int);

/// The instalment `cuota_k` as it was before the interest capped it.
void trace_instalment(const Debug& debug, const Loan& loan, const Interest& interest, double cuota_k);

/// Interest per period, from the rate to the instalment.
void trace_per_period(const Debug& debug, const Loan& loan, const Interest& interest, double cuota_k);

/// The closing line of interest per period.
void trace_normal_interest(const Debug& debug, const Loan& loan, const Interest& interest, const Answer& tp_calc_int);

}  // namespace dezor::loans
