#pragma once

#include <unordered_set>

#include "platform/database/database.h"

namespace dezor::treasury {

/// Hands out commitment keys: year, month, clock, day and module. Commitments are written faster than the clock
/// ticks, so each takes the first value from `start` on that no other has. To be used under the treasury's lock.
class CommitmentKeys {
public:
    CommitmentKeys(Database& db, DateTime start, const Text<8>& modulo);

    Text<40> next();

private:
    Text<40> key_at(Whole clock) const;

    Date::Parts today_;
    Whole clock_;
    Text<8> modulo_;
    std::unordered_set<Text<40>> taken_;
};

}  // namespace dezor::treasury
