/*
 * Shows a report on the screen a page at a time and prints it from there. The buttons, their keys
 * and the typed number all go through turn_to(), which changes only the page number; the refresh
 * handler then hands that page to the Sheet at the chosen zoom. The Sheet keeps the page, so that
 * it can paint itself again at any time.
 */
#include "platform/desktop/report/preview.h"

#include <QScrollArea>
#include <QShortcut>

#include "platform/desktop/dialog.h"
#include "platform/desktop/report/painting.h"
#include "platform/desktop/report/printing.h"

namespace dezor {
namespace {

class Sheet : public QWidget {
public:
    void show_page(Page page, const Paper& paper, int pixels_wide) {
        page_ = std::move(page);
        // The height follows from the paper: 1100 pixels wide and landscape gives 850. The
        // update() is needed because a page of the same size as the last changes no geometry, and
        // so would not be painted.
        setFixedSize(pixels_wide, pixels_wide * paper.height() / page_width);
        update();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        paint_page(painter, page_, width());
    }

private:
    Page page_;
};

class Preview : public Dialog {
public:
    Preview(Suite& dialog_suite, const Report& report) : Dialog(dialog_suite, report.title), report_(report) {
        const std::vector<Choice> zooms{{"75 %", "75"}, {"100 %", "100"}, {"150 %", "150"}, {"200 %", "200"}};
        // The first and last buttons move by the whole page count and leave the rest to the limits
        // in turn_to(): from page 3 of 5, going back 5 gives -2, which becomes 1.
        add(side_by_side(
            {turning_button("?First", "|<", Qt::Key_Home, -report.page_count()),
             turning_button("?Previous", "<", Qt::Key_PageUp, -1), turning_button("?Next", ">", Qt::Key_PageDown, 1),
             turning_button("?Last", ">|", Qt::Key_End, report.page_count()),
             entry("?Page", typed_page_, "Ir a la página", [this] { turn_to(truncated(to_number(typed_page_))); }),
             shown([this] { return fmt::format("de {}      ", report_.page_count()); }),
             choice("?Zoom", zoom_, zooms)}));
        add(desk(), true);
        on_refresh([this] { show_page(); });

        add_main_button("?Print", "Imprimir", [this] {
            // When printing is cancelled or stopped, print() returns false and the preview stays
            // open.
            if (print(suite.qrt, report_)) close_with(Response::completed);
        });
        add_close_button("?Cancel", "Salir");
        // The window opens maximised; this is the size it takes when the user restores it.
        resize(QSize(1200, 800).boundedTo(room_for_a_window(*this)));
        setWindowState(Qt::WindowMaximized);
    }

private:
    QPushButton* turning_button(std::string_view name, std::string_view text, Qt::Key key, int pages) {
        QPushButton* made = button(name, text, [=, this] { turn_to(number_ + pages); });
        // The key clicks the button instead of turning the page itself, so it does nothing while
        // the button is disabled.
        new QShortcut(key, this, made, &QPushButton::click);
        on_refresh([=, this] { made->setEnabled(pages < 0 ? number_ > 1 : number_ < report_.page_count()); });
        return made;
    }

    QWidget* desk() {
        auto* area = new QScrollArea;
        area->setBackgroundRole(QPalette::Dark);
        area->setAlignment(Qt::AlignHCenter);
        // The scroll area takes ownership of the sheet and deletes it.
        area->setWidget(sheet_);
        return area;
    }

    void turn_to(Whole number) {
        // The limits make sense only with at least one page, which deliver() sees to before it
        // opens the preview. The number is written back, so a typed 99 in a report of 5 pages
        // becomes 5.
        number_ = static_cast<int>(std::clamp<Whole>(number, 1, report_.page_count()));
        typed_page_ = std::to_string(number_);
    }

    /// At 100 % the sheet has its size on paper, which leaves the window room for the whole width.
    void show_page() {
        const double inches_wide = 1.0 * page_width / report_.paper.units_per_inch();
        // Landscape is 11 inches wide, so at 96 dots an inch and 150 % the sheet gets 1584 pixels.
        const double pixels_wide = inches_wide * logicalDpiX() * to_number(zoom_) / 100;
        sheet_->show_page(report_.page(number_), report_.paper, static_cast<int>(pixels_wide));
    }

    // Held by reference: the report must outlive the dialog.
    const Report& report_;
    Sheet* sheet_ = new Sheet;
    int number_ = 1;
    Text<6> typed_page_ = "1";
    Text<3> zoom_ = "100";
};

}  // namespace

void preview(Suite& suite, const Report& report) {
    Preview(suite, report).ask();
}

}  // namespace dezor
