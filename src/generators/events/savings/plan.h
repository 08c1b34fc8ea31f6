#pragma once

#include "frame/run/run.h"
#include "platform/dictionary/savings.h"

namespace dezor::savings {

struct Options {
    Debug debug;
    bool expects_pending_rows;  ///< the next period is made ready for them before any plan is read
    Text<4> gen_teso_dev;       ///< "S": treasury pays the refunds
    Text<10> date_picture;
};

/// A numeric variable that only some plans use: a text in it that is no number leaves out those plans, and no other.
struct NumericVariable {
    std::string_view key;
    Answer text;

    /// For a rule that uses it: blank is 0, and a text that is no number throws BadData naming the variable.
    double value() const { return setting_number(key, text); }
    /// For a debug line, where a text that is no number shows as 0.
    double shown() const { return to_number(text); }
};

/// One savings plan of the run, with all that its rows are worked out from.
struct Plan {
    Run& run;
    const Options& options;
    const Ahe& ahe;
    const Che& che;
    const Emp& emp;
    const Hsl& hsl;
    Text<4> cpto_asoc{};  ///< of a special instalment; the plan's refund and interest carry it too

    /// A variable of the plan's own concept.
    Answer variable(const ConceptVariable& name) const { return run.variable(ahe.cpto, name); }
    /// The same as a number, blank being 0. Throws BadData for a text that is none, which leaves the plan out.
    double number(const ConceptVariable& name) const { return run.number(ahe.cpto, name); }
    /// The same, to be read as a number only by the rules that use it.
    NumericVariable numeric(const ConceptVariable& name) const { return {name.key, variable(name)}; }
};

/// Writes one novelty of the plan, unless its value is 0 or less.
void write_novelty(const Plan& plan, std::string_view concepto, double value);

}  // namespace dezor::savings
