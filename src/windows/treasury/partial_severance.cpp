// Advances on an employee's severance that are paid to a third party, such as a housing fund.

#include <set>

#include "frame/run/run.h"
#include "frame/run/source_dates.h"
#include "platform/dictionary/novelties.h"
#include "platform/dictionary/severance.h"
#include "platform/payroll/severance_paid_now.h"
#include "windows/treasury/obligation.h"

namespace dezor::treasury {
namespace {

const Setting ces_debug{treasury_procedure, "Dezor:WinFCTCES", "Visualizar Generacion de Cesantias a Tesoreria",
                        Setting::numeric};

constexpr FailureForm ces_failure{.prompt = "{error} CES {detail}"};

/// A kind typed in small letters is that kind, as the severance run reads it: left unsent, a partial payment typed
/// "p" was paid in payroll to the employee, never to its fund.
DueRows approved_advances() {
    return {.table = Ces::table(),
            .columns = Sql("EMPLEADO, FECHA, VLR_CESANTIA, VLR_CES_PAGO, VLR_INT_PAGO, IDTERCERO"),
            .conditions = Sql("CES.IDTERCERO <> ' ' AND UPPER(RTRIM(CES.TIPO)) = 'P' AND CES.ESTADO = '2' AND "
                              "(CES.CNSFCT = ' ' OR CES.CNSFCT IS NULL)"),
            .order = Sql("CES.EMPLEADO"),
            .by_surname = true,
            .failure = ces_failure};
}

/// The run that paid an advance's severance or interest in payroll, by concept, employee and day of the advance.
using PaidAdvances = std::map<std::tuple<std::string, std::string, Whole>, std::string>;

/// A severance run before the batch pays in payroll the advances that no commitment is linked to yet, writing each on
/// the advance's day under the partial concepts of its regime: sent as well, the fund would be paid them a second time.
PaidAdvances paid_in_payroll(Database& db, const Pce& pce) {
    const Sql paid(
        "SELECT CONCEPTO, EMPLEADO, F_NOVEDAD, TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, ENVIO FROM NVN "
        "WHERE CONCEPTO IN (?, ?, ?, ?)",
        pce.cpto_ces_par, pce.cptocesparnvo, pce.cpto_int_par, pce.cptointparnvo);
    PaidAdvances runs;
    for (const Nvn& nvn : db.select<Nvn>(paid.failing_as(by_code))) {
        runs.try_emplace({nvn.concepto.str(), nvn.empleado.str(), nvn.f_novedad.number()},
                         fmt::format("Envio {} {}/{} {}/{}/{}", nvn.envio, nvn.tipo_nom, nvn.clase_nom, nvn.ano,
                                     nvn.mes, nvn.periodo));
    }
    return runs;
}

/// The advances due whose figure to pay in `column` was never entered, which reads as none, by employee and day.
using Unentered = std::set<std::pair<std::string, Whole>>;

Unentered advances_without(Database& db, const DueRows& due, const Sql& column) {
    const Sql unentered = Sql("SELECT EMPLEADO, FECHA FROM CES WHERE ") + due.conditions + Sql(" AND ") +
                          never_entered(column, db.engine().holds_any_text());
    Unentered advances;
    for (const Ces& ces : db.select<Ces>(unentered.failing_as(due.failure))) {
        advances.emplace(ces.empleado.str(), ces.fecha.number());
    }
    return advances;
}

void book_advance(Reading& reading, const Ces& ces, const Organisation& org, const Pce& pce, const Vsy& vsy,
                  const PaidAdvances& paid) {
    const bool is_new = org.rel_laboral == vsy.rel_cesnvo;
    const Text<4>& concepto = is_new ? pce.cptocesparnvo : pce.cpto_ces_par;
    const auto run_that_paid = [&](const Text<4>& paid_as) {
        const auto run = paid.find({paid_as.str(), ces.empleado.str(), ces.fecha.number()});
        return run == paid.end() ? nullptr : &run->second;
    };
    // A run that paid only the interest leaves the severance to the fund, and one that paid only the severance leaves
    // the interest: left out with it, the interest was paid by no one.
    double severance = ces.vlr_ces_pago;
    double interest = std::max<double>(ces.vlr_int_pago, 0);
    const std::string* interest_run = run_that_paid(is_new ? pce.cptointparnvo : pce.cpto_int_par);
    if (const std::string* run = run_that_paid(concepto)) {
        if (interest <= 0 || interest_run) {
            const BadData paid_already(fmt::format("CES:VLR_CES_PAGO ya pagado en nomina, {}", *run));
            return trace_skipped(reading.trace, ces.empleado, "CES", paid_already);
        }
        reading.trace("Empleado {} registro CES: CES:VLR_CES_PAGO ya pagado en nomina, {} - se envian solo intereses",
                      ces.empleado, *run);
        severance = 0;
    } else if (interest_run && interest > 0) {
        reading.trace("Empleado {} registro CES: CES:VLR_INT_PAGO ya pagado en nomina, {} - se envia sin intereses",
                      ces.empleado, *interest_run);
        interest = 0;
    }
    if (!reading.owe(ces.idtercero, concepto, org, severance + interest,
                     fmt::format("{}#{}", ces.empleado, ces.fecha.number()))) {
        trace_skipped(reading.trace, ces.empleado, "CES",
                      BadData(is_new ? "PCE:CPTOCESPARNVO no existe" : "PCE:CPTO_CES_PAR no existe"));
    }
}

std::optional<std::string> read_advances(Reading& reading) {
    const std::optional<Pce> pce = reading.db.first<Pce>();
    const std::optional<Vsy> vsy = reading.db.first<Vsy>();
    if (!pce || !vsy) {
        reading.trace.write(pce ? "No se pudo abrir los Variables del Sistema VSY "
                                : "No se pudo abrir los Parametros de las Cesantias PCE ");
        return std::nullopt;
    }

    const PaidAdvances paid = paid_in_payroll(reading.db, *pce);
    const DueRows due = approved_advances();
    const Unentered without_severance = advances_without(reading.db, due, Sql("CES.VLR_CES_PAGO"));
    const Unentered without_interest = advances_without(reading.db, due, Sql("CES.VLR_INT_PAGO"));
    Progress progress(reading.suite, reading.db.count<Ces>(due.failure));
    Rows<Ces> rows = reading.select<Ces>(due);
    for (const Ces& ces : rows) {
        const Organisation* org = reading.employee(ces.empleado);
        if (!org) {
            if (rows.is_sound() && ces.fecha.is_set() && reading.takes_date(ces.fecha)) {
                reading.name_if_of_no_one(ces.empleado);
            }
            continue;
        }
        progress.step();
        // An amount that another program stored as no number would fail the whole batch, the sound advances too.
        if (!rows.is_sound()) {
            trace_unsound(reading.trace, Ces::table(), &ces, rows.fault());
            continue;
        }
        // The date is the row's key, by which the commitment is linked to it: without it, it would be sent again. An
        // advance below nothing would be sent to the fund as its opposite, or taken off another employee's; one above
        // the severance the row records to the cent, a figure mistyped, would send the fund more than is owed, as the
        // severance run refuses to pay it.
        const auto checked = [&] {
            require_dates(ces, ces.fecha);
            if (ces.vlr_ces_pago < 0) throw BadData("CES:VLR_CES_PAGO es negativo");
            if (pays_beyond_severance(ces)) {
                throw BadData("CES:VLR_CES_PAGO mayor que CES:VLR_CESANTIA");
            }
        };
        if (!passes(reading.trace, ces.empleado, "CES", checked) || !reading.takes_date(ces.fecha)) continue;
        // Sent as nothing, or as its interest alone, and linked, the severance once entered would be sent by no batch
        // and paid by no run; sent without its interest, the interest likewise, since no run pays that of a linked
        // advance.
        const std::pair<std::string, Whole> advance{ces.empleado.str(), ces.fecha.number()};
        if (without_severance.contains(advance)) {
            trace_skipped(reading.trace, ces.empleado, "CES", BadData("CES:VLR_CES_PAGO en blanco"));
            continue;
        }
        if (without_interest.contains(advance)) {
            trace_skipped(reading.trace, ces.empleado, "CES", BadData("CES:VLR_INT_PAGO en blanco"));
            continue;
        }
        book_advance(reading, ces, *org, *pce, *vsy, paid);
    }
    return reading.shown(due);
}

void link_advances(Database& db, std::span<const std::string> keys, const Text<40>& cnsfct) {
    for (const std::string_view key : keys) {
        const std::size_t mark = key.rfind('#');  // the last one: an employee's code may hold its own
        const Text<20> empleado = key.substr(0, mark);
        const Date fecha = Date::from_number(truncated(to_number(key.substr(mark + 1))));
        // Another program may have stored the day with a time after it, which is still the day the advance was
        // read by: matched as written it would stay unlinked, and be sent again and paid in payroll too.
        db.execute(Sql("UPDATE CES SET CNSFCT = ? WHERE CES.EMPLEADO = ? AND ", cnsfct, empleado) +
                   on_days(Sql("CES.FECHA"), fecha, fecha));
    }
}

}  // namespace

const Obligation partial_severance{
    "TNPS", "Generacion de Cesantias Parciales ", ces_debug, Ces::table(), ces_failure, read_advances, link_advances};

}  // namespace dezor::treasury
