/*
 * Two windows that put payroll runs into the queue: one adds a single payroll and period, the
 * other replaces the whole queue for a payroll type. The fields write straight into the globals,
 * which the accept handlers check before they call the queue functions. A failed check shows a
 * message, returns to the field concerned and leaves the window open.
 */
#include "platform/desktop/lookup_fields.h"
#include "windows/batch/batch_windows.h"
#include "windows/batch/payroll_queue.h"

namespace dezor {
namespace {

// Returns nothing, so that a handler can report and leave in one return statement.
void send_back(Suite& suite, EntryField* field, const char* reason) {
    suite.say({reason, "", Icon::exclamation});
    field->insist();
}

/// Once the first field has named a row, the rest of its key is no longer typed.
void settle(const LookupLine& line, const AnyText& first) {
    // The first field stays enabled, since clearing it is what frees the others again. The line
    // must have at least one field.
    for (EntryField* field : std::span(line.fields).subspan(1)) field->setEnabled(first.blank());
}

class OnePeriodWindow : public Window {
public:
    static constexpr std::string_view procedure = "Dezor:SlcNominas";

    explicit OnePeriodWindow(Suite& window_suite) : Window(window_suite, procedure, "Selección de Nominas y Periodos") {
        // The callback reaches payroll_ through the window, so it sees the finished line although
        // it is created before the assignment.
        payroll_ = add_payroll_line(*this, "?CallLookup", [this] { settle(payroll_, glo.tipo_nom); });
        period_ = add_period_line(*this, "Periodo :", "?CallLookup:2", [this] { settle(period_, glo.ano); });
        add_close_button("?Close", "Cancelar");
        add_main_button("?Button5", "Aceptar", [this] { add_to_queue(); });
    }

private:
    void add_to_queue() {
        EntryField* type = payroll_.fields.front();
        // The payroll is checked before the period, and both before queue_period(), which would
        // queue an incomplete key as readily as a full one.
        if (glo.tipo_nom.blank() || glo.clase_nom.blank()) return send_back(suite, type, "No Indico la Nómina");
        if (!RunKey::of(glo).names_a_period()) return send_back(suite, period_.fields.front(), "No Indico el Periodo ");
        // A duplicate leaves the queue as it was, and the user can choose another payroll or
        // period.
        if (!queue_period(suite)) return send_back(suite, type, "Este Periodo ya existe ");
        close_with(Response::cancelled);
    }

    LookupLine payroll_;
    LookupLine period_;
};

class OpenPeriodsWindow : public Window {
public:
    static constexpr std::string_view procedure = "Dezor:GenCPR";

    explicit OpenPeriodsWindow(Suite& window_suite) : Window(window_suite, procedure, "Registro Global") {
        type_ = add_code_line(*this, {"Peridicidad :", "?GLO:TIPO_NOM", "?CallLookup", "Tipo de Nómina"}, glo.tipo_nom,
                              &Tnm::tipo_nom, brwtnm);
        add_close_button("?Close", "Cancelar");
        add_main_button("?Button5", "Aceptar", [this] { fill_queue(); });
    }

private:
    void fill_queue() {
        // This has to come first: queue_open_periods() empties the queue before it reads, so a
        // blank type would cost the user the entries already there.
        if (glo.tipo_nom.blank()) return send_back(suite, type_.fields.front(), "No Indico la Periodicidad");
        queue_open_periods(suite);
        // Completed says that the queue was rebuilt, not that it has entries: it is empty when no
        // payroll has an open period.
        close_with(Response::completed);
    }

    LookupLine type_;
};

}  // namespace

Outcome dezor_slcnominas(Suite& suite) {
    return open_window<OnePeriodWindow>(suite);
}

Outcome dezor_gencpr(Suite& suite) {
    return open_window<OpenPeriodsWindow>(suite);
}

}  // namespace dezor
