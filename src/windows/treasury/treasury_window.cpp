/*
 * Opens the window in which a clerk chooses a batch, by payroll or by dates, and generates,
 * consults or removes its commitments. Each refresh works out the batch from the fields, reads its
 * state from the database and enables the buttons to match. Generating, consulting and removing
 * all repeat that refresh before they act, so they work on the batch as it stands at the press.
 */
#include "windows/treasury/treasury_window.h"

#include <QMenu>
#include <QStyle>

#include "platform/desktop/lookup_fields.h"
#include "windows/treasury/commitments_window.h"
#include "windows/treasury/generation.h"
#include "windows/treasury/obligation.h"
#include "windows/treasury/removal.h"

namespace dezor {
namespace treasury {
namespace {

/// The description stays in sight.
void show_fields(const LookupLine& line, bool visible) {
    line.prompt->setVisible(visible);
    line.button->setVisible(visible);
    for (EntryField* field : line.fields) field->setVisible(visible);
}

class TreasuryWindow : public Window {
public:
    static constexpr std::string_view procedure = treasury_procedure;

    explicit TreasuryWindow(Suite& window_suite) : Window(window_suite, procedure, "Generacion a Tesoreria") {
        const Obligation& obligation = announced_obligation(glo.modulo);
        set_title(obligation.title);
        // The lambda keeps a reference to the obligation and runs after the constructor has
        // returned, so the object must outlive the window.
        add_line("Visulizar con ===>", {shown([&obligation] { return std::string(obligation.debug.key); })});
        add_selection();
        add_progress();
        add_actions();
    }

private:
    void add_selection() {
        add_line("Tipo de Generacion :",
                 {choice("?LOC:TIPOGEN", tipogen_, {{"Nomina", "Nomina"}, {"Fechas", "Fechas"}})});
        const FormLine from =
            add_line("Del :", {date_entry("?LOC:FDESDE", fdesde_), calendar_button("?Calendar", fdesde_)});
        const FormLine to =
            add_line("Al :", {date_entry("?LOC:FHASTA", fhasta_), calendar_button("?Calendar:2", fhasta_)});
        const LookupLine payroll = add_payroll_line(*this, "?CallLookup");
        const LookupLine period = add_period_line(*this, "Periodo :", "?CallLookup:2");
        // The line handles are captured by copy, since these locals are gone when a refresh runs.
        // Payroll fields and date fields exclude each other.
        on_refresh([=, this] {
            const bool by_payroll = selection().by_payroll;
            from.show(!by_payroll);
            to.show(!by_payroll);
            show_fields(payroll, by_payroll);
            show_fields(period, by_payroll);
        });
    }

    void add_actions() {
        generar_ = add_main_button("?Generar", "Generar", [this] {
            // A true answer also means that batch_ holds a value: without a batch, refresh_buttons
            // leaves all three buttons disabled.
            if (still_offers(generar_)) outcome = generate(suite, *batch_);
        });
        consultar_ = add_button("?Consultar", "Consultar", [this] {
            suite.global_request = Request::none;
            if (still_offers(consultar_)) slcfct(suite, "P", batch_->idafiliado, "");
        });
        // The menu is built once, here, while extraer_ is read through this at the press, when it
        // is already set.
        extraer_ = add_button("?Extraer", "Extraer", [this, menu = removal_menu()] {
            menu->popup(extraer_->mapToGlobal(extraer_->rect().bottomLeft()));
        });
        add_close_button("?Cancel", "Salir");
        on_refresh([this] { refresh_buttons(); });
    }

    QMenu* removal_menu() {
        auto* menu = new QMenu(this);
        const auto add_entry = [&](const char* text, const char* icon_file, const Handler& chosen) {
            const bool installed = std::filesystem::exists(icon_file);
            const QIcon icon = installed ? QIcon(icon_file) : style()->standardIcon(QStyle::SP_TrashIcon);
            // The handler is copied into the action, because the argument it came from is gone
            // once add_entry returns.
            menu->addAction(icon, text, this, [=, this] { handle(chosen); });
        };
        add_entry("Un Compromiso", "Borrar.ico", {});
        menu->addSeparator();
        add_entry("Todos los Compromisos", "Borrar 1.ico", [this] {
            // The popup does not block, so the batch is checked again when the entry is chosen,
            // not when the menu opens.
            if (still_offers(extraer_)) outcome = remove_unpaid(suite, *batch_);
        });
        return menu;
    }

    /// Another user, or the last thing typed, may have changed what can be done since the button was offered.
    bool still_offers(const QPushButton* action) {
        refresh_buttons();
        return action->isEnabled();
    }

    Selection selection() const { return {tipogen_.is("Nomina"), fdesde_, fhasta_}; }

    void refresh_buttons() {
        // Disabled before anything is read, so that a missing batch or a failed query leaves no
        // button enabled from the previous selection.
        for (QPushButton* action : {generar_, consultar_, extraer_}) action->setEnabled(false);
        glo.treg = 0;
        batch_ = batch_of(suite, selection());
        if (!batch_) return;

        const BatchState state = state_of(suite.db, *batch_);
        // An empty batch offers only Generar, and a generated one only Consultar and Extraer. A
        // batch in a state other than these two offers all three.
        generar_->setEnabled(state != BatchState::generated);
        consultar_->setEnabled(state != BatchState::empty);
        extraer_->setEnabled(state != BatchState::empty);
    }

    Text<10> tipogen_ = "Fechas";
    Date fdesde_;
    Date fhasta_;
    std::optional<Batch> batch_;
    // These stay null until add_actions sets them, and refresh_buttons uses them unchecked: no
    // refresh may run before that.
    QPushButton* generar_ = nullptr;
    QPushButton* consultar_ = nullptr;
    QPushButton* extraer_ = nullptr;
};

}  // namespace
}  // namespace treasury

Outcome winfct(Suite& suite) {
    return open_window<treasury::TreasuryWindow>(suite);
}

}  // namespace dezor
