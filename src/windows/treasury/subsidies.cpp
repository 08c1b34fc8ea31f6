// Approved subsidies that go straight to a third party, such as a school, instead of through the payroll.

#include "platform/dictionary/subsidies.h"

#include "frame/run/run.h"
#include "frame/run/source_dates.h"
#include "windows/treasury/obligation.h"

namespace dezor::treasury {
namespace {

const Setting axe_debug{treasury_procedure, "Dezor:WinFCTAXE", "Visualizar Generacion de Auxilios a Tesoreria",
                        Setting::numeric};

constexpr FailureForm axe_failure{.prompt = "{error} AXE {detail}"};

/// The payment forms left out are those that the subsidy generator pays. The states are those that it pays, as the
/// suite records an approval: "Aprobado" or "Aprobada" in any letters, or none; taking only "Aprobado" left the others
/// unpaid by either. An amount granted or paid that is no plain number (a text, NaN, an infinity) comes too, to be
/// named as it is read: the server ranks it beyond every amount and would drop the subsidy, or send it, without a word.
/// A blank one reads as 0, so its balance is judged once read.
Sql approved_for_a_third_party() {
    return Sql(
        "AXE.FORMAPAGO NOT IN ('N', 'n', ' ') AND (UPPER(RTRIM(AXE.ESTADOAXE)) IN ('APROBADO', 'APROBADA', '') "
        "OR AXE.ESTADOAXE IS NULL) AND (AXE.CNSFCT = ' ' OR AXE.CNSFCT IS NULL)");
}

DueRows approved_subsidies() {
    return {.table = Axe::table(),
            .columns = Sql("N_AUXILIO, EMPLEADO, AUXILIO, F_INI, F_FIN, MONTO, ACUMULADO, FORMAPAGO, ESTADOAXE, "
                           "IDTERCERO"),
            .conditions = approved_for_a_third_party() +
                          Sql(" AND (COALESCE(AXE.ACUMULADO, 0) < AXE.MONTO AND AXE.MONTO > 0 OR NOT "
                              "(COALESCE(AXE.ACUMULADO, 0) BETWEEN -1e300 AND 1e300 AND AXE.MONTO BETWEEN -1e300 AND "
                              "1e300))"),
            .order = Sql("AXE.EMPLEADO,AXE.AUXILIO"),
            .by_surname = true,
            .failure = {.prompt = "{error} AXE {detail} {statement}", .clipboard = true}};
}

bool is_in_batch(const Reading& reading, const Axe& axe) {
    if (!reading.batch.selection.by_payroll) return reading.takes_date(axe.f_ini);
    const Cpr& period = reading.batch.period;
    return axe.f_ini <= period.f_fin && axe.f_fin >= period.f_ini;
}

void trace_dates(Reading& reading, const Axe& axe) {
    const Batch& batch = reading.batch;
    const std::string days =
        reading.debug ? fmt::format(" cpr:F_INI {} cpr:f_fin {}", batch.period.f_ini, batch.period.f_fin)
                      : fmt::format(" LOC:FDESDE {} LOC:FHASTA {}", batch.selection.fdesde, batch.selection.fhasta);
    reading.trace("Forma de Pago  {} Inicia {} EMPLEADO {}{} axe:F_INI {} axe:f_fin {}", axe.formapago, axe.estadoaxe,
                  axe.empleado, days, axe.f_ini, axe.f_fin);
}

void book_subsidy(Reading& reading, const Axe& axe, const Organisation& org) {
    reading.debug(" Forma de Pago  {} ESTADO {} EMPLEADO {}", axe.formapago, axe.estadoaxe, axe.empleado);
    const Axt* type = reading.tables.find<Axt>(axe.auxilio);
    if (!type) return reading.trace("Empleado {} TIPO AUXILIO indefinida", axe.empleado);
    if (!reading.owe(axe.idtercero, type->concepto, org, axe.monto, axe.n_auxilio)) {
        trace_skipped(reading.trace, axe.empleado, axe.n_auxilio, BadData("AXT:CONCEPTO no existe"));
    }
}

/// A subsidy paid to a third party whose amount granted was never entered, or is below nothing, has nothing to send,
/// and the subsidy run, which pays only those through payroll, passes it over: it would be paid by no one, in any
/// batch, without a line. One granted 0 is granted nothing.
void name_untotalled(Reading& reading) {
    DueRows untotalled = approved_subsidies();
    untotalled.conditions = approved_for_a_third_party() + Sql(" AND (") +
                            never_entered(Sql("AXE.MONTO"), reading.db.engine().holds_any_text()) +
                            Sql(" OR AXE.MONTO < 0)");
    Rows<Axe> rows = reading.select<Axe>(untotalled);
    for (const Axe& axe : rows) {
        const bool is_due = rows.is_sound() && reading.employee(axe.empleado) && axe.f_ini.is_set() &&
                            axe.f_fin.is_set() && is_in_batch(reading, axe);
        if (is_due) {
            trace_skipped(reading.trace, axe.empleado, axe.n_auxilio,
                          BadData(axe.monto < 0 ? "AXE:MONTO es negativo" : "AXE:MONTO en blanco"));
        }
    }
}

std::optional<std::string> read_subsidies(Reading& reading) {
    const DueRows due = approved_subsidies();
    Progress progress(reading.suite, reading.db.count<Axe>(due.failure));
    Rows<Axe> rows = reading.select<Axe>(due);
    for (const Axe& axe : rows) {
        const Organisation* org = reading.employee(axe.empleado);
        if (!org) {
            const bool is_due = rows.is_sound() && axe.monto > 0 && axe.acumulado < axe.monto && axe.f_ini.is_set() &&
                                axe.f_fin.is_set() && is_in_batch(reading, axe);
            if (is_due) reading.name_if_of_no_one(axe.empleado);
            continue;
        }
        if (!rows.is_sound()) {
            trace_skipped(reading.trace, axe.empleado, axe.n_auxilio, BadData(rows.fault()));
            continue;
        }
        // The balance again, for the amounts that the server could not compare.
        if (!(axe.monto > 0 && axe.acumulado < axe.monto)) continue;
        // A subsidy is of a batch by its days, and is paid from its first to its last.
        const auto dated = [&] { require_dates(axe, axe.f_ini, axe.f_fin); };
        if (!passes(reading.trace, axe.empleado, axe.n_auxilio, dated) || !is_in_batch(reading, axe)) continue;
        if (reading.batch.selection.by_payroll) trace_dates(reading, axe);
        progress.step();
        book_subsidy(reading, axe, *org);
    }
    name_untotalled(reading);
    return reading.shown(due);
}

void link_subsidies(Database& db, std::span<const std::string> numbers, const Text<40>& cnsfct) {
    Axe axe{.cnsfct = cnsfct};
    for (const std::string& number : numbers) {
        axe.n_auxilio = number;
        db.update(axe, axe.cnsfct);
    }
}

}  // namespace

const Obligation subsidies{
    "TNAX", "Generacion de Auxilios a Tesoreria", axe_debug, Axe::table(), axe_failure, read_subsidies, link_subsidies};

}  // namespace dezor::treasury
