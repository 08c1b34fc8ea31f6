#pragma once

#include <optional>
#include <span>

#include "frame/run/debug.h"
#include "platform/dictionary/employees.h"
#include "platform/dictionary/loans.h"
#include "platform/dictionary/payrolls.h"
#include "platform/payroll/settings.h"
#include "platform/suite/suite.h"

namespace dezor::loans {

/// A class's own debug switch, on its capital concept; some policies read it on the interest concept instead.
constexpr ConceptVariable msp_debug{.key = "Msp:DEBUG"};

/// One amount that a policy charges. One of 0 or less is dropped, and so, as a rule, is one without a concept.
struct Charge {
    Text<4> concepto{};
    double valor = 0;
    Text<3> moneda{};  ///< the series of the rate behind the amount
    double tasa = 0;   ///< that rate
    bool even_without_concept = false;
};

using Charges = std::vector<Charge>;

/// What a calling module asks of a policy in GLO:STRING. A payroll run asks for none of these.
struct Mode {
    static Mode of(const Glo& glo);

    Text<1> letter{};
    bool projection = false;    ///< work on the balance GLO:VALORES with GLO:NUMERO instalments left; store nothing
    bool compute_only = false;  ///< work out the instalment as of GLO:F_ID; charge nothing
    bool rate_given = false;    ///< GLO:TASA stands in for the index
};

/// One loan in one period, for the length of one policy call.
struct Loan {
    Msp msp;  ///< a working copy: the checks fill in its empty dates, which are never stored
    const Cmp& cmp;
    const Mam& mam;
    const Emp& emp;
    const Cpr& cpr;
    const Tnm& tnm;
    Suite& suite;
    Tables& tables;
    Mode mode{};
    bool stores = false;  ///< MSP:CUOTA and MSP:I are to be stored when the policy returns
    /// The loan's commitments, where the caller has looked them up already.
    std::optional<std::span<const Lib* const>> commitments{};
    /// What the instalment commitments of capital charged in the period leave owed, where any is: the run cuts the
    /// policy's own capital to it.
    std::optional<double> capital_left{};

    /// What is still owed.
    double balance() const;

    /// The same, or in a projection the caller's figure.
    double projected_balance() const { return mode.projection ? suite.glo.valores : balance(); }

    /// Interest counts the days of the calendar, not 30-day months. Only a capital letter says so.
    bool on_actual_days() const { return msp.calendar == "J"; }

    void store_instalment(double cuota);

    Answer setting(const Setting& process_variable) const { return leervsv(tables, process_variable); }

    // The class sets the policies' variables on its concepts of capital, interest and insurance.
    Answer capital_variable(const ConceptVariable& variable) const { return varcptgen(tables, cmp.cpto_k, variable); }
    Answer interest_variable(const ConceptVariable& variable) const { return varcptgen(tables, cmp.cpto_i, variable); }
    Answer insurance_variable(const ConceptVariable& variable) const { return varcptgen(tables, cmp.cpto_s, variable); }

    Debug debug_if(bool on) const { return {suite.trace, on}; }

    /// Shows figures in the stop prompt. It is no failure, but a user who stops there cancels the run.
    void pause(const std::string& figures) const;
};

/// An amortization policy: what the loan costs in the period, in the order of the rows.
using Policy = Charges (*)(Loan&);

/// Whether a debug switch is on: any number but 0. It changes trace lines only, so a text that is none leaves it off.
inline bool is_on(const Answer& answer) {
    return to_number(answer) != 0;
}

/// Insurance accrued is owed on top of the total: below nothing, a stored fault, it took the loan's last instalments
/// off what is owed, and they were never charged.
void check_insurance_accrued(const Msp& msp);

/// `MSP:I`, the loan's rate in percent. One below nothing can only be a stored fault: its interest came out below
/// nothing and went uncharged, the instalment worked out on it repaid less than the loan, and the capital took the
/// interest's place.
double rate_of_loan(const Msp& msp);

/// `MSP:I_R`, the rate of one period as the loan states it; below nothing, a stored fault as `MSP:I` is.
double periodic_rate_of_loan(const Msp& msp);

inline double in_units(double amount) {
    return rounded(amount, Unit::whole);
}

/// Rates and factors are kept to eight decimals.
inline double to_8_places(double factor) {
    return rounded(factor, Unit{8});
}

/// (1 + rate)^periods less 1, as what the decimal rate gives: worked from the logarithm of 1 + rate, so that a small
/// rate keeps the last digits that a power less 1 would lose. Those digits decide an instalment or an interest that
/// is an exact half.
double compounded_less_one(double rate, double periods);

}  // namespace dezor::loans
