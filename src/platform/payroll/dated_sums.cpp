#include "platform/payroll/dated_sums.h"

#include "platform/values/failure.h"

namespace dezor {
namespace {

// clang-format off
#define DATED_ROW_COLUMNS(X) \
    X(person, Text<20>) \
    X(code_1, Text<4>) \
    X(code_2, Text<4>) \
    X(fecha,  Date) \
    X(horas,  double) \
    X(valor,  double)
DEZOR_COLUMNS(DatedRow, DATED_ROW_COLUMNS);
// clang-format on

}  // namespace

Sums DatedSums::over(DateRange range, std::string_view person, std::string_view code_1, std::string_view code_2) {
    range = {std::max(range.first, Date::from_number(1)), std::min(range.last, Date::last())};
    if (range.last < range.first) return {};
    cover(range);

    const std::string key = key_of(person, code_1, code_2);
    if (with_unreadable_dates_.contains(key)) throw BadData(date_column_name_ + " no es una fecha");
    const auto found = entries_.find(key);
    if (found == entries_.end()) return {};
    Sums sums;
    for (const Entry& entry : found->second) {
        if (!range.contains(entry.date)) continue;
        sums.hours += entry.hours;
        sums.value += entry.value;
    }
    return sums;
}

void DatedSums::cover(DateRange range) {
    if (!loaded_) {
        note_dates_outside_every_range();
        loaded_ = {range.first.month_start(), range.first.month_start() - 1};
    }
    if (range.first < loaded_->first) {
        load({range.first.month_start(), loaded_->first - 1});
        loaded_->first = range.first.month_start();
    }
    if (range.last > loaded_->last) {
        load({loaded_->last + 1, range.last.month_end()});
        loaded_->last = range.last.month_end();
    }
}

/// A text that is no date falls, as a rule, outside every range of days, and would be missed by every sum.
void DatedSums::note_dates_outside_every_range() {
    for (const DatedRow& row :
         db_.select<DatedRow>(selection_ + Sql(" NOT BETWEEN ? AND ?", Date::from_number(1), Date::last()))) {
        with_unreadable_dates_.insert(key_of(row.person, row.code_1, row.code_2));
    }
}

void DatedSums::load(DateRange range) {
    // Up to the next day rather than up to the last, so that a text that sorts between two days ("2026-02-30") is
    // brought in with them and named.
    const Sql days = range.last < Date::last()
                         ? Sql(" >= ? AND ", range.first) + Sql(date_column_) + Sql(" < ?", range.last + 1)
                         : Sql(" >= ?", range.first);
    for (const DatedRow& row : db_.select<DatedRow>(selection_ + days)) {
        std::string key = key_of(row.person, row.code_1, row.code_2);
        if (row.fecha.is_unreadable()) {
            with_unreadable_dates_.insert(std::move(key));
            continue;
        }
        // Kept sorted, so that no sum depends in its last digit on the order in which rows arrived.
        std::vector<Entry>& entries = entries_[key];
        const Entry entry{row.fecha, row.horas, row.valor};
        entries.insert(std::upper_bound(entries.begin(), entries.end(), entry), entry);
    }
}

}  // namespace dezor
