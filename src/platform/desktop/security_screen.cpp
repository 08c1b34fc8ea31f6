/*
 * Edits, in one dialog, a group's rules for a window's controls and fields, and the rights of the
 * users listed for its procedure. The control and field lists belong to the group typed at the top
 * and are filled by load_rules(); the user list depends only on the procedure. The buttons that
 * change a highlighted row are made by editing_button(), which picks the as_stored(), store() and
 * read_again() overloads by the row's type. A new kind of row therefore needs the first two, and a
 * read_again() of its own unless load_rules() reloads it.
 */
#include "platform/desktop/security_screen.h"

#include <QTabWidget>

#include "platform/desktop/browse.h"
#include "platform/desktop/dialog.h"
#include "platform/framework/rights.h"
#include "platform/framework/rules.h"
#include "platform/suite/action.h"

namespace dezor {
namespace {

/// A column of a row that is 1 or 0, shown as a mark and changed by a button of its name.
template <class Row>
struct Flag {
    // Serves both as the column's heading and as the text of its button.
    std::string_view name;
    Whole Row::*column;
};

const std::vector<Flag<Qrtder>> rights{{"Adicionar", &Qrtder::a_adi},
                                       {"Modificar", &Qrtder::a_mod},
                                       {"Borrar", &Qrtder::a_bor},
                                       {"Ver", &Qrtder::a_veronly}};

const std::vector<Flag<Qrtcmp>> field_rules{{"Oculto", &Qrtcmp::oculto},
                                            {"Inhabilitado", &Qrtcmp::inhabilitado},
                                            {"Opcional", &Qrtcmp::opcional},
                                            {"Requerido", &Qrtcmp::requerido},
                                            {"Fijo al cambiar", &Qrtcmp::fijo}};

// Gives the text of the rule column and, in the order of the enum, one button for each rule. A
// rule without an entry here would make the column's at() throw.
const std::map<ControlRule, std::string> control_rules{{ControlRule::none, "Libre"},
                                                       {ControlRule::hidden, "Ocultar"},
                                                       {ControlRule::disabled, "Inhabilitar"},
                                                       {ControlRule::fixed, "Inhabilitar al cambiar"}};

// A row made for the list: it carries no group, so store() adds the one in group_.
struct RuledControl {
    std::string name;
    ControlRule rule;
};

/// Every change is stored at once, and holds from the window's next opening.
class SecurityScreen : public Dialog {
public:
    // The pages have to be built before the lists are filled, since they create the Browse objects
    // that set_rows() and load_rules() use. Without fields there is no such tab and fields_ stays
    // null.
    SecurityScreen(Suite& dialog_suite, const Securable& window)
        : Dialog(dialog_suite, "Seguridad de " + window.procedure), window_(window) {
        add_notice(
            "Sin usuarios en la lista, cualquiera puede entrar. Los cambios rigen al abrir de nuevo la ventana.");
        add_line("Reglas del grupo :", {entry("group", group_, "Grupo de usuarios", [this] { load_rules(); })});
        auto* tabs = new QTabWidget;
        tabs->setObjectName("tabs");
        tabs->addTab(controls_page(), "Controles");
        if (!window.fields.empty()) tabs->addTab(fields_page(), "Campos");
        tabs->addTab(users_page(), "Usuarios");
        add(tabs, true);
        add_close_button("?Close", "Cerrar");
        users_->set_rows(users_of(suite, window.procedure));
        load_rules();
    }

private:
    QWidget* controls_page() {
        controls_ = new Browse<RuledControl>(
            {{"Control", &RuledControl::name},
             {"Regla", [](const RuledControl& control) { return control_rules.at(control.rule); }}});
        controls_->setObjectName("controls");
        std::vector<QWidget*> buttons;
        for (const auto& named : control_rules) {
            // The rule is captured by value for each button. The shown row is not needed, because
            // the press sets a fixed rule instead of toggling one.
            const auto set = [rule = named.first](RuledControl& control, const RuledControl&) { control.rule = rule; };
            buttons.push_back(editing_button<RuledControl>(named.second, controls_, set));
        }
        return stacked({controls_, side_by_side(buttons)});
    }

    QWidget* fields_page() {
        fields_ = flagged_list<Qrtcmp>("fields", {{"Campo", &Qrtcmp::campo}, {"Rótulo", &Qrtcmp::rotulo}}, field_rules);
        // prompt_ is read when the button is pressed, not when the page is built, so it holds what
        // was typed by then.
        const auto rename = [this](Qrtcmp& rule, const Qrtcmp&) { rule.rotulo = prompt_; };
        return stacked({fields_, flag_buttons(fields_, field_rules),
                        side_by_side({entry("prompt", prompt_), editing_button<Qrtcmp>("Rotular", fields_, rename)})});
    }

    QWidget* users_page() {
        users_ = flagged_list<Qrtder>("users", {{"Usuario", &Qrtder::usuario}}, rights);
        return stacked({users_, flag_buttons(users_, rights),
                        side_by_side({entry("user", user_), button("", "Agregar usuario", [this] { add_user(); }),
                                      button("", "Quitar usuario", [this] { remove_user(); })})});
    }

    // Adds to the given columns one for each flag, which shows "Sí" for any value but 0 and
    // nothing for 0.
    template <class Row>
    static Browse<Row>* flagged_list(const char* name, std::vector<BrowseColumn<Row>> columns,
                                     const std::vector<Flag<Row>>& flags) {
        for (const Flag<Row>& flag : flags) {
            columns.push_back(
                {std::string(flag.name), [flag](const Row& row) { return row.*flag.column ? "Sí" : ""; }});
        }
        auto* list = new Browse<Row>(columns);
        list->setObjectName(name);
        return list;
    }

    template <class Row>
    QWidget* flag_buttons(Browse<Row>* list, const std::vector<Flag<Row>>& flags) {
        std::vector<QWidget*> buttons;
        for (const Flag<Row>& flag : flags) {
            // The new value is the opposite of the one shown, not of the one stored. If the list
            // shows 0 and another workstation has already stored 1, the press still stores 1, as
            // the user meant, instead of turning it back to 0.
            const auto toggle = [flag](Row& row, const Row& shown) { row.*flag.column = shown.*flag.column == 0; };
            buttons.push_back(editing_button<Row>(flag.name, list, toggle));
        }
        return side_by_side(buttons);
    }

    /// A button that changes what it names of the highlighted row, and stores it. `edit` is given the row as stored
    /// now, since another workstation may have changed the rest of it since it was shown, and the row as shown.
    template <class Row>
    QPushButton* editing_button(std::string_view text, Browse<Row>* list,
                                const std::function<void(Row&, const Row& shown)>& edit) {
        // The capture copies `edit` and the list's pointer, since the button is pressed long after
        // this method has returned.
        return button("", text, [=, this] {
            if (!list->current()) return;
            // A copy, so that `edit` can compare with what the user saw whatever happens to the
            // list meanwhile.
            const Row shown = *list->current();
            Row row = shown;
            // Reading again, editing and storing share one action, and a Failure from as_stored()
            // is thrown inside it, before anything is written.
            const bool done = stored([&] {
                row = as_stored(shown);
                edit(row, shown);
                store(row);
            });
            if (done) {
                *list->current() = row;
            } else {
                // The row shown may no longer match what is stored, or may be gone, so the whole
                // list is loaded anew.
                read_again(list);
            }
            // The row was replaced in place, without set_rows(), so the view has to be told to
            // repaint.
            list->viewport()->update();
        });
    }

    // True only when the action ends as done. Adding and removing a user ignore the answer,
    // because they read the list again either way.
    bool stored(const Handler& write) {
        return Action::perform(suite, "security", [&](Action& /*action*/) { write(); }) == Outcome::done;
    }

    /// A control has one rule for each group, which the press replaces whole.
    RuledControl as_stored(const RuledControl& shown) const { return shown; }
    // The key comes from the row shown, its group included, and not from group_.
    Qrtcmp as_stored(const Qrtcmp& shown) { return leersfc(suite, shown.archivo, shown.campo, shown.grupo); }
    Qrtder as_stored(const Qrtder& shown) {
        // A user removed meanwhile is reported rather than stored again, which would give back the
        // rights that were taken away.
        const std::optional<Qrtder> user = suite.db.find<Qrtder>(shown.aplicacion, shown.procedimiento, shown.usuario);
        if (!user) throw Failure(fmt::format("Otro usuario acaba de quitar a {} de la lista", shown.usuario));
        return *user;
    }

    // For the user list this overload is preferred to the template below, which reloads the lists
    // that depend on the group.
    void read_again(Browse<Qrtder>*) { users_->set_rows(users_of(suite, window_.procedure)); }
    template <class Row>
    void read_again(Browse<Row>*) {
        load_rules();
    }

    void store(const RuledControl& control) {
        store_control_rule(suite, window_.procedure, control.name, group_, control.rule);
    }
    void store(const Qrtcmp& rule) { store_field_rule(suite, rule); }
    // Names the four rights, which are all that the buttons of this list change.
    void store(const Qrtder& user) { suite.db.update(user, user.a_adi, user.a_mod, user.a_bor, user.a_veronly); }

    void add_user() {
        // A blank name, or one that is already in the list, adds nothing.
        if (user_.blank() || std::ranges::count(users_->rows(), user_, &Qrtder::usuario) > 0) return;
        // A new user starts with all four flags at 1, and the buttons then take away what he
        // should not have.
        stored([&] { suite.db.insert(Qrtder{suite.qrt.aplicacion, window_.procedure, user_, 1, 1, 1, 1}); });
        users_->set_rows(users_of(suite, window_.procedure));
        users_->go_to([&](const Qrtder& user) { return user.usuario == user_; });
    }

    void remove_user() {
        // `user` points at the list's own row, so the removal has to come before set_rows()
        // replaces the rows. With no row highlighted nothing is removed.
        if (const Qrtder* user = users_->current()) stored([&] { suite.db.remove(*user); });
        users_->set_rows(users_of(suite, window_.procedure));
        // Else the second click of a double click removes the first user of the list, who may be the one removing.
        users_->highlight_none();
    }

    /// A group typed and left for a button or a row keeps the control or field highlighted: the rule pressed next is
    /// for that one.
    void load_rules() {
        std::vector<RuledControl> controls;
        for (const std::string& name : window_.controls) {
            controls.push_back({name, leerscc(suite, window_.procedure, name, group_)});
        }
        // The name is copied before set_rows() replaces the rows. It finds the same control
        // afterwards, because another group changes the rules and not the names.
        const std::string control = controls_->current() ? controls_->current()->name : "";
        controls_->set_rows(controls);
        controls_->go_to([&](const RuledControl& row) { return row.name == control; });

        // The window has no fields, so the tab and its list were not made.
        if (!fields_) return;
        std::vector<Qrtcmp> fields;
        for (const std::string& name : window_.fields) fields.push_back(leersfc(suite, window_.table, name, group_));
        const Text<41> field = fields_->current() ? fields_->current()->campo : Text<41>();
        fields_->set_rows(fields);
        fields_->go_to([&](const Qrtcmp& row) { return row.campo == field; });
    }

    const Securable& window_;
    // The dialog opens on the group and the name of the user who is running it; the group is
    // already set when the constructor loads the rules.
    Text<4> group_ = suite.qrt.grupo;
    Text<30> user_ = suite.qrt.usuario;
    Text<20> prompt_;
    Browse<RuledControl>* controls_ = nullptr;
    Browse<Qrtcmp>* fields_ = nullptr;
    Browse<Qrtder>* users_ = nullptr;
};

}  // namespace

// Returns once the dialog is closed. The screen keeps only a reference to `window`, so a temporary
// made in the call lasts long enough.
void qrt045(Suite& suite, const Securable& window) {
    SecurityScreen(suite, window).ask();
}

}  // namespace dezor
