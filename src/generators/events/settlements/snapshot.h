#pragma once

#include "generators/events/settlements/selection.h"
#include "platform/dictionary/settlements.h"

namespace dezor::settlements {

/// Records an employee as they stand at their retirement: the whole record, administrators, fund and benefits.
class Snapshots {
public:
    Snapshots(Run& run, const Debug& debug);

    Meft of(const Lqe& lqe, const Emp& retired, const PersonnelFile& file);

private:
    /// A figure that an installation switches on, and what it is called in trace lines.
    struct Optional {
        std::string_view name;
        std::string_view key;
        Answer setting;
    };

    void fill_administrators(Meft& meft);
    Text<2> severance_fund(const Emp& emp);
    double flight_premium(const Emp& emp);
    double monthly_saving(const Emp& emp, const Optional& plan);
    double benefit_flag(const Emp& emp, const Optional& benefit);

    Run& run_;
    Debug debug_;
    Answer premium_association_;
    Answer premium_concept_;
    Optional apv_;
    Optional afc_;
    Optional ppg_;
    Optional pai_;
};

}  // namespace dezor::settlements
