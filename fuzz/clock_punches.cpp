/*
 * Feeds arbitrary bytes to the punch parser and aborts unless it gives either a stay or an
 * inconsistency, never both, and any stay has a date and times in range.
 */
#include "generators/time/clock/clock_lines.h"

using namespace dezor;

extern "C" int LLVMFuzzerTestOneInput(const char* bytes, std::size_t size) {
    const clock_file::Punch punch = clock_file::parse_punch({bytes, size});
    if (punch.stay.has_value() != punch.inconsistency.empty()) std::abort();
    if (!punch.stay) return 0;

    const auto is_of_the_day = [](Time time) { return time.is_set() && time.number() <= Time::per_day; };
    const auto& [date, entry, exit] = *punch.stay;
    if (!date.is_set() || date > Date::last() || !is_of_the_day(entry) || !is_of_the_day(exit)) std::abort();
    return 0;
}
