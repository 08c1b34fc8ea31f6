#include "generators/time/authorised/valuation.h"

#include "frame/run/employee_rules.h"
#include "generators/time/authorised/subjects.h"
#include "generators/time/authorised/worked_time.h"
#include "platform/dictionary/calendars.h"
#include "platform/payroll/salaries.h"

namespace dezor::authorised {
namespace {

/// A missing concept gets a trace line, but its hours are paid all the same.
const Cpt* checked_concept(const Timesheet& sheet, std::string_view concepto) {
    const Cpt* cpt = sheet.run.tables.find<Cpt>(concepto);
    if (!cpt) sheet.run.trace(" PTLQ:empleado {} PTLQ:CONCEPTO {} No encontrado ", sheet.emp.empleado, concepto);
    return cpt;
}

double factor_of(const Cpt* cpt) {
    return cpt && cpt->factor > 0 ? cpt->factor : 1;
}

double rate_of(const Timesheet& sheet, const Hsl& hsl) {
    const SalaryKind kind = salary_kind(hsl);
    if (kind == SalaryKind::subjects_by_month) return rate_of_monthly_subjects(sheet, hsl);
    if (kind == SalaryKind::subjects_by_hour) {
        const double rate = o_salempm(sheet.run.tables, hsl, sheet.run.tnm, sheet.options.rate_grouping);
        sheet.debug(" POR SALARIO D SALARIOH$ {} Prs:AgrupEMPMD {}", rate, sheet.options.rate_grouping);
        return rate;
    }
    const double rate = hourly_rate(hsl.salario, sheet.run.tnm);
    if (kind == SalaryKind::plain) sheet.debug(" POR SALARIO N SALARIOH$ {} hsl:salario {}", rate, hsl.salario);
    return rate;
}

/// The passes over one stretch, at its salary's rate.
class Valuation {
public:
    Valuation(const Timesheet& sheet, const Stretch& stretch, Entries& entries)
        : sheet_(sheet), stretch_(stretch), hsl_(*stretch.hsl), entries_(entries), rate_(rate_of(sheet, hsl_)) {}

    void pay_clocked_time();
    void pay_basic_time();

private:
    void pay_monthly_subjects(double hours) { pay_subjects(sheet_, hsl_, hours, sheet_.emp, "", entries_); }
    void pay_programmed_days();
    void pay_lines();
    void name_unvalued(const Ptlq& line) const;
    void pay_on_top_of_month(const Ptlq& line);
    void pay_on_top_of_basic_time(const Ptlq& line);
    void pay_by_concept(const Ptlq& line, std::string_view concepto, std::string_view operacion = "");
    const Hcp* scheduled(const Ptlq& line) const;
    bool has_basic_time() const { return sheet_.options.basic_hours > 0; }

    /// Where nobody clocks in, all pay is booked where the employee belongs.
    Codes codes_of(const Ptlq& line) const { return has_basic_time() ? Codes(sheet_.emp) : Codes(line); }

    const Timesheet& sheet_;
    const Stretch& stretch_;
    const Hsl& hsl_;
    Entries& entries_;
    /// A grouping of the subjects that does not exist, such as one typed in small letters, gives a rate of nothing,
    /// and the hours it values would go at nothing: the employee's lines are named and left out.
    double rate() const {
        if (kind_ == SalaryKind::subjects_by_hour && !sheet_.options.rate_grouping.blank()) {
            require_concepts_in(sheet_.run.tables, sheet_.options.rate_grouping, "Prs:AgrupEMPMD");
        }
        return rate_;
    }

    const double rate_;
    const SalaryKind kind_ = salary_kind(hsl_);
};

void Valuation::pay_clocked_time() {
    const bool from_programs = kind_ == SalaryKind::subjects_by_hour && sheet_.options.pays_programmed_days;
    from_programs ? pay_programmed_days() : pay_lines();
    sheet_.debug(" ***LOC:HORARPRD {} HSL:TPSALARIO {} Empleado {}", stretch_.hours, hsl_.tpsalario, hsl_.empleado);
    // The monthly amounts are the period's, whatever the window's length: after a raise each stretch pays its share.
    if (kind_ == SalaryKind::subjects_by_month) pay_monthly_subjects(period_hours(sheet_.run.tnm) * stretch_.share);
}

void Valuation::pay_basic_time() {
    const Options& options = sheet_.options;
    sheet_.debug(" GenHorasbasico SALARIOH$ {} HORASNVN$ {}", rate_, options.basic_hours);
    // The basic hours are the period's: after a raise each stretch pays its part of them, at its own amounts, and one
    // hired inside the window the part from his first day.
    const double hours = options.basic_hours * stretch_.share;
    if (kind_ == SalaryKind::subjects_by_month) return pay_monthly_subjects(hours);

    entries_.add({options.basic_concept, "", sheet_.emp, hours, hours * rate()});
    sheet_.debug(" Para los que No marcan se genero para el concepto {} HORASNVN$ {} w_Valor {}", options.basic_concept,
                 hours, hours * rate_);
    pay_lines();
}

/// The programmed days stand in for the time lines, except for Sundays, which pay the bare rate.
void Valuation::pay_programmed_days() {
    for (const auto& [ptud, day, hours] : worked_days(sheet_, stretch_.days)) {
        revisar_faumento(sheet_, hsl_, day);
        pay_subjects(sheet_, hsl_, hours, ptud, ptud.manual, entries_);
    }
    for (const auto& [line, day, hours] : worked_lines(sheet_, Pass::sundays, stretch_.days)) {
        if (line.concepto.is(sheet_.options.sunday_concept))
            entries_.add({line.concepto, "", line, hours, hours * rate()});
    }
}

/// The time lines of a flexible salary, or of one of no known kind, are not paid here: they have no hourly rate.
void Valuation::pay_lines() {
    const bool has_rate = kind_ == SalaryKind::plain || is_by_subject(hsl_);
    const Text<4>& basic_concept = sheet_.options.basic_concept;
    for (const auto& [line, day, hours] : worked_lines(sheet_, Pass::ordinary, stretch_.days)) {
        if (!has_rate) {
            name_unvalued(line);
            continue;
        }
        revisar_faumento(sheet_, hsl_, day);
        if (kind_ == SalaryKind::subjects_by_hour) {
            pay_subjects(sheet_, hsl_, hours, codes_of(line), line.manual, entries_);
        } else if (kind_ == SalaryKind::subjects_by_month) {
            pay_on_top_of_month(line);
        } else if (has_basic_time()) {
            pay_on_top_of_basic_time(line);
        } else {
            pay_by_concept(line, basic_concept.blank() ? line.concepto : basic_concept);
        }
    }
}

/// A line that a plain salary would pay went unpaid in every period without a word: it is named, for the clerk to see
/// to its pay.
void Valuation::name_unvalued(const Ptlq& line) const {
    if (has_basic_time()) {
        const Hcp* hcp = scheduled(line);
        if (!hcp || !hcp->grupocptos.is("Recargo")) return;
    }
    const std::string why = hsl_.tpsalario.blank() ? "HSL:TPSALARIO en blanco"
                                                   : fmt::format("HSL:TPSALARIO {} sin valor por hora", hsl_.tpsalario);
    trace_skipped(sheet_.run.trace, line.empleado, fmt::format("PTLQ {}", line.cnsptlq), BadData(why));
}

/// The monthly amounts already pay the ordinary hours.
void Valuation::pay_on_top_of_month(const Ptlq& line) {
    const Hcp* hcp = scheduled(line);
    if (!hcp || !hcp->grupocptos.is("Ordinario")) return pay_by_concept(line, line.concepto, "4");
    sheet_.run.trace(" PTLQ:empleado {} PTLQ:CONCEPTO {} encontrado en HCP", line.empleado, line.concepto);
}

void Valuation::pay_on_top_of_basic_time(const Ptlq& line) {
    const Hcp* hcp = scheduled(line);
    if (!hcp) return sheet_.debug(" NO encontrado HCP PTLQ:empleado {} PTLQ:CONCEPTO {}", line.empleado, line.concepto);
    if (hcp->grupocptos.is("Recargo")) pay_by_concept(line, line.concepto);
}

void Valuation::pay_by_concept(const Ptlq& line, std::string_view concepto, std::string_view operacion) {
    const double value = line.horas_aut * rate() * factor_of(checked_concept(sheet_, concepto));
    entries_.add({concepto, operacion, codes_of(line), line.horas_aut, value});
}

const Hcp* Valuation::scheduled(const Ptlq& line) const {
    Tables& tables = sheet_.run.tables;
    const auto rows =
        tables.having<&Hcp::horario, &Hcp::clase_dia, &Hcp::concepto>(line.horario, line.clase_dia, line.concepto);
    return rows.empty() ? nullptr : rows.front();
}

}  // namespace

void value_stretch(const Timesheet& sheet, const Stretch& stretch, Entries& entries) {
    Valuation valuation(sheet, stretch, entries);
    sheet.options.basic_hours > 0 ? valuation.pay_basic_time() : valuation.pay_clocked_time();
}

void carry_wildcards(const Timesheet& sheet, Entries& entries) {
    for (const auto& [line, day, hours] : worked_lines(sheet, Pass::wildcards, time_window(sheet.run.cpr))) {
        checked_concept(sheet, line.concepto);
        entries.add({.concepto = line.concepto, .codes = line, .horas = hours, .own_date = line.f_novedad.date});
    }
}

}  // namespace dezor::authorised
