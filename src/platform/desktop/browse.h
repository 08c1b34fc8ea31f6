#pragma once

#include <QTableView>
#include <optional>
#include <span>

#include "platform/suite/services.h"
#include "platform/values/date.h"
#include "platform/values/text.h"

namespace dezor {

/// What one row shows in one column. Numbers stand at the right; numbers and dates sort by their value.
struct Cell {
    Cell(std::string words) : text(std::move(words)), shortens(true) {}
    Cell(const char* words) : text(words), shortens(true) {}
    Cell(const AnyText& code) : text(code.str()), shortens(true) {}
    Cell(Date date) : text(slashed(date)), value(date.number()) {}
    Cell(std::integral auto count) : text(std::to_string(count)), value(static_cast<double>(count)), at_right(true) {}
    Cell(double amount) : text(grouped(amount)), value(amount), at_right(true) {}

    /// A code is never cut: cut short, it could read as another one.
    static Cell code(const AnyText& code) {
        Cell cell(code);
        cell.shortens = false;
        return cell;
    }

    std::string text;
    double value = 0;
    bool at_right = false;
    bool alarming = false;  ///< red on yellow, and the reverse when its row is highlighted
    bool shortens = false;  ///< words, which end in "…" when the columns are wider than the list; never a number
};

/// A read-only list that works out only the cells on the screen, so that it stays quick however long it is. A click
/// on a heading sorts by that column. Rows are known by their place in the caller's own collection. Each column is as
/// wide as its widest value; when they are wider together than the list, the columns of words give way where the
/// fewest of their texts are cut by it, so that every column is in sight, and a list that still cannot show them all
/// scrolls. A cut text ends in "…", and its tip shows it whole.
class BrowseView : public QTableView {
public:
    using CellAt = std::function<Cell(std::size_t row, std::size_t column)>;

    /// A line break in a heading puts a group's title above it.
    BrowseView(std::vector<std::string> headings, CellAt cell_at);

    /// Lists that many rows afresh, in their own order, with the first highlighted.
    void show_rows(std::size_t count);

    /// Keeps in view only the rows in which every word of `query` occurs.
    void search(std::string_view query, const FuzzyMatcher& matcher);

    std::size_t rows_in_view() const;
    std::optional<std::size_t> highlighted() const;

    /// Highlights the first row in view that `wanted` is true of, if there is one.
    void highlight_first(const std::function<bool(std::size_t row)>& wanted);

    /// Leaves the list with no row highlighted, so that whatever acts on the highlight waits for the user to choose.
    void highlight_none();

    QSize sizeHint() const override;

    /// These are called bare: whatever may fail or must refresh the window goes through Dialog::handle().
    std::function<void()> on_highlight;
    std::function<void()> on_activate;  ///< a double click, or Enter
    std::function<void()> on_toggle;    ///< Space, as on a check list

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit_columns();
    void share_width();

    std::vector<int> natural_widths_;       ///< of each column, for its widest value
    std::vector<bool> shortens_;            ///< whether a column holds words
    std::vector<std::vector<int>> widths_;  ///< of the values of each column of words, in ascending order
    std::vector<int> floors_;               ///< below which a column of words is never cut

    class Model;
    Model* model_;
};

template <class Row>
struct BrowseColumn {
    std::string heading;
    std::function<Cell(const Row&)> cell;  ///< a member, as &Nom::descripcion, or a function of the row
};

/// The cell of a column of codes, such as `whole(&Fct::idafiliado)`.
template <class Row, class Code>
std::function<Cell(const Row&)> whole(Code Row::*code) {
    return [code](const Row& row) { return Cell::code(row.*code); };
}

/// A BrowseView that holds its rows. For a large table, let Row have only the columns that are shown.
template <class Row>
class Browse : public BrowseView {
public:
    explicit Browse(std::vector<BrowseColumn<Row>> columns)
        : BrowseView(headings_of(columns),
                     [this](std::size_t row, std::size_t column) { return columns_[column].cell(rows_[row]); }),
          columns_(std::move(columns)) {}

    void set_rows(std::vector<Row> rows) {
        show_rows(0);
        rows_ = std::move(rows);
        show_rows(rows_.size());
    }

    /// After changing a row in place, call `viewport()->update()`.
    std::span<Row> rows() { return rows_; }

    /// Null when the list is empty.
    Row* current() { return highlighted() ? &rows_[*highlighted()] : nullptr; }

    void go_to(const std::function<bool(const Row&)>& wanted) {
        highlight_first([&](std::size_t row) { return wanted(rows_[row]); });
    }

private:
    static std::vector<std::string> headings_of(const std::vector<BrowseColumn<Row>>& columns) {
        std::vector<std::string> headings;
        headings.reserve(columns.size());
        for (const BrowseColumn<Row>& column : columns) headings.push_back(column.heading);
        return headings;
    }

    std::vector<BrowseColumn<Row>> columns_;
    std::vector<Row> rows_;
};

}  // namespace dezor
