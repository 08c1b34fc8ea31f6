/*
 * Builds the form lines that tie code fields to a payroll or period row. A fetch looks up the
 * codes held in `suite.glo` and fills the table's record buffer; a take copies the buffer's codes
 * back, which is also how a row picked in a lookup reaches the fields. `link_to_lookup` runs
 * fetch, lookup, take and `changed` in that order for a line's first field, while its other fields
 * only fetch. Descriptions query the database themselves and leave the buffers alone.
 */
#include "platform/desktop/lookup_fields.h"

#include <algorithm>

namespace dezor {
namespace {

std::optional<Nom> payroll_of(Suite& suite) {
    return suite.db.find<Nom>(suite.glo.tipo_nom, suite.glo.clase_nom);
}

// The payroll's codes are part of the key, so the same year, month and period name another row
// under another payroll.
std::optional<Cpr> period_of(Suite& suite) {
    const Glo& glo = suite.glo;
    return suite.db.find<Cpr>(glo.tipo_nom, glo.clase_nom, glo.ano, glo.mes, glo.prd);
}

bool fetch_payroll(Suite& suite) {
    const Glo& glo = suite.glo;
    const std::optional<Nom> nom = payroll_of(suite);
    // Codes that name no row stay as typed, a blank type too: the clerk who clears it to type it again keeps the class.
    const Nom typed{.tipo_nom = glo.tipo_nom, .clase_nom = glo.clase_nom};
    suite.buffers.of<Nom>() = nom.value_or(typed);
    return nom.has_value();
}

bool fetch_period(Suite& suite) {
    const Glo& glo = suite.glo;
    const std::optional<Cpr> cpr = period_of(suite);
    // With 2024, 13, 1 and no such row, the buffer keeps 2024, and the lookup can open at that
    // year's first period.
    const Cpr typed{.ano = glo.ano, .mes = glo.mes, .periodo = glo.prd};  // as the payroll's
    suite.buffers.of<Cpr>() = cpr.value_or(typed);
    return cpr.has_value();
}

void take_payroll(Suite& suite) {
    const Nom& nom = suite.buffers.of<Nom>();
    suite.glo.tipo_nom = nom.tipo_nom;
    suite.glo.clase_nom = nom.clase_nom;
}

// The payroll's codes need no copying: `slccpr` lists only periods of the payroll already in
// `suite.glo`.
void take_period(Suite& suite) {
    const Cpr& cpr = suite.buffers.of<Cpr>();
    suite.glo.ano = cpr.ano;
    suite.glo.mes = cpr.mes;
    suite.glo.prd = cpr.periodo;
}

/// Only the first field opens the lookup. The others may be typed freely, and count once they complete a row's key.
LookupLine add_key_line(Window& window, std::string_view prompt, const std::vector<EntryField*>& fields,
                        std::string_view button_name, const LookupLink& link, QLabel* description) {
    // `fields` must not be empty. No take is needed here, since a row found by its key has the
    // codes already typed.
    for (EntryField* field : std::span(fields).subspan(1)) {
        field->on_accepted = [&window, link] {
            window.handle([&] {
                if (link.fetch() && link.changed) link.changed();
            });
        };
    }
    QPushButton* button = link_to_lookup(window, fields.front(), button_name, link);
    std::vector<QWidget*> controls(fields.begin(), fields.end());
    controls.insert(controls.end(), {button, description});
    return {window.add_line(prompt, controls), fields, button, description};
}

}  // namespace

QPushButton* link_to_lookup(Window& window, EntryField* field, std::string_view button_name, const LookupLink& link) {
    // Holds its own copy of `link`, because the handlers run after the caller's is gone.
    const auto take = [link] {
        link.take();
        if (link.changed) link.changed();
    };
    field->on_accepted = [=, &window] {
        window.handle([&] {
            const bool may_stay_blank = field->text().trimmed().isEmpty() && !field->required;
            // Fetch comes first even for a blank field, as both the lookup and `take` use the
            // buffer it fills. If the lookup yields no row, `insist` makes `EntryField::accept`
            // return false, so Enter does not move on.
            link.fetch() || may_stay_blank || window.look_up(link.lookup) ? take() : field->insist();
        });
    };
    // The fetch's result is ignored: it only brings the buffer up to date, so that the lookup
    // opens at the current codes.
    return window.small_button(button_name, [=, &window] {
        link.fetch();
        if (window.look_up(link.lookup)) take();
    });
}

QLabel* description_beside(Window& window, std::function<std::string()> describe) {
    QLabel* label = window.shown(std::move(describe), description_width);
    label->setWordWrap(true);
    // A form's line is as high as its fields, and a description of two lines needs more (none before it is laid out).
    window.on_refresh([label] { label->setMinimumHeight(std::max(0, label->heightForWidth(label->width()))); });
    return label;
}

LookupLine add_payroll_line(Window& window, std::string_view button_name, Handler changed) {
    Suite& suite = window.suite;
    return add_key_line(
        window, "Nómina :",
        {window.entry("?GLO:TIPO_NOM", suite.glo.tipo_nom, "Tipo de Nómina"),
         window.entry("?GLO:CLASE_NOM", suite.glo.clase_nom, "Clase de Nómina")},
        button_name, {[&] { return fetch_payroll(suite); }, slcnom, [&] { take_payroll(suite); }, std::move(changed)},
        description_beside(window, [&] { return payroll_of(suite).value_or(Nom{}).descripcion.str(); }));
}

LookupLine add_period_line(Window& window, std::string_view prompt, std::string_view button_name, Handler changed) {
    Suite& suite = window.suite;
    return add_key_line(window, prompt,
                        {window.entry("?GLO:ANO", suite.glo.ano, "Año"), window.entry("?GLO:MES", suite.glo.mes, "Mes"),
                         window.entry("?GLO:PRD", suite.glo.prd, "Periodo")},
                        button_name,
                        {[&] { return fetch_period(suite); }, slccpr, [&] { take_period(suite); }, std::move(changed)},
                        description_beside(window, [&] { return period_of(suite).value_or(Cpr{}).descripcion.str(); }));
}

}  // namespace dezor
