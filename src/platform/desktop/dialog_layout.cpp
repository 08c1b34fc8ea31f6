/*
 * Builds the visible frame of a window and places controls in it. The Dialog constructor has
 * already given body_ and footer_ their layouts, which the add functions cast and extend, so the
 * order of calls is the order on screen. form_ carries state between calls: successive add_line()
 * calls share one form, and any add() ends it.
 */
#include <QProgressBar>

#include "platform/desktop/dialog.h"

namespace dezor {
namespace {

QLabel* label_as(const char* role, const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setProperty("role", role);
    return label;
}

// Both tests are needed, since a fixed width leaves the size policy alone: a line edit fixed at 80
// pixels still has an expanding policy, but 80 < 80 is false.
bool takes_spare_width(const QWidget* control) {
    const bool expands = (control->sizePolicy().expandingDirections() & Qt::Horizontal) != 0;
    return expands && control->minimumWidth() < control->maximumWidth();
}

}  // namespace

// The row is found by its controls, and the prompt is shown or hidden with them.
void FormLine::show(bool visible) const {
    form->setRowVisible(controls, visible);
}

void FormLine::enable(bool enabled) const {
    prompt->setEnabled(enabled);
    controls->setEnabled(enabled);
}

// The new row becomes the parent of the controls. small_button() relies on this: it passes its
// parent to accept_entries() to leave out the field beside it.
QWidget* side_by_side(const std::vector<QWidget*>& controls) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    layout->setSpacing(6);
    for (QWidget* control : controls) layout->addWidget(control);
    if (std::ranges::none_of(controls, takes_spare_width)) layout->addStretch();
    return row;
}

QWidget* stacked(const std::vector<QWidget*>& widgets) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    for (QWidget* widget : widgets) layout->addWidget(widget);
    return page;
}

QWidget* Dialog::banner() {
    const std::string user = glo.empresa.blank() ? glo.usuario.str() : fmt::format("{} · {}", glo.empresa, glo.usuario);
    title_->setTextFormat(Qt::PlainText);
    title_->setProperty("role", "title");

    auto* band = new QWidget;
    band->setProperty("role", "banner");
    band->setMinimumWidth(520);
    auto* layout = new QVBoxLayout(band);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(2);
    layout->addWidget(title_);
    layout->addWidget(label_as("subtitle", to_qt("DEZOR · " + user)));
    return band;
}

// Ends the current form, so that a later add_line() starts a new one below this widget.
void Dialog::add(QWidget* widget, bool grow) {
    form_ = nullptr;
    auto* body = static_cast<QVBoxLayout*>(body_->layout());
    body->addWidget(widget, grow ? 1 : 0);
    // The constructor aligns the body to the top, which would keep a growing widget from filling
    // the height.
    if (grow) body->setAlignment({});
}

void Dialog::add_notice(std::string_view text) {
    add(label_as("notice", words(text)));
}

QLabel* Dialog::heading(std::string_view text) {
    return label_as("heading", words(text));
}

FormLine Dialog::add_line(std::string_view prompt, const std::vector<QWidget*>& controls) {
    if (!form_) {
        auto* lines = new QWidget;
        add(lines);
        // Set only after add(), which clears form_.
        form_ = new QFormLayout(lines);
        form_->setContentsMargins({});
        form_->setHorizontalSpacing(12);
        form_->setVerticalSpacing(8);
        form_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    const FormLine line{form_, label_as("prompt", words(prompt)), side_by_side(controls)};
    form_->addRow(line.prompt, line.controls);
    return line;
}

// To be called once, as progress_ keeps its first layout. The bar lies outside body_ and footer_,
// so it is not greyed when yield() disables those.
void Dialog::add_progress(const std::vector<QWidget*>& texts) {
    auto* bar = new QProgressBar;
    bar->setObjectName("?GLO:TREG");
    watched_.push_back(bar);
    watch_steps_.emplace_back([this, bar] {
        // The bar keeps Qt's default range of 0 to 100 and ignores a value outside it: 120 leaves
        // it where it was.
        bar->setValue(static_cast<int>(glo.treg));
        bar->setTextVisible(glo.treg > 0);
    });

    auto* layout = new QVBoxLayout(progress_);
    layout->setContentsMargins(20, 0, 20, 14);
    layout->addWidget(bar);
    for (QWidget* text : texts) layout->addWidget(text);
}

QLabel* Dialog::add_status(std::string_view text) {
    QLabel* status = label_as("shown", words(text));
    // Index 0 is ahead of the stretch that pushes the buttons to the right; a second status would
    // land left of the first.
    static_cast<QHBoxLayout*>(footer_->layout())->insertWidget(0, status);
    return status;
}

QPushButton* Dialog::add_button(std::string_view name, std::string_view text, Handler pressed) {
    QPushButton* added = button(name, text, std::move(pressed));
    footer_->layout()->addWidget(added);
    return added;
}

QPushButton* Dialog::add_main_button(std::string_view name, std::string_view text, Handler pressed) {
    QPushButton* added = add_button(name, text, std::move(pressed));
    added->setProperty("role", "main");
    // ask() notes the default button as the one for Enter, so this has to be added before the
    // window is shown.
    added->setDefault(true);
    return added;
}

// Not made with button(), whose click first takes the entries and then runs a handler. reject()
// does nothing while a handler runs, so the window cannot close under it.
QPushButton* Dialog::add_close_button(std::string_view name, std::string_view text) {
    auto* added = new QPushButton(words(text));
    added->setObjectName(to_qt(name));
    // A click leaves the focus where it is, so that no half-typed value is questioned on the way out.
    added->setFocusPolicy(Qt::TabFocus);
    connect(added, &QPushButton::clicked, this, &Dialog::reject);
    footer_->layout()->addWidget(added);
    close_button_ = added;
    return added;
}

}  // namespace dezor
