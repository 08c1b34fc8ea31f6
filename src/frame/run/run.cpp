#include "frame/run/run.h"

#include <cmath>

#include "frame/run/totals.h"
#include "frame/run/trace_session.h"

namespace dezor {
namespace {

/// Beyond this an amount has lost its cents, and can only come from broken data.
constexpr double largest_amount = 1e14;

void check_amounts(const Nvn& nvn) {
    check_amount(nvn.valor, "VALOR");
    check_amount(nvn.horas, "HORAS");
}

/// A calling module may have loaded the run's rows as the console does; those it has not are read here.
void complete_run_rows(Suite& suite, const RunKey& key) {
    Buffers& buffers = suite.buffers;
    Vsy& vsy = buffers.of<Vsy>();
    if (vsy == Vsy{}) load_parameters(suite);
    // Parameters read by a window that set no year's legal minimum, the extraction of a shipment or the console's
    // opening, hold none: the run would take 0. Those loaded for a period of another year, as a console run leaves
    // them, hold that year's, which at the turn of the year is not this run's.
    if (vsy.sal_min_lega <= 0 || buffers.of<Cpr>().ano != key.ano) {
        Tables tables(suite.db);
        vsy.sal_min_lega = leeresso_p(tables, key.ano, "SALARIOS");
    }
    if (Tnm& tnm = buffers.of<Tnm>(); tnm.tipo_nom != key.tipo_nom) {
        tnm = suite.db.find<Tnm>(key.tipo_nom).value_or(Tnm{});
    }
    if (Nom& nom = buffers.of<Nom>(); !key.has_payroll_of(nom)) {
        nom = suite.db.find<Nom>(key.tipo_nom, key.clase_nom).value_or(Nom{});
    }
    Cpr& cpr = buffers.of<Cpr>();
    if (!key.has_payroll_of(cpr) || cpr.ano != key.ano || cpr.mes != key.mes || cpr.periodo != key.prd) {
        cpr = find_period(suite.db, key).value_or(Cpr{});
    }
}

/// Opened alone, an options window has no console to make sure that its rows belong to a whole run key, every part
/// of it defined, under the generator's own shipment. Under another shipment they would be paid a second time when
/// that one is generated; in a period not defined yet they would be worked out from no dates, and once it is, its own
/// rows would be refused as generated already.
bool may_launch_alone(Suite& suite, Text<2> Vsy::*own) {
    const RunKey key = RunKey::of(suite.glo);
    if (!key.names_a_period() || key.envio.blank()) {
        suite.say({.text = "Diligencie Campos de la Pantalla", .caption = "Revise "});
        return false;
    }
    const Text<2> own_shipment = suite.db.first<Vsy>().value_or(Vsy{}).*own;
    if (!own_shipment.is(key.envio)) {
        suite.say(not_of_the_module(own_shipment, key.envio));
        return false;
    }
    // The legal minimum loaded is that of the period loaded before, which the run's own replaces: of another year, it
    // is not the run's, which the run then reads.
    const bool of_another_year = suite.buffers.of<Cpr>().ano != key.ano;
    if (!load_run_rows(suite, key)) return false;
    if (of_another_year) suite.buffers.of<Vsy>().sal_min_lega = 0;
    return true;
}

}  // namespace

void check_storable(const Nvn& nvn) {
    check_amounts(nvn);
    for (const Column& column : Nvn::table().columns) column.check_storable_in(&nvn);
}

bool is_storable_amount(double amount) {
    return std::abs(amount) < largest_amount;
}

void check_amount(double amount, std::string_view column) {
    if (!is_storable_amount(amount)) throw BadData(fmt::format("{} fuera de rango", column));
}

Run::Run(Action& run_action)
    : action(run_action),
      suite(action.suite),
      glo(suite.glo),
      db(suite.db),
      tables(action.tables),
      trace(suite.trace),
      key(RunKey::of(glo)),
      vsy(suite.buffers.of<Vsy>()),
      tnm(suite.buffers.of<Tnm>()),
      nom(suite.buffers.of<Nom>()),
      cpr(suite.buffers.of<Cpr>()) {}

Debug debug_switch(Tables& tables, TraceLog& trace, const Setting& setting) {
    return {trace, to_number(leervsv(tables, setting)) != 0};
}

Debug Run::debug(const Setting& debug_setting) {
    return debug_switch(tables, trace, debug_setting);
}

void Run::say(std::string text, std::string caption, Icon icon) {
    action.say({std::move(text), std::move(caption), icon});
}

void Run::trace_and_say(std::string line, std::string text, std::string caption) {
    if (!suite.unattended()) trace.write(line);
    action.say({.text = std::move(text), .caption = std::move(caption), .line = std::move(line)});
}

Nvn Run::novelty(const Emp& emp, std::string_view concepto) const {
    return {.empleado = emp.empleado,
            .concepto = concepto,
            .f_p_liq = cpr.f_fin,
            .mes_contable = cpr.mes_contable,
            .f_novedad = cpr.f_ini,
            .org = emp.org,
            .nrocontrato = emp.nrocontrato,
            .cnskweb = suite.qrt.id_web,
            .hrs_dia = tnm.hrs_dia};
}

void Run::charge_to_department(Nvn& nvn, const Emp& emp) const {
    if (glo.ind_convenio != 0) nvn.agreement.convenio = emp.org.dpto;
}

void Run::apply_agreement(Nvn& nvn, const Emp& emp, const Agreement& agreement) {
    if (glo.ind_convenio == 0) return;

    nvn.agreement = agreement;
    const Empv* empv = tables.find<Empv>(emp.empleado, agreement.convenio);
    if (!empv) return charge_to_department(nvn, emp);

    nvn.org.dpto = empv->dpto;
    nvn.org.ccosto = empv->ccosto;
    nvn.org.area = empv->area;
    nvn.org.proyecto = empv->proyecto;
    nvn.org.nivel = empv->nivel;
}

bool Run::write(Nvn& nvn, const Sender& sender) {
    key.stamp(nvn);
    nvn.numero = static_cast<double>(first_number_ + written_ + skipped_numbers_);
    try {
        check_amounts(nvn);
        db.insert(nvn, sender);
    } catch (const BadData& bad) {
        trace_skipped(trace, nvn.empleado, fmt::format("{} concepto {}", nvn.n_prestamo, nvn.concepto), bad);
        return false;
    }
    ++written_;
    add_to_totals(glo, nvn);
    return true;
}

void trace_skipped(TraceLog& trace, std::string_view employee, std::string_view source_row, const BadData& bad) {
    trace("NO PROCESADO - Empleado {} registro {}: {}", employee, source_row, bad.what());
}

void trace_unsound(TraceLog& trace, const Table& table, const void* row, const std::string& fault) {
    const Column* employee = table.column("EMPLEADO");
    const Columns& key = table.key.empty() ? Columns{&table.columns.front()} : table.key;
    std::string source_row;
    for (const Column* column : key) {
        if (!source_row.empty()) source_row += ' ';
        column->append_text(source_row, row);
    }
    trace_skipped(trace, employee ? std::string_view(employee->in<AnyText>(row)) : "", source_row, BadData(fault));
}

Outcome launch_directly(Suite& suite, const Generator& generator) {
    const RunKey key = RunKey::of(suite.glo);
    const Vsy callers_parameters = suite.buffers.of<Vsy>();
    const Outcome outcome = Action::perform(suite, key.lock(), [&](Action& action) {
        complete_run_rows(suite, key);
        Run run(action);
        generator(run);
    });
    // Left loaded, this year's legal minimum would pass for the caller's own in a run of another year.
    suite.buffers.of<Vsy>() = callers_parameters;
    if (outcome != Outcome::done) reset_totals(suite.glo);
    return outcome;
}

Outcome launch_unless_generated(Suite& suite, const Generator& generator, Text<2> Vsy::*own) {
    if (!may_launch_alone(suite, own)) return Outcome::refused;
    // What the run leaves in the log, the fund's payments and the rows it left out, is shown as after a console run:
    // the window only closes, and the lines would otherwise wait unseen.
    TraceSession trace(suite);
    trace.start_without_header();
    bool generated = false;
    // The console shows, exports and undoes a shipment by its totals row: one written here needs it as well.
    reset_totals(suite.glo);
    const Outcome outcome = launch_directly(suite, [&](Run& run) {
        generated = has_novelties(run.db, run.key);
        if (generated) return;
        generator(run);
        if (run.glo.numero != 0) book_totals(run.suite, run.key);
    });
    trace.show();
    if (!generated) return outcome;
    suite.say(already_generated(suite.glo.envio));
    return Outcome::refused;
}

}  // namespace dezor
