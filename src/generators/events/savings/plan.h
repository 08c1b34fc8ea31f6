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
    double number(const ConceptVariable& name) const { return to_number(variable(name)); }
};

/// Writes one novelty of the plan, unless its value is 0 or less.
void write_novelty(const Plan& plan, std::string_view concepto, double value);

}  // namespace dezor::savings
