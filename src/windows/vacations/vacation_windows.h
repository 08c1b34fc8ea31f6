#pragma once

#include "platform/suite/suite.h"

namespace dezor {

/// Passes a period's vacations to payroll, or takes them back. Unattended it opens no window, and `tipo_proceso` "2"
/// takes them back.
Outcome dezor_gennominavac(Suite& suite, std::string_view tipo_proceso);

/// Lists the vacations that GLO:MODOVAC names, and blanks it.
Outcome dezor_empvacprd(Suite& suite);

/// The values of GLO:MODOVAC; any other lists the vacations of every period.
inline constexpr std::string_view modovac_payable = "1";
inline constexpr std::string_view modovac_unmarked = "2";

}  // namespace dezor
