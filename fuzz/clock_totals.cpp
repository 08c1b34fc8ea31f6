/*
 * Aborts when the rest, lateness and column hours parsed from arbitrary bytes add up to infinity
 * or NaN.
 */
#include <cmath>

#include "generators/time/clock/clock_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const char* bytes, std::size_t size) {
    const auto totals = dezor::clock_file::parse_hour_totals({bytes, size});
    double hours = totals.rest + totals.lateness;
    for (const double column : totals.columns) hours += column;
    if (!std::isfinite(hours)) std::abort();
    return 0;
}
