#pragma once

#include "generators/absence/incapacity/staff.h"
#include "generators/absence/incapacity/type.h"
#include "platform/payroll/calendar.h"

namespace dezor::incapacity {

/// Of the adjustment and the bonus concepts: "S" pays them to an employee whose chain's length is controlled too, and
/// for the adjustment "C" does so where the chain's cut left something to make up.
inline constexpr ConceptVariable pag_acon_ctlp{.key = "PagAconCtlP"};

inline bool is_extension(const Ine& ine) {
    return ine.tipo_i.is("P");
}

/// An episode that extends no other, at home or in hospital.
inline bool is_first_episode(const Ine& ine) {
    return ine.tipo_i.is("N") || ine.tipo_i.is("H");
}

inline bool is_never_paid(const Ine& ine) {
    return ine.estado.blank();
}

inline bool is_closed(const Ine& ine) {
    return column_number(ine.estado, "INE:ESTADO") >= 2;
}

inline int days_of(DateRange dates) {
    return dates.last - dates.first + 1;
}

inline int days_of(const Ine& ine) {
    return days_of({ine.f_ini, ine.f_fin});
}

/// The days that an episode counts for among others of its illness: one whose last day was typed before its first
/// holds none, rather than taking days off the others.
inline int days_held(const Ine& ine) {
    return std::max(days_of(ine), 0);
}

/// Whether an amount is greater by more than arithmetic can err: a difference that is only that must not become a row.
inline bool exceeds(double amount, double limit) {
    return amount - limit > 1e-7;
}

inline double hours_beyond(double hours, double limit) {
    return exceeds(hours, limit) ? hours - limit : 0;
}

/// One employee's history of incapacities.
struct Employee {
    const Emp& emp;
    std::span<const Ine> episodes;  ///< all of them, closed or not, oldest first
    const Faults& faults;           ///< of those that hold bad data
    Debug debug;
    Text<35> name{};                     ///< surname first, as the report shows it on each of their lines
    std::vector<const Ine*> qinep{};     ///< the extensions met so far, the one in hand included
    std::vector<const Ine*> left_out{};  ///< for bad data, so that none of their days was paid

    bool was_left_out(const Ine& ine) const { return std::ranges::find(left_out, &ine) != left_out.end(); }

    const Ine* episode_starting(Date day) const;

    /// An episode that holds some of the days of `ine`, which must not be paid, nor counted in a chain, twice: one
    /// typed before it, or one typed after it that was paid for all its days.
    const Ine* holding_days_of(const Ine& ine) const;

    /// Adds the episode to `qinep` when it is an extension that names what it extends.
    void colaprorroga(const Ine& ine);
};

/// The days up to which a run pays an episode.
struct Window : DateRange {
    bool dia31 = false;  ///< it was lengthened by a day, to take in a 31st
};

Window window_of(const Ine& ine, const Type& type, DateRange period);

/// All that is known of an episode before any of it is valued. Every rule is a function of this.
struct Episode {
    Run& run;
    const Settings& settings;
    const Employee& employee;
    const Ine& ine;
    const Type& type;
    const Hsl& hsl;  ///< the salary in force
    Window window;
    double fct;  ///< the share of a full day that the employee works

    const Emp& emp = employee.emp;
    const Inc& inc = type.inc;
    const Tnm& tnm = settings.tnm;
    const Debug& debug = employee.debug;

    /// A variable of the type's own concept.
    Answer variable(const ConceptVariable& variable) const { return run.variable(inc.concepto, variable); }

    /// Shows, when debugging, the statement that a lookup in memory stands for.
    void show(const Sql& statement) const {
        if (debug) debug("{}", statement.shown());
    }

    /// The hours of the employee's working day.
    double day_hours() const { return tnm.hrs_dia * fct; }

    double hours_of(Whole days) const { return static_cast<double>(days) * day_hours(); }

    /// The hours that a day of incapacity is counted as, which some installations do not scale for part time.
    double counted_day_hours() const { return settings.part_time == PartTime::whole_days ? tnm.hrs_dia : day_hours(); }

    /// The hours of the whole episode, in this run or any other.
    double horasinc() const { return days_of(ine) * counted_day_hours(); }

    /// Those of them that no run has paid yet.
    double saldo() const { return horasinc() - ine.acum_pag; }

    /// What an hourly salary comes to in this employee's month.
    double monthly(double hourly) const { return hourly * tnm.hors_por_mes * fct; }

    /// What a monthly amount comes to in an hour. Throws BadData when a month has no hours.
    double hourly(double monthly) const { return quotient(monthly, tnm.hors_por_mes, "TNM:HORS_POR_MES"); }

    double minimum_hourly() const { return hourly(type.minimo); }

    double rounded_value(double value) const { return rounded(value, settings.value_unit); }

    /// Once an employee has extensions, and their length is controlled, the employer's extras have to be asked for.
    bool has_controlled_chain() const { return settings.ctlprorroga > 0 && !employee.qinep.empty(); }

    /// The other extensions of the same first episode that have been met so far.
    std::vector<const Ine*> other_extensions() const;

    /// The day on which the illness began: for an extension, that of the episode it extends. No date when that
    /// episode's real dates are asked for and it is missing.
    Date onset() const;

    /// The first day that `ine` really covered, for a salary that the run takes from the real dates. Throws BadData
    /// when none is recorded: a base or average taken before no date is none, and the episode went at the basic salary.
    static Date real_start(const Ine& ine);
};

}  // namespace dezor::incapacity
