#pragma once

#include "generators/absence/incapacity/settings.h"
#include "platform/dictionary/incapacities.h"

namespace dezor::incapacity {

/// How many days the period has, for an episode that fills it.
enum class PeriodDays {
    of_payroll_type,
    counted,             ///< "Calcular": those of the window
    counted_commercial,  ///< "Aplicar": the same, but at most the payroll type's and never a 31st
};

/// Which episodes that reach the end of February are credited with the days it lacks.
enum class February {
    none,
    all,                   ///< "A"
    running_on,            ///< "S": those that go on into March
    starting_on_last_day,  ///< "C": and only of full-time employees
};

/// What is written for a 31st, which the commercial calendar does not pay. Every mode also adds it to the window.
enum class Day31 {
    ignored,
    hours_only,     ///< "S": a row without value, when the episode fills the period
    paid_again,     ///< "E": a paid row, on top of the remaining days
    paid_apart,     ///< "R": a paid row, taken off the remaining days
    paid_if_inside  ///< "T": a paid row on the type's own concept for it, when the days paid include a 31st
};

/// An incapacity type with its variables, the run's settings standing in for those it lacks.
struct Type {
    const Inc& inc;
    PeriodDays period_days;
    February february;
    Day31 day31;
    Text<4> calendario;                 ///< "C" commercial, "J" calendar days
    Text<4> cptincatra;                 ///< concept that records the days before the window; blank for none
    double minimo;                      ///< monthly minimum salary; 0 for no floors
    double prcprorroga;                 ///< the fraction of its pay that a long chain keeps
    Text<20> class_code;                ///< as social security classes it
    std::uint8_t tipo_incapacidad = 0;  ///< that class as a number, as the novelties record it
    std::string fault{};                ///< why its terms cannot be read; none of its episodes is then paid

    bool pays_nothing() const { return inc.porcent <= 0 && inc.dias_prim <= 0 && inc.dias_npag <= 0; }
};

using Types = std::unordered_map<Text<2>, Type>;

Types load_types(Run& run, const Settings& settings);

}  // namespace dezor::incapacity
