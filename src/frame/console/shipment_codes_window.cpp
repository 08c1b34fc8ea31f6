#include <QFocusEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QTimer>

#include "frame/console/console_window.h"
#include "frame/console/shipment_codes.h"
#include "platform/desktop/lookup_fields.h"
#include "platform/framework/rules.h"

namespace dezor {
namespace {

/// Lines that scroll where the screen cannot hold them all, and otherwise take no more room than they need: the
/// room for a scroll bar would make a form of one line taller.
class ScrolledLines : public QScrollArea {
public:
    explicit ScrolledLines(QWidget* lines, int line_height) : line_height_(line_height) {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        setWidget(lines);
    }

    QSize minimumSizeHint() const override { return {QScrollArea::minimumSizeHint().width(), line_height_}; }

private:
    int line_height_;
};

class ShipmentCodesWindow : public Window {
public:
    static constexpr std::string_view procedure = "ztgen:EnvioModulo";

    explicit ShipmentCodesWindow(Suite& window_suite)
        : Window(window_suite, procedure, "Definición de Envios por Modulo") {
        if (request != Request::view) request = before_ ? Request::change : Request::insert;
        const bool may_save = request != Request::view && (before_ ? suite.qrt.a_mod : suite.qrt.a_adi);
        form_table = "VSY";

        add(heading("Definición de Envíos"));
        for (const SourceCode& source : source_codes()) add_field(source);
        scroll_the_lines();
        status_ = add_status(mode());
        ok_ = add_main_button("?OK", "&Aceptar", [this] { save(); });
        ok_->setEnabled(may_save);
        add_close_button("?Cancel", "&Cancelar");
        add_button("?Help", "Ay&uda", [this] { show_help(); });
    }

private:
    struct Field {
        const SourceCode& source;
        EntryField* entry = nullptr;
        QPushButton* button = nullptr;
        FormLine line{};
        bool in_sight = false;
    };

    std::string_view mode() const {
        if (request == Request::view) return "View Record";
        return before_ ? "Cambiando Variables del Sistema" : "Insertando Variables del Sistema";
    }

    void add_field(const SourceCode& source) {
        Text<2>& code = vsy_.*source.code;
        Field& field = fields_.emplace_back(Field{.source = source, .in_sight = code == glo.envio});
        field.entry = entry(source.use_name(), code, source.hint, [this, &field] { validar_envio(field); });
        field.button =
            small_button(fmt::format("?CallLookup:{}", fields_.size()), [this, &field] { buscar_envio(field); });
        if (source.check == CodeCheck::lenient_on_focus) field.button->installEventFilter(this);

        const auto describe = [this, &code] { return suite.db.find<Env>(code).value_or(Env{}).descripcion.str(); };
        field.line = add_line(source.prompt, {field.entry, field.button, shown(describe)});
        field.line.show(field.in_sight);
        field.line.enable(request != Request::view);
        form_fields.push_back(source.use_name());
    }

    /// On an empty table, or where many sources share a kind, more lines are shown than a screen holds: they scroll,
    /// so that the buttons stay in sight.
    void scroll_the_lines() {
        QWidget* lines = fields_.front().line.form->parentWidget();
        lines->parentWidget()->layout()->removeWidget(lines);
        add(new ScrolledLines(lines, fields_.front().entry->sizeHint().height()), true);
    }

    bool opening() override {
        const Qrtarc guard = leersfl(suite, form_table);
        if (guard.negado != 0) return false;
        if (guard.por_campo == 0) return true;

        const Text<4> group = guard.sin_grupo != 0 ? Text<4>() : suite.qrt.grupo;
        for (Field& field : fields_) apply(leersfc(suite, form_table, field.source.use_name(), group), field);
        return true;
    }

    /// What a rule denies the field it denies its lookup too.
    void apply(const Qrtcmp& rule, Field& field) const {
        if (!rule.rotulo.blank()) field.line.prompt->setText(to_qt(rule.rotulo));
        if (rule.fijo != 0 && request == Request::change) field.line.enable(false);
        if (rule.oculto != 0) {
            field.line.show(false);
        } else if (rule.inhabilitado != 0) {
            field.line.enable(false);
        } else {
            field.entry->required = rule.opcional == 0 && rule.requerido != 0;
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            auto* button = qobject_cast<QPushButton*>(watched);
            if (button && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
                // A key typed straight after the Tab comes before the click. A lookup opened after the form closed
                // would stand alone, and its pick would still become the shipment kind.
                // Of Tabs typed ahead over several such buttons, only the one where the focus rests opens its lookup.
                coming_lookup_ = button;
                QTimer::singleShot(0, button, [this, button] {
                    if (coming_lookup_ != button) return;
                    coming_lookup_ = nullptr;
                    if (button->isVisible()) button->click();
                });
            }
        }
        return Window::eventFilter(watched, event);
    }

    /// An Escape typed straight after the Tab onto a button whose lookup opens on the focus is meant for that lookup:
    /// it closed the form instead, with every code typed in it.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Escape || !coming_lookup_) return Window::keyPressEvent(event);
        coming_lookup_ = nullptr;
        event->accept();
    }

    /// Whether the user picked a shipment kind.
    bool buscar_envio(const Field& field) {
        Text<2>& code = vsy_.*field.source.code;
        // The lookup starts at the code's row, which stays whole in the buffer when nothing is picked: the windows
        // opened after the form read the kind's policy there.
        Env& env = suite.buffers.of<Env>() = suite.db.find<Env>(code).value_or(Env{.envio = code});
        if (field.source.check == CodeCheck::strict) {
            if (!look_up(slcenv)) return false;
        } else {
            if (!ask_lookup(suite, slcenv, Request::select)) return false;
            glo.envio = env.envio;
        }
        code = env.envio;
        return true;
    }

    /// False when the user is sent back to the field.
    bool validar_envio(const Field& field) {
        const Text<2>& code = vsy_.*field.source.code;
        const bool is_valid = code.blank() ? !field.entry->required : suite.db.find<Env>(code).has_value();
        if (is_valid || buscar_envio(field) || field.source.check != CodeCheck::strict) return true;
        field.entry->insist();
        return false;
    }

    bool may_be_saved(const Field& field) {
        if (!field.entry->isVisible() || !field.entry->isEnabled()) return true;
        if (field.entry->required && (vsy_.*field.source.code).blank()) {
            field.entry->insist();
            return false;
        }
        return field.source.check != CodeCheck::strict || validar_envio(field);
    }

    void save() {
        if (!std::ranges::all_of(fields_, [this](const Field& field) { return may_be_saved(field); })) return;
        outcome = save_source_codes(suite, before_, vsy_);
        if (outcome == Outcome::done) return close_with(Response::completed);
        // What another user stored meanwhile is shown, beside what was typed, and a second press saves knowingly.
        stand_on_the_stored_row(suite.db, before_, vsy_);
        if (before_ && request == Request::insert) {
            request = Request::change;
            status_->setText(to_qt(mode()));
            ok_->setEnabled(suite.qrt.a_mod);
        }
    }

    std::optional<Vsy> before_ = suite.db.first<Vsy>();
    Vsy vsy_ = before_.value_or(Vsy{});
    std::deque<Field> fields_;
    QLabel* status_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPointer<QPushButton> coming_lookup_;  ///< whose lookup is about to open, as its button has taken the focus
};

}  // namespace

Outcome ztgen_enviomodulo(Suite& suite) {
    return open_window<ShipmentCodesWindow>(suite);
}

}  // namespace dezor
