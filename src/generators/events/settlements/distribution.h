#pragma once

#include <optional>

#include "platform/dictionary/novelties.h"
#include "platform/dictionary/settlements.h"

namespace dezor::settlements {

/// The earlier novelties of an employee over which a settlement's details are split, so that each part is booked
/// where it was earned.
struct Basis {
    std::vector<const Nvn*> rows{};
    bool by_agreement = false;  ///< each agreement's rows are weighed against that agreement's hours
};

struct Rounding {
    std::optional<Unit> unit{};
    Half half = Half::away;

    /// From the letter of the setting.
    static Rounding named(const AnyText& letter);
};

struct Share {
    const Nvn* row;
    double value;
    Whole matched_so_far;
};

struct Distribution {
    std::vector<Share> shares{};  ///< they add up to the value, or there are none
    Whole matched = 0;            ///< rows of the detail's concept, counted once in every pass
    Whole without_hours = 0;      ///< rows that got no share because there were no hours to weigh them against
    Text<20> last_agreement{};    ///< that of the last pass
};

/// Splits `value` over the basis rows of the detail's concept.
Distribution distribute(const Basis& basis, const Lqd& detail, double value, Rounding rounding);

}  // namespace dezor::settlements
