/*
 * Marks a retiring employee's open affiliations as closed and inserts the rows that report each
 * closing. The setting, the settlement's exemption flag and the calendar period holding the
 * retirement day decide whether anything happens at all. For each affiliation not yet in state
 * "R", closing stores that state first and then asks whether another code of the same person still
 * holds the service; only if none does are a retirement row and any pending months inserted. The
 * check repeats the same conditions without writing, so it belongs before the closing.
 */
#include "generators/events/settlements/affiliations.h"

#include "generators/events/settlements/selection.h"
#include "platform/payroll/calendar.h"

namespace dezor::settlements {
namespace {

const Setting reports_retirements{viewer, "Lqe:aplicaSegSoc",
                                  "Aplica seguridad social en generacion liquidaciones definitivas",
                                  Setting::alphanumeric, "N"};
const Setting alias_handling{viewer, "liq:MnjAlias", "Manejo de Alias", Setting::alphanumeric};

// Serves both the run's alias setting and the kind of each relation: a blank setting is neither
// letter, so aliases are then not looked up.
bool is_alias_kind(const Text<1>& kind) {
    return kind.is("N") || kind.is("C");
}

bool is_exempt(const Lqe& lqe) {
    return lqe.aplica_ss == "0" || lqe.aplica_ss.is("A") || lqe.aplica_ss.is("N");
}

// The first period of type "I" that holds the day, both ends included. A period without a start is
// skipped.
const Cat* contribution_period(Tables& tables, Date day) {
    for (const Cat& cat : tables.all<Cat>()) {
        if (cat.tipo == "I" && cat.f_ini.is_set() && cat.f_ini <= day && day <= cat.f_fin) return &cat;
    }
    return nullptr;
}

/// The other codes under which the same person works. For a derived employee, a lone relation is the one with the
/// origin.
std::vector<Text<20>> aliases_of(Tables& tables, const Emp& emp, const Text<20>& origin) {
    const bool is_derived = !origin.blank();
    // An origin that is no employee leaves no aliases at all, not even those the employee's own
    // relations would give.
    if (is_derived && !tables.find<Emp>(origin)) return {};

    std::vector<const Emx*> in_force;
    for (const Emx* emx : tables.having<&Emx::empleado>(emp.empleado)) {
        if (emx->estado.blank()) in_force.push_back(emx);
    }
    std::vector<Text<20>> aliases;
    if (is_derived) aliases.push_back(origin);
    if (is_derived && in_force.size() == 1) return aliases;
    for (const Emx* emx : in_force) {
        // Without this test a derived employee could become an alias of itself.
        const bool points_back = is_derived && emx->empleado_rel == emp.empleado;
        if (is_alias_kind(emx->tipo_rel) && !points_back) aliases.push_back(emx->empleado_rel);
    }
    return aliases;
}

/// An alias counts as affiliated unless its affiliation to the service is known to be closed.
bool stays_affiliated(Tables& tables, const Text<20>& alias, const Text<2>& service) {
    const Emp* other = tables.find<Emp>(alias);
    if (!other) return false;

    // Three outcomes: one affiliation to the service in a state other than "R" keeps it alive,
    // only "R" ones do not, and none at all counts as alive.
    bool is_closed = false;
    for (const Ese* ese : affiliations_of(tables, *other)) {
        if (ese->servicio != service) continue;
        if (!ese->estado.is("R")) return true;
        is_closed = true;
    }
    return !is_closed;
}

// Days count both ends: a period from the 1st and a retirement on the 15th give 15 - 1 + 1 = 15.
// User and novelty code are left for report() to fill.
Nvs retirement_row(const Emp& emp, const Ese& ese, const Cat& cat, Date retirement) {
    return {.ano = cat.ano,
            .mes = cat.mes,
            .emp_ss = ese.emp_ss,
            .sucursal = ese.sucursal,
            .servicio = ese.servicio,
            .fecha = retirement,
            .dias = retirement - cat.f_ini + 1,
            .ibc = ese.base,
            .ibc_ant = ese.base,
            .centro_trabajo = ese.centro_trabajo,
            .tipo_nom = emp.tipo_nom,
            .clase_nom = emp.clase_nom,
            .org = emp.org,
            .tipo_cotizante = emp.tipo_cotizante,
            .codigo_aux = ese.codigo_aux,
            .docto_ident = ese.docto_ident,
            .cnscat = cat.cnscat,
            .tipo_cat = cat.tipo};
}

// A ceiling of zero, or no administrator row, means no cap: a base of 5000 stays 5000, while a
// ceiling of 4000 lowers it to 4000.
double capped_base(Tables& tables, const Ese& ese) {
    const Ess* ess = tables.find<Ess>(ese.emp_ss);
    return ess && ess->tope_ibc > 0 ? std::min(ese.base, ess->tope_ibc) : ese.base;
}

/// At least one, when the affiliation states any.
Whole pending_months(const Ese& ese) {
    return std::max<Whole>(truncated(column_number(ese.meses_pend, "ESE:MESES_PEND")), 1);
}

/// The months still to report, counted from that of the retirement: at least one, and that one without the cap.
void report_pending_months(Run& run, Nvs row, const Ese& ese, const Cat& cat) {
    const Whole months = pending_months(ese);
    for (Whole month = 0; month < months; ++month) {
        // Counting from day 1 avoids naming a day that a shorter month lacks.
        row.fecha = commercial_day(Date(cat.f_ini.year(), cat.f_ini.month() + month, 1).month_end());
        row.ano = fmt::format("{:04}", row.fecha.year());
        row.mes = fmt::format("{:02}", row.fecha.month());
        row.dias = row.fecha.day();
        // Must precede the new base, since the row carries the last one over. With base 5000,
        // ceiling 4000 and three months, the bases are 5000, 4000, 4000 and the previous ones
        // 5000, 5000, 4000.
        row.ibc_ant = row.ibc;
        row.ibc = month == 0 ? ese.base : capped_base(run.tables, ese);
        run.db.insert(row);
    }
}

void report(Run& run, const Pss& pss, Nvs row, const Ese& ese, const Cat& cat) {
    row.usuario = run.glo.usuario;
    row.novedad = pss.nov_retiro;
    run.db.insert(row);
    // Blank means no month rows, whereas a stated 0 still reports one.
    if (ese.meses_pend.blank()) return;

    row.novedad = pss.nov_mes;
    report_pending_months(run, std::move(row), ese, cat);
}

}  // namespace

std::vector<const Ese*> affiliations_of(Tables& tables, const Emp& emp) {
    tables.load<Ese>(error_and_code);
    std::vector<const Ese*> found;
    for (const Ese* ese : tables.having<&Ese::docto_ident>(emp.docto_ident)) {
        // A blank document is shared with strangers.
        if (!emp.docto_ident.blank() || ese->empleado == emp.empleado) found.push_back(ese);
    }
    return found;
}

Affiliations::Affiliations(Run& run, Pss pss)
    : run_(run),
      pss_(std::move(pss)),
      enabled_(run.setting(reports_retirements).is("S")),
      checks_aliases_(is_alias_kind(run.setting(alias_handling))) {}

void Affiliations::check(const Lqe& lqe, const Emp& emp) {
    if (!enabled_ || is_exempt(lqe) || !contribution_period(run_.tables, commercial_day(lqe.f_retiro))) return;
    for (const Ese* ese : affiliations_of(run_.tables, emp)) {
        // Called only for its exception; the number is dropped.
        if (!ese->estado.is("R")) pending_months(*ese);
    }
}

void Affiliations::close(const Lqe& lqe, const Emp& emp, const Text<20>& origin) {
    if (!enabled_ || is_exempt(lqe)) return;

    Tables& tables = run_.tables;
    const Date retirement = commercial_day(lqe.f_retiro);
    const Cat* cat = contribution_period(tables, retirement);
    if (!cat) {
        return run_.trace("Empleado {} sin periodo en el calendario CAT para el retiro {}: afiliaciones sin cerrar",
                          emp.empleado, retirement);
    }

    const std::vector<Text<20>> aliases = checks_aliases_ ? aliases_of(tables, emp, origin) : std::vector<Text<20>>();
    for (const Ese* open : affiliations_of(tables, emp)) {
        if (open->estado.is("R")) continue;
        Ese ese = *open;
        ese.estado = "R";
        tables.replace(*open, ese, ese.estado);

        const auto keeps_it_alive = [&](const Text<20>& alias) {
            return stays_affiliated(tables, alias, ese.servicio);
        };
        // An alias suppresses only the report, as the affiliation is already closed above. With no
        // aliases the test holds and the report is made.
        if (std::ranges::none_of(aliases, keeps_it_alive)) {
            report(run_, pss_, retirement_row(emp, ese, *cat, retirement), ese, *cat);
        }
    }
}

}  // namespace dezor::settlements
