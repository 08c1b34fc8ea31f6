#include "platform/desktop/browse.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <numeric>

#include "platform/desktop/desktop.h"

namespace dezor {
namespace {

constexpr int alarming_role = Qt::UserRole;

/// Beyond this, words end in "…" whatever the room; a code or a number is always whole.
constexpr int widest_words = 420;

/// What the painter puts around a cell's text.
QString as_painted(const QString& text) {
    return ' ' + text + "  ";
}

/// Widths of texts, added up a character at a time, so that every row of a long list is measured in milliseconds.
class TextWidths {
public:
    explicit TextWidths(const QFont& font) : metrics_(font) { known_.fill(-1); }

    int of(const QString& text) {
        double width = 0;
        for (const QChar character : text) {
            const char16_t code = character.unicode();
            if (code >= known_.size()) {
                width += metrics_.horizontalAdvance(character);
                continue;
            }
            if (known_[code] < 0) known_[code] = metrics_.horizontalAdvance(character);
            width += known_[code];
        }
        return static_cast<int>(std::ceil(width));
    }

private:
    QFontMetricsF metrics_;  ///< a glyph's advance is seldom a whole number of pixels
    std::array<double, 0x250> known_{};
};

class CellPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~QStyle::State_HasFocus;
        option->text = as_painted(option->text);  // or an amount would touch the text of the next column
        if (!index.data(alarming_role).toBool()) return;

        const bool highlighted = (option->state & QStyle::State_Selected) != 0;
        option->state &= ~QStyle::State_Selected;
        option->backgroundBrush = QColor(highlighted ? Qt::red : Qt::yellow);
        option->palette.setColor(QPalette::Text, highlighted ? Qt::yellow : Qt::red);
    }
};

}  // namespace

class BrowseView::Model : public QAbstractTableModel {
public:
    Model(QObject* owner, std::vector<std::string> headings, CellAt cell_at)
        : QAbstractTableModel(owner), headings_(std::move(headings)), cell_at_(std::move(cell_at)) {}

    int rowCount(const QModelIndex& /*parent*/) const override { return static_cast<int>(in_view.size()); }
    int columnCount(const QModelIndex& /*parent*/) const override { return static_cast<int>(headings_.size()); }

    QVariant headerData(int column, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal) return {};
        if (role == Qt::TextAlignmentRole) return alignment(!order_.empty() && cell_at_(0, column).at_right);
        return role == Qt::DisplayRole ? to_qt(headings_[column]) : QVariant();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const bool wanted = role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::TextAlignmentRole;
        if (!wanted && role != alarming_role) return {};
        const Cell cell = cell_at_(in_view[index.row()], index.column());
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return to_qt(cell.text);
        return role == alarming_role ? QVariant(cell.alarming) : alignment(cell.at_right);
    }

    /// Sorted afresh, the list would highlight its first row, which an action on the highlight would take in place of
    /// the row that the user picked: that one stays highlighted, and where none was, none is.
    void sort(int column, Qt::SortOrder direction) override {
        if (column < 0) return;
        auto& view = static_cast<BrowseView&>(*QObject::parent());
        const std::optional<std::size_t> picked = view.highlighted();
        std::vector<std::pair<double, std::string>> keys(order_.size());
        for (const std::size_t row : order_) {
            Cell cell = cell_at_(row, column);
            keys[row] = {cell.value, std::move(cell.text)};
        }
        std::ranges::stable_sort(order_, [&](std::size_t left, std::size_t right) {
            return direction == Qt::AscendingOrder ? keys[left] < keys[right] : keys[right] < keys[left];
        });
        list();
        if (!picked) return view.highlight_none();
        view.highlight_first([&](std::size_t row) { return row == *picked; });
    }

    void load(std::size_t count) {
        order_.resize(count);
        std::iota(order_.begin(), order_.end(), 0);
        found_.assign(count, true);
        lines_.clear();
        list();
    }

    void search(std::string_view query, const FuzzyMatcher& matcher) {
        for (std::size_t row = lines_.size(); row < order_.size(); ++row) lines_.push_back(line_of(row));
        for (const std::size_t row : order_) found_[row] = matcher.matches(lines_[row], query);
        list();
    }

    Cell cell(std::size_t row, std::size_t column) const { return cell_at_(row, column); }

    std::vector<std::size_t> in_view;

private:
    static QVariant alignment(bool at_right) {
        return (Qt::AlignVCenter | (at_right ? Qt::AlignRight : Qt::AlignLeft)).toInt();
    }

    std::string line_of(std::size_t row) const {
        std::string line;
        for (std::size_t column = 0; column < headings_.size(); ++column) line += cell_at_(row, column).text + ' ';
        return line;
    }

    void list() {
        beginResetModel();
        in_view.clear();
        std::ranges::copy_if(order_, std::back_inserter(in_view), [&](std::size_t row) { return found_[row]; });
        endResetModel();
    }

    std::vector<std::string> headings_;
    CellAt cell_at_;
    std::vector<std::size_t> order_;
    std::vector<bool> found_;
    std::vector<std::string> lines_;  ///< each row's texts, from the first search on
};

BrowseView::BrowseView(std::vector<std::string> headings, CellAt cell_at)
    : model_(new Model(this, std::move(headings), std::move(cell_at))) {
    setModel(model_);
    setItemDelegate(new CellPainter(this));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setAlternatingRowColors(true);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);

    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        setCurrentIndex(model_->index(0, 0));
        if (rows_in_view() == 0 && on_highlight) on_highlight();
    });
    connect(this, &QTableView::doubleClicked, this, [this] {
        if (on_activate) on_activate();
    });
    fit_columns();
}

void BrowseView::show_rows(std::size_t count) {
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    model_->load(count);
    fit_columns();
}

/// Each column as wide as its widest value, wherever in the list it stands.
void BrowseView::fit_columns() {
    ensurePolished();
    TextWidths widths(font());
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const int narrowest = 20 * fontMetrics().averageCharWidth();
    QHeaderView& header = *horizontalHeader();
    natural_widths_.assign(header.count(), 0);
    shortens_.assign(header.count(), false);
    widths_.assign(header.count(), {});
    floors_.assign(header.count(), 0);
    for (int column = 0; column < header.count(); ++column) {
        const int heading = header.sectionSizeHint(column);
        std::vector<int>& values = widths_[column];
        values.reserve(model_->in_view.size());
        for (const std::size_t row : model_->in_view) {
            const Cell cell = model_->cell(row, static_cast<std::size_t>(column));
            values.push_back(widths.of(as_painted(to_qt(cell.text))) + margins);
            shortens_[column] = cell.shortens;
        }
        std::ranges::sort(values);
        const int widest = values.empty() ? heading : std::max(heading, values.back());
        natural_widths_[column] = shortens_[column] ? std::min(widest, widest_words) : widest;
        // Short names stay whole on nine rows of ten; a column that is mostly empty may shrink to its heading.
        const int most = values.empty() ? 0 : values[values.size() * 9 / 10];
        floors_[column] = std::min(natural_widths_[column], std::max(heading, std::min(narrowest, most)));
        if (!shortens_[column]) values.clear();
    }
    share_width();
}

/// Narrows the columns of words, a few pixels at a time, each time the one where the fewest more of its texts are
/// cut, the widest of those on a tie, until every column is in sight or none can give way any more. A column that
/// is long on one row only gives way before names and descriptions that are long on every row.
void BrowseView::share_width() {
    constexpr int step = 4;
    const int room = viewport()->width();
    std::vector<int> widths = natural_widths_;
    int total = std::accumulate(widths.begin(), widths.end(), 0);
    const auto cut_at = [&](std::size_t column, int width) {
        const std::vector<int>& values = widths_[column];
        return values.end() - std::ranges::upper_bound(values, width);
    };
    while (total > room) {
        std::optional<std::size_t> narrowed;
        std::ptrdiff_t fewest = 0;
        for (std::size_t column = 0; column < widths.size(); ++column) {
            if (!shortens_[column] || widths[column] - step < floors_[column]) continue;
            const std::ptrdiff_t more = cut_at(column, widths[column] - step) - cut_at(column, widths[column]);
            if (!narrowed || more < fewest || (more == fewest && widths[column] > widths[*narrowed])) {
                narrowed = column;
                fewest = more;
            }
        }
        if (!narrowed) break;
        widths[*narrowed] -= step;
        total -= step;
    }
    for (std::size_t column = 0; column < widths.size(); ++column) {
        horizontalHeader()->resizeSection(static_cast<int>(column), widths[column]);
    }
}

void BrowseView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    share_width();
}

void BrowseView::search(std::string_view query, const FuzzyMatcher& matcher) {
    model_->search(query, matcher);
}

std::size_t BrowseView::rows_in_view() const {
    return model_->in_view.size();
}

std::optional<std::size_t> BrowseView::highlighted() const {
    const auto place = static_cast<std::size_t>(currentIndex().row());
    return place < rows_in_view() ? std::optional(model_->in_view[place]) : std::nullopt;
}

void BrowseView::highlight_first(const std::function<bool(std::size_t)>& wanted) {
    const auto found = std::ranges::find_if(model_->in_view, wanted);
    if (found == model_->in_view.end()) return;
    setCurrentIndex(model_->index(static_cast<int>(found - model_->in_view.begin()), 0));
}

void BrowseView::highlight_none() {
    setCurrentIndex({});
    clearSelection();
}

/// Room for every column and row, as far as the screen has it.
QSize BrowseView::sizeHint() const {
    constexpr int fewest_rows = 10;
    const QScrollBar& scroll_bar = *verticalScrollBar();
    const int width = 2 * frameWidth() + scroll_bar.sizeHint().width() +
                      std::accumulate(natural_widths_.begin(), natural_widths_.end(), 0);
    const int rows = static_cast<int>(std::max<std::size_t>(rows_in_view(), fewest_rows));
    const int height = 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
                       rows * verticalHeader()->defaultSectionSize() + horizontalScrollBar()->sizeHint().height();

    const QSize room = room_for_a_window(*this);
    return {std::min(width, room.width()), std::clamp(height, 300, std::max(300, room.height() * 6 / 10))};
}

void BrowseView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (on_highlight) on_highlight();
}

void BrowseView::keyPressEvent(QKeyEvent* event) {
    const bool is_enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (is_enter && on_activate && highlighted()) return on_activate();
    if (event->key() == Qt::Key_Space && on_toggle && highlighted()) return on_toggle();
    QTableView::keyPressEvent(event);
}

}  // namespace dezor
