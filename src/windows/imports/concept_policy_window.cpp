#include "frame/run/run_key.h"
#include "platform/desktop/lookup_fields.h"
#include "platform/dictionary/employees.h"
#include "platform/dictionary/novelties.h"
#include "platform/dictionary/settings.h"
#include "windows/imports/criteria_windows.h"

namespace dezor {
namespace {

/// The only policy that pays one concept of the user's choice.
constexpr std::string_view default_policy = "ONVCR";

std::optional<Message> reason_not_to_open(Database& db, const RunKey& key) {
    if (!db.exists(select_all<Emp>())) return Message{"No Hay Empleados Disponibles", "", Icon::none};
    if (!db.exists(select_all<Hsl>())) return Message{"No Hay Historia Salarial Disponible", "", Icon::none};

    const Sql novelties = Sql(" SELECT * FROM NVN  WHERE  ") + key.condition_on(Nvn::table());
    if (!db.exists(novelties.failing_as({.prompt = "{error} NVN {detail}"}))) return std::nullopt;
    return Message{fmt::format("Envio {} ya generado - Revise", key.envio)};
}

/// The caller leaves the shipment kind in its record buffer; one who has not gets the run key's.
Text<12> proposed_policy(Suite& suite) {
    Env& env = suite.buffers.of<Env>();
    if (env.envio != suite.glo.envio) env = suite.db.find<Env>(suite.glo.envio).value_or(env);
    if (env.politica.blank()) return default_policy;
    return env.politica;
}

Lookup among_generic_tables(void (*lookup)(Suite&)) {
    return [lookup](Suite& suite) {
        suite.glo.tipoplt = "Tabla Generica";
        lookup(suite);
    };
}

class ConceptPolicyWindow : public Window {
public:
    static constexpr std::string_view procedure = "ztgen:nom2202";

    explicit ConceptPolicyWindow(Suite& window_suite) : Window(window_suite, procedure, "Novedades segun Criterios") {
        concept_ = add_code_line(*this, {"Concepto :", "?glo:concepto", "?CallLookup"}, glo.concepto, &Cpt::concepto,
                                 among_generic_tables(slccpt), [this] {
                                     taken_ = {glo.concepto, glo.pol_nv};
                                 });
        add_code_line(*this, {"Política de Generación :", "?glo:pol_nv", "?CallLookup:2"}, glo.pol_nv, &Plt::politica,
                      among_generic_tables(brwplt), [this] {
                          taken_ = {glo.concepto, glo.pol_nv};
                      });
        add_close_button("?Close", "Cancelar");
        add_main_button("?Ok", "Aceptar", [this] { close_with(Response::completed); });
    }

private:
    bool opening() override {
        if (const std::optional<Message> reason = reason_not_to_open(suite.db, RunKey::of(glo))) {
            suite.say(*reason);
            return false;
        }
        glo.pol_nv = proposed_policy(suite);
        taken_ = {glo.concepto, glo.pol_nv};
        concept_.show(glo.pol_nv.is(default_policy));
        return true;
    }

    /// The globals are the answers that the caller takes: closed without "Aceptar", they keep what was last checked
    /// or picked, never a code half-typed that no table may hold.
    void done(int result) override {
        if (result == Rejected) std::tie(glo.concepto, glo.pol_nv) = taken_;
        Window::done(result);
    }

    LookupLine concept_;
    std::pair<Text<4>, Text<12>> taken_{glo.concepto, glo.pol_nv};
};

}  // namespace

Outcome ztgen_nom2202(Suite& suite) {
    return open_window<ConceptPolicyWindow>(suite);
}

}  // namespace dezor
