/*
 * Collects payroll, period, company where one is required, and file name for an import, and
 * completes only when the file fits them and no rows of an earlier import of it remain. Each
 * change of a criterion runs build_name(), which derives the expected name from the template read
 * at opening. Accepting then checks the criteria, the file and the earlier import in turn, and
 * each refusal returns to the field at fault.
 */
#include "platform/desktop/lookup_fields.h"
#include "platform/dictionary/organisation.h"
#include "windows/imports/criteria_windows.h"
#include "windows/imports/import_file_name.h"
#include "windows/imports/import_target.h"

namespace dezor {
namespace {

class ImportCriteriaWindow : public Window {
public:
    static constexpr std::string_view procedure = "Dezor:Criterios_Imp";

    ImportCriteriaWindow(Suite& window_suite, std::string_view table)
        : Window(window_suite, procedure, "Criterios Para Importacion"),
          table_(clipped(table)),
          target_(find_import_target(table)) {
        type_field_ = add_payroll_line(*this, "?CallLookup", [this] { take_payroll(); }).fields.front();
        year_field_ = add_period_line(*this, "Periodo :", "?CallLookup:2", [this] { build_name(); }).fields.front();
        add_company_line();
        file_field_ = entry("?GLO:INPUT", glo.input);
        file_line_ =
            add_line("Archivo a Importar :", {file_field_, small_button("?LookupFile", [this] { pick_file(); })});
        add_close_button("?Cancel", "Cancelar");
        add_main_button("?Ok", "Aceptar", [this] {
            // The order matters: the last check can delete rows, so it must run only after the
            // criteria and the file have passed.
            if (has_criteria() && has_matching_file() && is_clear_of_earlier_import()) close_with(Response::completed);
        });
    }

private:
    bool opening() override {
        // A table name that is not known gives no target and leaves the template blank, so no name
        // can be built and the file line stays disabled.
        if (target_) template_ = file_name_template(suite, *target_);
        // The bare template shows until build_name() has enough criteria to replace it.
        glo.input = template_;
        build_name();
        return true;
    }

    // A company is required only where GLO:TRCINDICECIA is set; the same test decides whether its
    // line is shown.
    bool lacks_company() const { return !glo.trcindicecia.blank() && cia_trc_.blank(); }
    ImportCriteria criteria() const { return {RunKey::of(glo), cia_trc_}; }

    void add_company_line() {
        const auto fetch = [this] {
            // Set first, because the search below uses it as the first half of the key.
            glo.indice = glo.trcindicecia;
            const std::optional<Dts> dts = suite.db.find<Dts>(glo.indice, cia_trc_);
            // When no row matches, the buffer still gets the index and the typed code, while the
            // result reports the failure.
            suite.buffers.of<Dts>() = dts.value_or(Dts{.indice = glo.indice, .codigo = cia_trc_});
            return dts.has_value();
        };
        // Whoever may open the window may pick a company.
        const auto lookup = [](Suite& caller) {
            caller.global_request = Request::select;
            brwdts(caller);
        };
        const auto take = [this] { cia_trc_ = suite.buffers.of<Dts>().codigo; };
        company_field_ = entry("?LOC:CIA_TRC", cia_trc_);
        QPushButton* pick =
            link_to_lookup(*this, company_field_, "?CallLookup:3", {fetch, lookup, take, [this] { build_name(); }});
        add_line("Compañia :", {company_field_, pick}).show(!glo.trcindicecia.blank());
    }

    /// A period belongs to its payroll, and goes when another is chosen.
    void take_payroll() {
        // Year, month and period are left blank here, so putting this key into the globals clears
        // them. After payroll Q 01 with period 2024 05 01, choosing Q 02 leaves Q 02 and no
        // period. The first payroll chosen has nothing to differ from, so a period already in the
        // globals survives it.
        const RunKey chosen{.tipo_nom = glo.tipo_nom, .clase_nom = glo.clase_nom, .envio = glo.envio};
        if (accepted_ && !accepted_->has_payroll_of(chosen)) chosen.put_into(glo);
        // A blank type is not remembered, so the next real choice is still compared with the last
        // real payroll.
        if (!chosen.tipo_nom.blank()) accepted_ = chosen;
        build_name();
    }

    void build_name() {
        // Disabled first, so that each early return leaves it so. Those for missing criteria also
        // keep the previous expected_, which accepting does not reach because has_criteria()
        // refuses the same cases.
        file_line_.enable(false);
        if (!RunKey::of(glo).names_a_period() || lacks_company()) return;
        expected_ = expected_file(template_, criteria());
        if (expected_.name.empty()) return;
        file_line_.enable(true);
        // Replaces whatever was typed, so a name of the clerk's own has to be entered after the
        // criteria.
        glo.input = expected_.name;
    }

    void pick_file() {
        // Only the file that the criteria name is listed, in whichever folder the clerk looks; another is typed.
        const FileQuestion question{"Archivos a Importar", {{"", expected_.name}}, expected_.name};
        // Cancelling the dialog keeps the current name.
        if (const auto chosen = suite.prompts.choose_file(question)) glo.input = stored_path(*chosen, expected_);
    }

    // The result is false so that a check can return it directly or join it with ||.
    bool refuse(EntryField* field, const Message& reason) {
        suite.say(reason);
        field->insist();
        return false;
    }

    bool refuse_file(std::string_view why, const char* caption = "Atencion") {
        return refuse(file_field_, {fmt::format("EL ARCHIVO A Importar {} {} ", glo.input, why), caption});
    }

    bool has_criteria() {
        const auto missing = [](const char* text) { return Message{text, "Atencion", Icon::exclamation}; };
        if (glo.tipo_nom.blank() || glo.clase_nom.blank()) return refuse(type_field_, missing("No Indico la Nómina"));
        if (!RunKey::of(glo).names_a_period()) return refuse(year_field_, missing("No Indico el Periodo "));
        return !lacks_company() || refuse(company_field_, missing("No Indico LA COMPAÑIA "));
    }

    bool has_matching_file() {
        std::error_code unreachable;
        // With the error code, a path that cannot be reached counts as a missing file instead of
        // throwing.
        if (!is_regular_file(local_path(glo.input), unreachable)) return refuse_file("NO EXISTE");
        return meets_criteria(glo.input, expected_, criteria()) || refuse_file("NO CONCUERDA CON LOS CRITERIOS");
    }

    bool is_clear_of_earlier_import() {
        const auto earlier = target_ ? find_earlier_import(suite, *target_, glo.input) : std::nullopt;
        if (!earlier) return true;
        // Asked before the confirmation, so the clerk is not offered a deletion that would be
        // refused. delete_import() asks again under its locks, as a shipment may pay the rows
        // while the question is on screen.
        if (const std::optional<PayingShipment> shipment = shipment_paying(suite, *earlier)) {
            return refuse_file(paid_by(*shipment), "Atencion NO BORRO");
        }

        const Message question{
            fmt::format("Esta Importacion del {} YA EXISTE | SI Esta de acuerdo EN BORRAR ? | Indique Yes", table_),
            fmt::format("ATENCION Confirme Borrado  VERSION {}", suite.qrt.cnfopcion), Icon::exclamation};
        if (!suite.prompts.confirm(question)) return refuse_file("YA IMPORTADO", "Atencion NO BORRO");
        outcome = delete_import(suite, *earlier);
        // Anything but done keeps the window open, and outcome holds what the deletion reported.
        return outcome == Outcome::done;
    }

    std::string table_;
    // Null when the table is not one that files are imported into.
    const ImportTarget* target_;
    Answer template_;
    Text<20> cia_trc_;
    std::optional<RunKey> accepted_;  ///< the payroll that was chosen last
    ExpectedFile expected_;

    EntryField* type_field_ = nullptr;
    EntryField* year_field_ = nullptr;
    EntryField* company_field_ = nullptr;
    EntryField* file_field_ = nullptr;
    FormLine file_line_;
};

}  // namespace

Outcome dezor_criterios_imp(Suite& suite, std::string_view table) {
    return open_window<ImportCriteriaWindow>(suite, table);
}

}  // namespace dezor
