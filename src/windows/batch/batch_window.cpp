#include <QKeyEvent>

#include "platform/desktop/browse.h"
#include "platform/desktop/window.h"
#include "windows/batch/batch.h"
#include "windows/batch/batch_windows.h"

namespace dezor {
namespace {

Cell description_cell(const Text<30>& description) {
    Cell cell(description);
    cell.alarming = description == status_not_generated;
    return cell;
}

Browse<Qcn>* payroll_list() {
    auto* list = new Browse<Qcn>({{"Nómina\nTipo", &Qcn::tipo_nom},
                                  {"\nClase", &Qcn::clase_nom},
                                  {"Periodo\nAño", &Qcn::ano},
                                  {"\nMes", &Qcn::mes},
                                  {"\nPeriodo", &Qcn::periodo},
                                  {"\nEstado", [](const Qcn& run) { return truncated(to_number(run.estado)); }},
                                  {"\nDescripción", [](const Qcn& run) { return description_cell(run.descripcion); }},
                                  {"\ninicial", &Qcn::f_ini},
                                  {"\nFinal", &Qcn::f_fin}});
    list->setObjectName("payrolls");
    return list;
}

Browse<Qenvio>* shipment_list() {
    auto* list =
        new Browse<Qenvio>({{"Procesar", [](const Qenvio& kind) { return kind.proceso ? "✓" : ""; }},
                            {"Envio", &Qenvio::envio},
                            {"Descripcion", [](const Qenvio& kind) { return description_cell(kind.descripcion); }}});
    list->setObjectName("shipments");
    list->setToolTip("Doble clic, Intro o Espacio marca y desmarca un envío");
    return list;
}

class BatchWindow : public Window {
public:
    static constexpr std::string_view procedure = "Dezor:GenEnviosNom";

    explicit BatchWindow(Suite& window_suite)
        : Window(window_suite, procedure, "Generacion Global de Envios Por Nomina") {
        add(payroll_sheet(), true);
        add(shipment_sheet(), true);
        resize(1020, 700);
        // Ending at a stop prompt closes every window, this one too, which nothing else closes while the batch runs:
        // the batch ends there, and opens no further console.
        QPushButton* generate = add_main_button("?Button3", "Generar", [this] {
            run_batch(
                suite, shipments_->rows(), vacations_, [this] { list_payrolls(); }, [this] { return isHidden(); });
        });
        add_close_button("?Close", "Salir");
        payrolls_->installEventFilter(this);
        on_refresh([this, generate] {
            generate->setVisible(!glo.qcn.empty() && !shipments_->rows().empty());
            shipments_->viewport()->update();
        });
    }

private:
    /// A row of the payroll list is picked for "Borrar Nómina": Enter on it is the clerk's, and must not reach
    /// "Generar", which opens a console for every pair.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == payrolls_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
        }
        return Window::eventFilter(watched, event);
    }

    bool opening() override {
        glo.qcn.clear();
        vacations_ = vacation_shipment(suite.db);
        shipments_->set_rows(automatic_shipments(suite.db));
        return true;
    }

    QWidget* payroll_sheet() {
        return stacked(
            {heading("Procesos"), payrolls_,
             side_by_side({button("?Button7", "Registro Global", [this] { select_with(dezor_gencpr); }),
                           button("?Button2", "Registrar Nóminas", [this] { select_with(dezor_slcnominas); }),
                           button("?Button4", "Borrar Nómina", [this] { remove_payroll(); })})});
    }

    QWidget* shipment_sheet() {
        shipments_->on_activate = [this] {
            handle([this] {
                if (Qenvio* kind = shipments_->current()) kind->proceso = !kind->proceso;
            });
        };
        shipments_->on_toggle = shipments_->on_activate;
        const auto unmark = [this] {
            for (Qenvio& kind : shipments_->rows()) kind.proceso = false;
        };
        const auto invert = [this] {
            for (Qenvio& kind : shipments_->rows()) kind.proceso = !kind.proceso;
        };
        return stacked(
            {heading("Envios"), shipments_,
             side_by_side({button("?Button5", "DesMarcar", unmark), button("?Button6", "Invertir", invert)})});
    }

    void select_with(Outcome (*selection_window)(Suite&)) {
        selection_window(suite);
        list_payrolls();
    }

    void remove_payroll() {
        if (const auto row = payrolls_->highlighted())
            glo.qcn.erase(glo.qcn.begin() + static_cast<std::ptrdiff_t>(*row));
        // The second click of a double click finds no row picked: the next removal waits for the clerk to choose one.
        list_payrolls();
    }

    /// Read again, the list would come back with its first row highlighted, which "Borrar Nómina" would take from the
    /// batch: the row that the clerk picked stays picked, and where none is left, none is.
    void list_payrolls() {
        const auto key = [](const Qcn& entry) {
            return std::tie(entry.tipo_nom, entry.clase_nom, entry.ano, entry.mes, entry.periodo);
        };
        const std::optional<Qcn> picked = payrolls_->current() ? std::optional(*payrolls_->current()) : std::nullopt;
        payrolls_->set_rows(glo.qcn);
        payrolls_->highlight_none();
        if (picked) payrolls_->go_to([&](const Qcn& entry) { return key(entry) == key(*picked); });
    }

    Browse<Qcn>* payrolls_ = payroll_list();
    Browse<Qenvio>* shipments_ = shipment_list();
    Text<2> vacations_;
};

}  // namespace

Outcome dezor_genenviosnom(Suite& suite) {
    return open_window<BatchWindow>(suite);
}

}  // namespace dezor
