#pragma once

#include "generators/absence/incapacity/episode.h"

namespace dezor::incapacity {

/// Some days of an episode, and the hours they are counted as.
struct Stretch {
    DateRange dates{};
    double hours = 0;
};

/// What this run pays of the episode. It has no hours when earlier runs paid them all.
Stretch hrs_incapc(const Episode& episode);

/// The real days before the window, for a type that records them; none for an episode that is already under way.
std::optional<Stretch> late_days(const Episode& episode);

}  // namespace dezor::incapacity
