#include "generators/absence/incapacity/staff.h"

#include <algorithm>
#include <unordered_map>

namespace dezor::incapacity {
namespace {

/// Few enough employees for their history to stay small, and enough that reads are few: on PostgreSQL each waits
/// until the server has done every write sent before it, which it would otherwise do while the run goes on.
constexpr std::size_t employees_a_statement = 5'000;

/// The employee that a stored code names: the one of that code, else the one of that code upper-cased.
const Emp* named_by(Tables& tables, const Text<20>& code) {
    if (const Emp* emp = tables.find<Emp>(code)) return emp;
    return tables.find<Emp>(Text<20>(upper(code.str())));
}

/// Every column of an episode but the figures that a run stores as first paid, and the remark: a run only writes
/// those, and leaving them out keeps a large history quick to read.
Sql episode_columns() {
    const Columns written_only =
        Ine::table().columns_named("SALARIO, DIAS_PAG, VLR_INC, VLR_AJU, VLR_REC, VLR_PRIM, OBSERVACON");
    Columns read;
    for (const Column& column : Ine::table().columns) {
        if (std::ranges::find(written_only, &column) == written_only.end()) read.push_back(&column);
    }
    return select_columns(read);
}

/// The episodes stored under some codes, each code's oldest first, found through the index on EMPLEADO: for a list of a
/// few thousand codes a planner would read the whole history instead, once for each list. A blank code also stands for
/// the episodes whose code another module left NULL.
Sql episodes_under(const Sql& columns, std::span<const Text<20>> codes) {
    Sql listed;
    for (const Text<20>& code : codes) listed += listed.text().empty() ? Sql("?", code) : Sql(", ?", code);
    Sql selection = columns + Sql(" FROM INE WHERE (EMPLEADO IN (") + listed + Sql(")");
    if (std::ranges::any_of(codes, &Text<20>::blank)) selection += Sql(" OR EMPLEADO IS NULL");
    return (selection + Sql(") ORDER BY EMPLEADO, F_INI, CNSINE")).failing_as(prompted_and_traced).through_indexes();
}

/// An episode that names no employee cannot be paid to anyone, but it is not to vanish without a word.
void trace_nameless(Run& run, const Ine& ine) {
    trace_skipped(run.trace, ine.empleado.str(), std::to_string(ine.cnsine), BadData("INE:EMPLEADO no existe"));
}

void trace_unknown(Run& run, const std::vector<Text<20>>& codes) {
    const Sql columns("SELECT CNSINE, EMPLEADO");
    for (std::size_t first = 0; first < codes.size(); first += employees_a_statement) {
        const auto some = std::span(codes).subspan(first, std::min(employees_a_statement, codes.size() - first));
        for (const Ine& ine : run.db.select<Ine>(episodes_under(columns, some))) {
            trace_nameless(run, ine);
        }
    }
}

/// A code with a NUL byte reads cut short, and may then be another employee's: each episode stored under it is named.
void trace_cut(Run& run, const Ine& stored, const std::string& fault) {
    const Sql under_it(
        "SELECT CNSINE, EMPLEADO FROM INE WHERE EMPLEADO = (SELECT EMPLEADO FROM INE WHERE CNSINE = ?)"
        " ORDER BY CNSINE",
        stored.cnsine);
    for (const Ine& ine : run.db.select<Ine>(under_it.failing_as(prompted_and_traced))) {
        trace_skipped(run.trace, ine.empleado.str(), std::to_string(ine.cnsine), BadData(fault));
    }
}

/// An employee whose row holds bad data leaves out each of the employee's episodes, not the whole run.
void trace_unsound(Run& run, const Text<20>& code, const BadData& bad) {
    for (const Ine& ine : run.db.select<Ine>(episodes_under(Sql("SELECT CNSINE, EMPLEADO"), std::span(&code, 1)))) {
        if (ine.empleado == code) trace_skipped(run.trace, code.str(), std::to_string(ine.cnsine), bad);
    }
}

}  // namespace

Staff::Staff(Run& run) : run_(run) {
    std::unordered_map<const Emp*, std::size_t> place;
    std::vector<Text<20>> unknown;
    // Each code once, as DISTINCT would give it, with an episode of it to stand for its rows.
    const Sql codes = Sql("SELECT INE.EMPLEADO, MIN(INE.CNSINE) AS CNSINE FROM INE GROUP BY INE.EMPLEADO"
                          " ORDER BY INE.EMPLEADO")
                          .failing_as(prompted_and_traced);
    std::vector<std::pair<Ine, std::string>> stored_codes;
    Rows<Ine> rows = run.db.select<Ine>(codes);
    for (const Ine& stored : rows) stored_codes.emplace_back(stored, rows.fault());
    for (const auto& [stored, fault] : stored_codes) {
        if (!fault.empty()) {
            trace_cut(run, stored, fault);
            continue;
        }
        const Emp* emp = nullptr;
        try {
            emp = named_by(run.tables, stored.empleado);
        } catch (const BadData& bad) {
            trace_unsound(run, stored.empleado, bad);
            continue;
        }
        if (!emp) {
            unknown.push_back(stored.empleado);
        } else if (emp->tipo_nom == run.key.tipo_nom && emp->clase_nom == run.key.clase_nom) {
            const auto [found, added] = place.try_emplace(emp, members_.size());
            if (added) members_.push_back({emp, {}, emp->apellido, emp->empleado});
            members_[found->second].codes.push_back(stored.empleado);
        }
    }
    trace_unknown(run, unknown);
    std::ranges::sort(members_, {}, [](const Entry& entry) { return std::tie(entry.apellido, entry.empleado); });
}

void Staff::for_each_member(const Member& take) const {
    static const Sql columns = episode_columns();
    std::unordered_map<const Emp*, std::vector<Ine>> histories;
    std::unordered_map<Text<20>, const Emp*> owner;
    std::vector<Text<20>> codes;
    Faults faults;
    for (std::size_t first = 0; first < members_.size(); first += employees_a_statement) {
        const auto some = std::span(members_).subspan(first, std::min(employees_a_statement, members_.size() - first));
        histories.clear();
        owner.clear();
        codes.clear();
        for (const Entry& entry : some) {
            for (const Text<20>& code : entry.codes) {
                owner.emplace(code, entry.emp);
                codes.push_back(code);
            }
        }
        faults.clear();
        Rows<Ine> rows = run_.db.select<Ine>(episodes_under(columns, codes));
        for (const Ine& ine : rows) {
            if (!rows.is_sound()) faults.try_emplace(ine.cnsine, rows.fault());
            const auto found = owner.find(ine.empleado);
            const Emp* emp = found != owner.end() ? found->second : named_by(run_.tables, ine.empleado);
            if (!emp) {
                trace_nameless(run_, ine);
                continue;
            }
            std::vector<Ine>& history = histories[emp];
            history.push_back(ine);
            history.back().empleado = emp->empleado;
        }
        const auto by_date = [](const Ine& ine) { return std::tuple(ine.f_ini, ine.cnsine); };
        for (const Entry& entry : some) {
            const auto found = histories.find(entry.emp);
            if (found == histories.end()) continue;
            // Under several codes the episodes came code by code, and a first day that is no date sorts where its
            // text does, or on PostgreSQL an empty one last: an employee's history runs by date whatever its code or
            // its bad data, for the search of the episode that an extension extends.
            std::vector<Ine>& history = found->second;
            if (!std::ranges::is_sorted(history, {}, by_date)) std::ranges::stable_sort(history, {}, by_date);
            take(*entry.emp, history, faults);
        }
    }
}

Sql episodes_of(const Emp& emp) {
    return Sql(" SELECT INE.CNSINE FROM INE  WHERE  INE.EMPLEADO = ? ORDER BY INE.F_INI", emp.empleado);
}

}  // namespace dezor::incapacity
