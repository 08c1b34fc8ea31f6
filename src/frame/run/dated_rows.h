#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "frame/run/run.h"

namespace dezor {

/// The rows that carry the days they are counted on and hold no bad data. Each other is named in the trace log, once,
/// and left out; the rows are copied only when one is.
template <class Row>
std::span<const Row> dated(TraceLog& trace, const std::vector<Row>& rows, std::vector<Row>& kept, const auto& check) {
    const Table& table = Row::table();
    const auto has_its_dates = [&](const Row& row) {
        try {
            check(row);
            return true;
        } catch (const BadData& bad) {
            const Whole number = table.key.front()->template in<Whole>(&row);
            trace_skipped(trace, row.empleado, fmt::format("{} {}", table.name, number), bad);
            return false;
        }
    };
    const auto first_bad = std::ranges::find_if_not(rows, has_its_dates);
    if (first_bad == rows.end()) return rows;
    kept.assign(rows.begin(), first_bad);
    std::copy_if(first_bad + 1, rows.end(), std::back_inserter(kept), has_its_dates);
    return kept;
}

}  // namespace dezor
