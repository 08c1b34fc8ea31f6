#include "platform/desktop/lookups.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <utility>

#include "platform/dictionary/organisation.h"
#include "platform/dictionary/payrolls.h"
#include "platform/dictionary/settings.h"

namespace dezor {
namespace {

/// The arrow keys move through the list while the user goes on typing. A long list is searched when the typing
/// pauses; Enter takes the row that what was typed finds, so a search still waiting for the pause is made first, and
/// so is it when Tab takes the keyboard to the list or a button.
class SearchField : public QLineEdit {
public:
    SearchField(BrowseView* list, const FuzzyMatcher& matcher) : list_(list), matcher_(matcher) {
        setObjectName("search");
        setClearButtonEnabled(true);
        pause_.setSingleShot(true);
        pause_.setInterval(300);
        pause_.callOnTimeout([this] { search(); });
        const bool is_long = list->rows_in_view() > 5000;
        connect(this, &QLineEdit::textChanged, this, [this, is_long] { is_long ? pause_.start() : search(); });
    }

    void search_if_waiting() {
        if (!pause_.isActive()) return;
        pause_.stop();
        search();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) search_if_waiting();
        constexpr std::array moves{Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
        if (std::ranges::find(moves, event->key()) == moves.end()) return QLineEdit::keyPressEvent(event);
        QApplication::sendEvent(list_, event);
    }

    /// Not on a click: the row under the pointer is the one clicked, and must stay there.
    void focusOutEvent(QFocusEvent* event) override {
        if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) search_if_waiting();
        QLineEdit::focusOutEvent(event);
    }

private:
    void search() { list_->search(text().toStdString(), matcher_); }

    BrowseView* list_;
    FuzzyMatcher matcher_;
    QTimer pause_;
};

SearchField* searchable(Dialog& dialog, BrowseView* list) {
    const FuzzyMatcher* in_use = dialog.suite.services.matcher;
    auto* field = new SearchField(list, in_use ? *in_use : FuzzyMatcher());
    dialog.add_line("Buscar :", {field});
    dialog.add(list, true);
    return field;
}

}  // namespace

void add_searchable(Dialog& dialog, BrowseView* list) {
    searchable(dialog, list);
}

bool ask_for_row(Dialog& dialog, BrowseView* list) {
    SearchField* field = searchable(dialog, list);
    if (std::exchange(dialog.suite.global_request, Request::none) == Request::select) {
        list->on_activate = [&] {
            if (list->highlighted()) dialog.close_with(Response::completed);
        };
        // A click on the button, at once after typing, means the row that what was typed finds.
        dialog.add_main_button("?Select", "Seleccionar", [=] {
            field->search_if_waiting();
            list->on_activate();
        });
    }
    dialog.add_close_button("?Close", "Cerrar");
    return dialog.ask() == Response::completed;
}

void slcnom(Suite& suite) {
    pick_row<Nom>(suite, "Nóminas",
                  {{"Tipo", &Nom::tipo_nom}, {"Clase", &Nom::clase_nom}, {"Descripción", &Nom::descripcion}},
                  suite.db.all<Nom>());
}

void slccpr(Suite& suite) {
    const Sql periods("SELECT * FROM CPR WHERE TIPO_NOM = ? AND CLASE_NOM = ?", suite.glo.tipo_nom,
                      suite.glo.clase_nom);
    pick_row<Cpr>(suite, fmt::format("Periodos de la Nómina {} {}", suite.glo.tipo_nom, suite.glo.clase_nom),
                  {{"Año", &Cpr::ano},
                   {"Mes", &Cpr::mes},
                   {"Periodo", &Cpr::periodo},
                   {"Descripción", &Cpr::descripcion},
                   {"Inicial", &Cpr::f_ini},
                   {"Final", &Cpr::f_fin},
                   {"Estado", [](const Cpr& cpr) { return cpr.estado.blank() ? "Abierto" : "Cerrado"; }}},
                  suite.db.all<Cpr>(periods));
}

void slcenv(Suite& suite) {
    pick_row<Env>(suite, "Envíos",
                  {{"Envío", &Env::envio},
                   {"Descripción", &Env::descripcion},
                   {"Origen", [](const Env& env) { return env.automatico == "S" ? "Automático" : "Manual"; }}},
                  suite.db.all<Env>());
}

void brwtnm(Suite& suite) {
    pick_row<Tnm>(suite, "Tipos de Nómina", {{"Tipo", &Tnm::tipo_nom}, {"Descripción", &Tnm::descripcion}},
                  suite.db.all<Tnm>());
}

void slccpt(Suite& suite) {
    pick_row<Cpt>(suite, "Conceptos", {{"Concepto", &Cpt::concepto}, {"Descripción", &Cpt::descripcion}},
                  suite.db.all<Cpt>());
}

void brwplt(Suite& suite) {
    pick_row<Plt>(suite, "Políticas", {{"Política", &Plt::politica}, {"Descripción", &Plt::descripcion}},
                  suite.db.all<Plt>(Sql("SELECT * FROM PLT WHERE TIPOPLT = ?", suite.glo.tipoplt)));
}

void brwdts(Suite& suite) {
    pick_row<Dts>(suite, fmt::format("Códigos de {}", suite.glo.indice),
                  {{"Código", &Dts::codigo}, {"Descripción", &Dts::descripcion}},
                  suite.db.all<Dts>(Sql("SELECT * FROM DTS WHERE INDICE = ?", suite.glo.indice)));
}

}  // namespace dezor
