#pragma once

#include "frame/run/run.h"
#include "platform/dictionary/settlements.h"
#include "platform/dictionary/social_security.h"

namespace dezor::settlements {

inline constexpr FailureForm error_and_code{.prompt = "{error}  {code}"};

/// A person's affiliations, under whichever employee code they were recorded.
std::vector<const Ese*> affiliations_of(Tables& tables, const Emp& emp);

/// Closes the affiliations of those who retire, and reports it to their administrators.
class Affiliations {
public:
    Affiliations(Run& run, Pss pss);

    /// `origin` is the employee from whom this one was derived, if any.
    void close(const Lqe& lqe, const Emp& emp, const Text<20>& origin);

    /// Throws BadData for a column that closing would have to read as a number and that holds none, so that the
    /// settlement can be left out before any of its rows is written. An affiliation that an alias keeps alive is
    /// checked too.
    void check(const Lqe& lqe, const Emp& emp);

private:
    Run& run_;
    Pss pss_;
    bool enabled_;
    bool checks_aliases_;
};

}  // namespace dezor::settlements
