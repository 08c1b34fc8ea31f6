#pragma once

#include <deque>

#include "generators/absence/incapacity/report_line.h"
#include "platform/desktop/report/report.h"
#include "platform/suite/suite.h"

namespace dezor::incapacity {

/// What a committed run has to report.
struct Liquidation {
    Date f_inicial{};
    Date f_final{};
    std::deque<ReportLine> lines{};
    Summary summary{};
};

/// "Liquidacion de Incapacidades", which draws on `liquidation` for as long as it lives. The user is told of each
/// concept of the summary that does not exist.
Report printed_report(Suite& suite, const Liquidation& liquidation);

}  // namespace dezor::incapacity
