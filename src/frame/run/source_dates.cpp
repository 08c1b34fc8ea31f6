/*
 * Builds and throws the failure for a source date that is missing or unreadable.
 */
#include "frame/run/source_dates.h"

namespace dezor {

void refuse_date(const Table& table, const void* row, const Date& date, std::string_view read_from) {
    // Found by address: `date` must be the row's own field, not a copy.
    const Column& column = *table.columns_of(row, &date, sizeof date).front();
    throw BadData(fmt::format("{}:{} {}", read_from.empty() ? std::string_view(table.name) : read_from, column.name,
                              date.is_unreadable() ? "no es una fecha" : "sin fecha"));
}

}  // namespace dezor
