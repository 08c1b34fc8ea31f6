#pragma once

#include <unordered_set>

#include "frame/run/run_key.h"

namespace dezor {

/// Whether payroll can pay a vacation: time off with a known return that has not gone further than payroll, or a part
/// in money. A return or a last day in money that is a stored text that is no date could be any day: not paid.
bool is_payable_vacation(const auto& vac) {
    if (vac.f_reg_r.is_unreadable() || vac.f_fd.is_unreadable()) return false;
    const bool time_off = vac.ind_vac == "1" && vac.f_reg_r.is_set() && vac.estado.str() <= "1";
    return time_off || vac.f_fd.is_set();
}

/// The codes of a payroll's employees, retired ones included.
std::unordered_set<Text<20>> staff_of(Database& db, const RunKey& key);

// clang-format off

/// What the vacation browse shows of a VAC row.
#define VACATION_LINE_COLUMNS(X) \
    X(cnsvac,     Whole) \
    X(empleado,   Text<20>) \
    X(apellido,   Text<160>) \
    X(ano,        Whole) \
    X(cns,        Whole) \
    X(estado,     Text<1>) \
    X(ind_vac,    Text<1>) \
    X(ind_dinero, Text<1>) \
    X(f_sal_p,    Date) \
    X(f_reg_p,    Date) \
    X(f_sal_r,    Date) \
    X(f_reg_r,    Date) \
    X(f_id,       Date) \
    X(f_fd,       Date) \
    X(dpto,       Text<20>) \
    X(indper,     Text<1>) \
    X(anop,       Text<4>) \
    X(mesp,       Text<2>) \
    X(prdp,       Text<2>)
DEZOR_COLUMNS(VacationLine, VACATION_LINE_COLUMNS);

// clang-format on

/// Which vacations the browse lists.
enum class VacationList {
    payable,   ///< of the run key's payroll and period, marked or not
    unmarked,  ///< of the same, payable or not
    assigned,  ///< to any period of any payroll
};

std::vector<VacationLine> vacation_lines(Database& db, const RunKey& key, VacationList list);

}  // namespace dezor
