#pragma once

#include "frame/run/employee_rules.h"
#include "platform/dictionary/absences.h"

namespace dezor::absence {

/// How many days of absence one period can pay.
enum class PeriodDays {
    nominal,        ///< the days of the payroll type
    window_capped,  ///< the days of the window, but no more than the nominal ones
    window,         ///< the days of the window, with February's credit
};

/// What the installation has chosen for all absences.
struct Options {
    explicit Options(Run& run);

    Debug debug;
    bool factor_scales_hours;     ///< a partial working day also shortens the hours of a period
    bool pays_hours_paid_before;  ///< a stretch is as long as what was already paid
    PeriodDays period_days;
    bool uses_own_day;        ///< hours are counted on the employee's own working day
    bool uses_salary_factor;  ///< a salary by subject shortens that day
    bool commercial_window;
    Text<4> daily_subjects;  ///< groupings of the subjects that count in a salary
    Text<4> monthly_subjects;
    Retired retired;
    bool skips_31sts;
    bool credits_february;
    bool first_pay_from_hiring;
    Answer payroll_control;
    Unit rounding;

    /// The settings that debug lines quote as they are stored.
    struct Quoted {
        Answer acumulado, ausentismo, jornada_parcial, validar_ind_pl;
    } quoted;
};

enum class Pay { basic, contribution_base, accumulated, none };
enum class AverageWindow { previous_month, semester, year };

/// An absence type with the variables of its concept.
struct AbsenceType {
    AbsenceType(Run& run, const Apt& type);

    const Apt& apt;
    Pay pay;
    bool skips_31sts;
    Text<4> flexible_parts;  ///< their grouping; blank leaves them out
    Text<10> dias_prom;      ///< the name of `average_window`
    AverageWindow average_window;
    Text<4> accumulated_grouping;
    Answer divisor_prom;  ///< as typed: read where an average is taken, for a type may never take one

    /// What accumulated pay is divided by. Throws BadData for a divisor that is no number.
    double accumulated_days() const;
    Text<2> service;       ///< the social-security service whose contribution base counts
    Text<4> readjustment;  ///< its concept; blank for none
};

}  // namespace dezor::absence
