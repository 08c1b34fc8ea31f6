#pragma once

#include "frame/run/employee_rules.h"

namespace dezor::incapacity {

/// Whether a part-time employee's hours, floors and averages are scaled by the share of the day worked.
enum class PartTime {
    scaled,
    whole_days,              ///< "D": hours are counted, and floors set, as for a full day
    whole_floor_by_concept,  ///< "X": so are the floors of the concepts that ask for it
    unscaled_average,        ///< "C": an average over hours paid is taken as it is
};

/// What the installation has chosen for all incapacities.
struct Settings {
    Tnm tnm{};  ///< the run's payroll type, with the hours of a month as incapacities count them

    // Who is paid.
    Retired retired = Retired::left_out;
    Answer payroll_check{};        ///< the mode of o_ctrlnomina
    bool writes_zero_pay = false;  ///< a type that pays nothing still leaves its hours

    // What a type that does not state its own gets.
    Answer ausentismo{};
    Answer calendario{};
    Answer mesfebrero{};
    double prcprorroga = 0;  ///< percent
    double minimo = 0;       ///< monthly minimum salary; 0 for no floors
    bool minimum_by_type = false;

    // Hours.
    PartTime part_time = PartTime::scaled;
    bool late_episodes_pay_balance = false;
    bool counts_whole_previous_episode = false;
    bool counts_other_extensions = false;
    double ctlprorroga = 0;  ///< the days of a chain that are paid in full; 0 for all of them

    // Salary.
    bool adds_flexible_parts = false;
    Answer grouping_by_hour{};  ///< of the subjects that make a teacher's basic salary
    Answer grouping_by_month{};
    Answer asociacion{};  ///< with its concept, a fixed amount that counts as salary
    Answer concepto_ase{};
    bool takes_salary_of_the_time = false;
    bool averages_from_real_dates = false;
    bool bases_on_real_dates = false;
    bool averages_previous_month = false;
    bool averages_30_day_months = false;
    bool always_health_service = false;
    bool floors_hourly_salary = false;
    std::optional<Unit> salary_unit{};

    // Values.
    double factor = 1;  ///< divides every percentage of a type
    Unit value_unit = Unit::whole;
    bool floors_every_part = false;
    bool values_unpaid_hours = false;
    bool adjusts_first_days = false;

    // Debugging.
    Debug debug{};
    Answer debugged_employee{};

    Debug debug_of(const Emp& emp) const {
        return debugged_employee.blank() || debugged_employee == emp.empleado ? debug : Debug();
    }
};

Settings prepara_inc(Run& run);

}  // namespace dezor::incapacity
