#include <memory>

#include "platform/desktop/dialog.h"

namespace dezor {
namespace {

template <class Control>
Control* named(Control* control, std::string_view name) {
    control->setObjectName(to_qt(name));
    return control;
}

QLabel* plain_label() {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setProperty("role", "shown");
    return label;
}

Date typed_date(std::string text) {
    std::ranges::replace_if(
        text, [](char c) { return c == '.' || c == '-'; }, '/');
    const std::vector<std::string_view> parts = split(text, '/');
    if (parts.size() != 3) return {};
    const auto part = [&](std::size_t at) { return truncated(to_number(parts[at])); };
    return Date::checked(part(2), part(1), part(0)).value_or(Date());
}

}  // namespace

EntryField* Dialog::bound_entry(std::string_view name, int length, std::string_view tip, Reader read, Writer write,
                                Handler accepted) {
    auto* field = named(new EntryField(length), name);
    field->setToolTip(words(tip));
    field->on_accepted = [this, accepted = std::move(accepted)] { handle(accepted); };
    connect(field, &QLineEdit::textEdited, this,
            [write = std::move(write)](const QString& text) { write(text.toStdString()); });
    on_refresh([field, read = std::move(read)] {
        if (const QString text = to_qt(read()); text != field->text()) field->setText(text);
    });
    return field;
}

EntryField* Dialog::date_entry(std::string_view name, Date& variable, Handler accepted) {
    constexpr std::string_view form = "dd/mm/aaaa";
    // What was typed stays in the field while it names no day, so that the user corrects it rather than types it all
    // again; a day that the calendar or a later value sets replaces it.
    auto no_day = std::make_shared<std::string>();
    const auto take = [&variable, no_day](const std::string& typed) {
        variable = typed_date(typed);
        *no_day = variable.is_set() ? "" : typed;
    };
    const auto read = [&variable, no_day] {
        if (!variable.is_set()) return *no_day;
        no_day->clear();
        return slashed(variable);
    };
    EntryField* field = bound_entry(name, form.size(), form, read, take, {});
    field->setPlaceholderText(words(form));
    // A day that no calendar has is not dropped in silence: the user is sent back to correct it.
    field->on_accepted = [this, field, &variable, accepted = std::move(accepted)] {
        handle([&] {
            const std::string typed = field->text().trimmed().toStdString();
            if (variable.is_set() || typed.empty()) {
                if (accepted) accepted();
                return;
            }
            suite.say({"Fecha no valida " + typed, "Revise", Icon::exclamation});
            field->insist();
        });
    };
    return field;
}

QComboBox* Dialog::bound_choice(std::string_view name, const std::vector<Choice>& items, Reader read, Writer write,
                                Handler chosen) {
    auto* list = named(new QComboBox, name);
    list->setMinimumWidth(190);
    for (const Choice& item : items) list->addItem(words(item.text), to_qt(item.code));
    connect(list, &QComboBox::activated, this, [=, this, write = std::move(write)] {
        write(list->currentData().toString().toStdString());
        handle(chosen);
    });
    on_refresh([list, read = std::move(read)] { list->setCurrentIndex(list->findData(to_qt(read()))); });
    return list;
}

QCheckBox* Dialog::check_box(std::string_view name, std::string_view text, bool& variable, Handler toggled) {
    auto* box = named(new QCheckBox(words(text)), name);
    connect(box, &QCheckBox::clicked, this, [this, &variable, toggled = std::move(toggled)](bool checked) {
        variable = checked;
        handle(toggled);
    });
    on_refresh([box, &variable] { box->setChecked(variable); });
    return box;
}

QPushButton* Dialog::button(std::string_view name, std::string_view text, Handler pressed) {
    auto* made = named(new QPushButton(words(text)), name);
    // What was typed last is taken first, and may leave the button nothing to do: a search that finds nothing leaves
    // no row to select.
    connect(made, &QPushButton::clicked, this, [this, made, pressed = std::move(pressed)] {
        if (accept_entries() && in_use(made)) handle(pressed);
    });
    return made;
}

QPushButton* Dialog::small_button(std::string_view name, Handler pressed) {
    auto* made = named(new QPushButton("..."), name);
    made->setProperty("role", "small");
    // A click leaves the focus in the field, whose half-typed value would open the lookup a second time. What was
    // typed on the other lines is taken first: the periods offered are those of the payroll as typed.
    made->setFocusPolicy(Qt::TabFocus);
    connect(made, &QPushButton::clicked, this, [this, made, pressed = std::move(pressed)] {
        if (accept_entries(made->parentWidget()) && in_use(made)) handle(pressed);
    });
    return made;
}

QPushButton* Dialog::calendar_button(std::string_view name, Date& variable, Handler picked) {
    return small_button(name, [this, &variable, picked = std::move(picked)] {
        variable = suite.prompts.o_calendar(variable);
        if (picked) picked();
    });
}

QLabel* Dialog::shown(std::function<std::string()> text) {
    QLabel* label = plain_label();
    on_refresh([label, text = std::move(text)] { label->setText(to_qt(text())); });
    return label;
}

QLabel* Dialog::shown(std::function<std::string()> text, int characters) {
    QLabel* label = shown(std::move(text));
    label->setFixedWidth(label->fontMetrics().averageCharWidth() * characters);
    return label;
}

QLabel* Dialog::watched(std::function<std::string()> text) {
    QLabel* label = plain_label();
    watched_.push_back(label);
    watch_steps_.emplace_back([label, text = std::move(text)] { label->setText(to_qt(text())); });
    return label;
}

}  // namespace dezor
