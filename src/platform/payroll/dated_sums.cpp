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

/// The stored column that the selection reads under `alias`: "IBC" for "IBC AS VALOR".
std::string_view column_read_as(std::string_view selection, std::string_view alias) {
    const std::string named = fmt::format(" AS {}", alias);
    const std::size_t at = selection.find(named);
    if (at == std::string_view::npos) return alias;
    const std::size_t start = selection.find_last_of(" (,", at - 1) + 1;
    return selection.substr(start, at - start);
}

}  // namespace

Sums DatedSums::over(DateRange range, std::string_view person, std::string_view code_1, std::string_view code_2) {
    range = {std::max(range.first, Date::from_number(1)), std::min(range.last, Date::last())};
    if (range.last < range.first) return {};
    cover(range);

    const std::string key = key_of(person, code_1, code_2);
    if (const auto fault = faults_.find(key); fault != faults_.end()) throw BadData(fault->second);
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
        note_rows_dated_on_no_day();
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

/// A row dated on no day falls outside every range of days, and would be missed by every sum. Where dates are texts,
/// one that is no date ("2026-2-15", "24/03/2026") may sort among the days of any year.
void DatedSums::note_rows_dated_on_no_day() {
    for (const Sql& undated : each_on_no_day(Sql(date_column_), db_.engine().holds_any_text())) {
        Rows<DatedRow> rows = db_.select<DatedRow>(selection_ + undated);
        while (const DatedRow* row = rows.next()) {
            // The statement is wider than the rule: a date with its time of day is still its day.
            if (is_sound(rows, *row) && !row->fecha.is_set()) {
                faults_.try_emplace(key_of(row->person, row->code_1, row->code_2),
                                    fmt::format("{}:{} {}", table_.name, date_column_.name,
                                                row->fecha.is_unreadable() ? "no es una fecha" : "sin fecha"));
            }
        }
    }
}

template <class Rows, class Row>
bool DatedSums::is_sound(const Rows& rows, const Row& row) {
    const Column* faulty = rows.faulty();
    std::string_view why = faulty ? bad_data_in(*faulty) : "";
    // The row is read into columns of its own, so a figure that the table holds never below nothing is checked here.
    for (const auto& [figure, alias] : {std::pair{row.horas, "HORAS"}, {row.valor, "VALOR"}}) {
        if (faulty || figure >= 0) continue;
        const Column* stored = table_.column(column_read_as(selection_.text(), alias));
        if (stored && stored->never_negative) {
            faulty = &*row.table().column(alias);
            why = "es negativo";
        }
    }
    if (!faulty) return true;
    // Named as the table names the column, not as the selection does.
    faults_.try_emplace(key_of(row.person, row.code_1, row.code_2),
                        fmt::format("{}:{} {}", table_.name, column_read_as(selection_.text(), faulty->name), why));
    return false;
}

void DatedSums::load(DateRange range) {
    // Up to the next day rather than up to the last, so that a text that sorts between two days ("2026-02-30") is
    // brought in with them and named.
    Rows<DatedRow> rows = db_.select<DatedRow>(selection_ + on_days(Sql(date_column_), range.first, range.last));
    while (const DatedRow* row = rows.next()) {
        if (!is_sound(rows, *row)) continue;
        std::string key = key_of(row->person, row->code_1, row->code_2);
        if (row->fecha.is_unreadable()) {
            faults_.try_emplace(std::move(key), fmt::format("{}:{} no es una fecha", table_.name, date_column_.name));
            continue;
        }
        // Kept sorted, so that no sum depends in its last digit on the order in which rows arrived.
        std::vector<Entry>& entries = entries_[key];
        const Entry entry{row->fecha, row->horas, row->valor};
        entries.insert(std::upper_bound(entries.begin(), entries.end(), entry), entry);
    }
}

}  // namespace dezor
