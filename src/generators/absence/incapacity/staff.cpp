#include "generators/absence/incapacity/staff.h"

#include <algorithm>
#include <unordered_map>

namespace dezor::incapacity {
namespace {

/// Enough employees for one statement to be worth its round trip, few enough for their history to stay small.
constexpr std::size_t employees_a_statement = 500;

/// The run's employees as the report lists them: by surname, then by code.
std::vector<const Emp*> by_surname(Run& run) {
    std::vector<const Emp*> staff;
    for (const Emp& emp : run.tables.all<Emp>()) {
        if (emp.tipo_nom == run.key.tipo_nom && emp.clase_nom == run.key.clase_nom) staff.push_back(&emp);
    }
    std::ranges::sort(staff, [](const Emp* left, const Emp* right) {
        return std::tie(left->apellido, left->empleado) < std::tie(right->apellido, right->empleado);
    });
    return staff;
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

/// The episodes of a few employees, each employee's oldest first. The index on EMPLEADO serves it.
Sql episodes_of(std::span<const Emp* const> staff) {
    static const Sql columns = episode_columns();
    Sql listed;
    for (const Emp* emp : staff) listed += listed.text().empty() ? Sql("?", emp->empleado) : Sql(", ?", emp->empleado);
    return (columns + Sql(" FROM INE WHERE EMPLEADO IN (") + listed + Sql(") ORDER BY EMPLEADO, F_INI, CNSINE"))
        .failing_as(prompted_and_traced);
}

}  // namespace

Whole staff_count(Run& run) {
    // Asked of each employee, which the index on EMPLEADO answers, rather than of every episode.
    const Sql count(
        "SELECT COUNT(*) FROM EMP WHERE TIPO_NOM = ? AND CLASE_NOM = ?"
        " AND EXISTS (SELECT 1 FROM INE WHERE INE.EMPLEADO = EMP.EMPLEADO)",
        run.key.tipo_nom, run.key.clase_nom);
    return truncated(run.db.number(count.failing_as(prompted_and_traced)));
}

void for_each_member(Run& run, const Debug& debug, const Member& take) {
    debug(" SELECT DISTINCT(INE.EMPLEADO) FROM INE");
    const std::vector<const Emp*> staff = by_surname(run);
    std::unordered_map<Text<20>, std::vector<Ine>> histories;
    for (std::size_t first = 0; first < staff.size(); first += employees_a_statement) {
        const auto some = std::span(staff).subspan(first, std::min(employees_a_statement, staff.size() - first));
        histories.clear();
        for (const Ine& ine : run.db.select<Ine>(episodes_of(some))) histories[ine.empleado].push_back(ine);
        for (const Emp* emp : some) {
            if (const auto found = histories.find(emp->empleado); found != histories.end()) take(*emp, found->second);
        }
    }
}

Sql episodes_of(const Emp& emp) {
    return Sql(" SELECT INE.CNSINE FROM INE  WHERE  INE.EMPLEADO = ? ORDER BY INE.F_INI", emp.empleado);
}

}  // namespace dezor::incapacity
