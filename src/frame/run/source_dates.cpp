#include "frame/run/source_dates.h"

namespace dezor {

void refuse_date(const Table& table, const void* row, const Date& date) {
    const Column& column = *table.columns_of(row, &date, sizeof date).front();
    throw BadData(
        fmt::format("{}:{} {}", table.name, column.name, date.is_unreadable() ? "no es una fecha" : "sin fecha"));
}

}  // namespace dezor
