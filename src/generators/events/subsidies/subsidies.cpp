#include "generators/events/subsidies/subsidies.h"

#include <algorithm>
#include <optional>
#include <span>
#include <unordered_map>

#include "frame/run/employee_rules.h"
#include "frame/run/source_dates.h"
#include "generators/events/subsidies/instalment.h"
#include "platform/payroll/calendar.h"

namespace dezor::subsidies {
namespace {

const Setting tnax_debug{"Ogen_Tnax", "Dezor:Ogen_TNAX", "Visualizar Generacion de Auxilios", Setting::numeric};
const Setting ctrol_saldo{"Ogen_Tnax", "Axe:CtrolSaldo", "Controlar AXE solo por saldo y no fecha",
                          Setting::alphanumeric, "N"};
const Setting revcond{"Ogen_Tnax", "AXE:REVCOND", "Revisa Condicionador de Perido", Setting::alphanumeric, "S"};
const Setting estr_emp{"Ogen_Tnax", "AXE:ESTR_EMP", "Carga Estructura Empleados", Setting::alphanumeric, "N"};

/// Listed for the viewer, but without effect: each subsidy says for itself whether it is a percentage.
const Setting mnjporc{"Ogen_Tnax", "AXE:MNJPORC", "Maneja Porcentaje al Basico", Setting::alphanumeric, "N"};

constexpr Whole last_conditioner = 10;

constexpr FailureForm failed_write{
    .prompt = "{error} {detail}",
    .trace = " GRABAR NVN  {subject} {error} {detail}",
};

struct Options {
    Debug debug;
    bool pays_after_end;  ///< for as long as there is a balance
    bool checks_conditioner;
    bool takes_employee_codes;
};

Options read_options(Run& run) {
    return {.debug = run.debug(tnax_debug),
            .pays_after_end = run.setting(ctrol_saldo).is("S"),
            .checks_conditioner = !run.setting(revcond).is("N"),
            .takes_employee_codes = run.setting(estr_emp).is("S")};
}

/// A subsidy of which nothing was ever paid may hold no amount paid (NULL): none is paid, and the balance is whole.
/// An amount granted or paid that is no plain number (a text, NaN, an infinity) comes too, to be named as it is read:
/// the server ranks it beyond every amount and would drop the subsidy without a word. A blank one reads as 0, so its
/// balance is judged once read. By surname, blanks after it not counting as on the server, then employee code. Other
/// programs pad codes and gather statistics, and where the engine's joins may lose padded employees (SQLite reads
/// subsidies first on such statistics), each row looks its surname up instead.
const Sql with_balance(
    "(COALESCE(AXE.ACUMULADO, 0) < AXE.MONTO AND AXE.MONTO > 0 OR NOT (COALESCE(AXE.ACUMULADO, 0) BETWEEN -1e300 "
    "AND 1e300 AND AXE.MONTO BETWEEN -1e300 AND 1e300))");
const FailureForm failed_read{.prompt = "{error} AXE {detail}", .clipboard = true};

Sql subsidies_with_balance(const RunKey& key, const Engine& engine) {
    if (engine.joins_padded_keys()) {
        // Each employee's place is counted once: a sort whose first key is the surname, which whole payrolls may
        // share, compares the rows' codes the slow way. One of no surname comes first, as on SQLite.
        return (Sql("SELECT AXE.* FROM AXE JOIN (SELECT EMPLEADO, ROW_NUMBER() OVER (ORDER BY APELLIDO NULLS FIRST,"
                    "EMPLEADO) AS PLACE FROM EMP WHERE TIPO_NOM = ? AND CLASE_NOM = ?) AS BY_SURNAME ON "
                    "BY_SURNAME.EMPLEADO = AXE.EMPLEADO WHERE ",
                    key.tipo_nom, key.clase_nom) +
                with_balance + Sql(" ORDER BY BY_SURNAME.PLACE,AXE.AUXILIO"))
            .failing_as(failed_read);
    }
    return (Sql("SELECT AXE.* FROM AXE WHERE AXE.EMPLEADO IN (SELECT EMPLEADO FROM EMP WHERE TIPO_NOM = ? AND "
                "CLASE_NOM = ?) AND ",
                key.tipo_nom, key.clase_nom) +
            with_balance +
            Sql(" ORDER BY (SELECT APELLIDO FROM EMP WHERE EMP.EMPLEADO = AXE.EMPLEADO) COLLATE RTRIM,AXE.EMPLEADO,"
                "AXE.AUXILIO"))
        .failing_as(failed_read);
}

/// Few enough employees for their subsidies to stay small in memory, and enough that statements are few.
constexpr std::size_t employees_a_statement = 5'000;

/// A code as the engine compares it: blanks at its end do not count.
std::string_view unpadded(std::string_view code) {
    return code.substr(0, code.find_last_not_of(' ') + 1);
}

/// The payroll's employee codes in the order that its subsidies are paid in: by surname, then by code. None when a
/// code cannot be read whole, whose subsidies only the statement that orders every row can find and name.
std::optional<std::vector<Text<20>>> codes_by_surname(Run& run) {
    const Sql by_surname(
        "SELECT EMPLEADO FROM EMP WHERE TIPO_NOM = ? AND CLASE_NOM = ? AND EMPLEADO IS NOT NULL "
        "ORDER BY APELLIDO, EMPLEADO",
        run.key.tipo_nom, run.key.clase_nom);
    std::vector<Text<20>> codes;
    Rows<Emp> rows = run.db.select<Emp>(by_surname.failing_as(failed_read));
    for (const Emp& emp : rows) {
        if (!rows.is_sound()) return std::nullopt;
        codes.push_back(emp.empleado);
    }
    return codes;
}

/// A subsidy as read, with why it cannot be paid when it holds bad data.
struct Read {
    Axe axe;
    std::string fault;
};

/// Hands over the payroll's subsidies with a balance in the order of `subsidies_with_balance`. On SQLite a statement
/// that orders them by a surname looked up for each row sorts every column of every subsidy, the most of a run's
/// reading: a few thousand employees' subsidies are read at a time through the index on the employee's code, and
/// put in their employees' order here.
template <class Take>
void for_each_with_balance(Run& run, const Take& take) {
    const std::optional<std::vector<Text<20>>> codes =
        run.db.engine().joins_padded_keys() ? std::nullopt : codes_by_surname(run);
    if (!codes) {
        for (const Axe& axe : run.source<Axe>(subsidies_with_balance(run.key, run.db.engine()))) take(axe);
        return;
    }
    Progress progress(run.suite, run.db.count<Axe>(failed_read));
    std::unordered_map<std::string_view, std::size_t> place;
    std::vector<Read> read;
    std::vector<std::pair<std::size_t, std::size_t>> order;  ///< each row's employee's place, and the row's
    for (std::size_t first = 0; first < codes->size(); first += employees_a_statement) {
        const auto some = std::span(*codes).subspan(first, std::min(employees_a_statement, codes->size() - first));
        Sql listed;
        place.clear();
        for (const Text<20>& code : some) {
            listed += listed.text().empty() ? Sql("?", code) : Sql(", ?", code);
            place.emplace(unpadded(code), place.size());
        }
        const Sql selection = (Sql("SELECT AXE.* FROM AXE WHERE AXE.EMPLEADO IN (") + listed + Sql(") AND ") +
                               with_balance + Sql(" ORDER BY AXE.EMPLEADO,AXE.AUXILIO"))
                                  .failing_as(failed_read);
        read.clear();
        Rows<Axe> rows = run.db.select<Axe>(selection);
        for (;;) {
            Read& row = read.emplace_back();
            if (!rows.next_into(row.axe)) {
                read.pop_back();
                break;
            }
            if (!rows.is_sound()) row.fault = rows.fault();
        }
        // Rows come by code, each employee's by type; the employees' order is kept, and within it the engine's.
        order.clear();
        for (std::size_t at = 0; at < read.size(); ++at) {
            const auto found = place.find(unpadded(read[at].axe.empleado));
            order.emplace_back(found == place.end() ? some.size() : found->second, at);
        }
        std::ranges::sort(order);
        for (const auto& [_, at] : order) {
            progress.step();
            if (read[at].fault.empty()) {
                take(read[at].axe);
            } else {
                trace_unsound(run.trace, Axe::table(), &read[at].axe, read[at].fault);
            }
        }
    }
}

/// Whether the subsidy is one to pay through payroll in this period, whatever is left of it.
bool is_due(Run& run, const Axe& axe, const Options& options) {
    const Debug& debug = options.debug;
    if (debug) {
        debug(
            " INICIA AXE:AUXILIO {} AXE:FORMAPAGO {} AXE:ESTADOAXE {} AXE:EMPLEADO {} AXE:N_AUXILIO {} AXE:f_INI {}"
            " F_FINAL$ {} AXE:f_FIN {} F_INICIAL$ {} Axe:CtrolSaldo {}",
            axe.auxilio, axe.formapago, axe.estadoaxe, axe.empleado, axe.n_auxilio, axe.f_ini, run.cpr.f_fin, axe.f_fin,
            run.cpr.f_ini, run.setting(ctrol_saldo));
    }
    // One that ends before it begins is met in the periods that its dates span, to be named there.
    const Date first = std::min(axe.f_ini, axe.f_fin);
    const Date last = std::max(axe.f_ini, axe.f_fin);
    if (first > run.cpr.f_fin || (last < run.cpr.f_ini && !options.pays_after_end)) return false;

    debug(" antes de Forma de Pago AXE:ESTADOAXE {}", axe.estadoaxe);
    const bool goes_through_payroll = axe.formapago.blank() || axe.formapago.is("N");
    if (!goes_through_payroll) return false;

    debug(" ANTES DE VER ESTADO PARA AXE:EMPLEADO {}", axe.empleado);
    return axe.estadoaxe.blank() || axe.estadoaxe.is("Aprobado") || axe.estadoaxe.is("Aprobada");
}

bool is_payable(Run& run, const Axe& axe, const Options& options) {
    // The balance again, for the amounts that the server could not compare, and for the billionths it could.
    return axe.monto > 0 && balance(axe) > 0 && is_due(run, axe, options);
}

const Emp* active_employee(Run& run, const Axe& axe, const Debug& debug) {
    debug("ANTES DE LEER AXE:EMPLEADO {}", axe.empleado);
    const Emp* emp = nullptr;
    if (!run.passes(axe.empleado, axe.n_auxilio, [&] { emp = employee_of_run(run, axe.empleado); })) return nullptr;
    if (emp) debug(" DESPUES DE LEER EMPLEADO {} ESTADO AXE {}", emp->empleado, axe.estadoaxe);
    return emp;
}

const Axt* usable_type(Run& run, const Axe& axe, const Debug& debug) {
    const Axt* axt = run.tables.find<Axt>(axe.auxilio);
    if (!axt) {
        run.trace(" AXE:empleado {} TIPO AUXILIO indefinida  CONCEPTO  CONDICIONADOR 0 AXE:CUOTA {}", axe.empleado,
                  axe.cuota);
        return nullptr;
    }
    debug(" CONCEPTO {} CONDICIONADOR {} AXE:CUOTA {}", axt->concepto, axt->cond_per, axe.cuota);
    if (axt->cond_per > last_conditioner) {
        run.trace("REVISE CONDICION PERIODO EN TIPO AUXILIO {}", axe.auxilio);
        return nullptr;
    }
    const bool lacks_concept = run.tables.find<Cpt>(axt->concepto) == nullptr;
    debug(" ERR# {:d}", lacks_concept);
    if (!lacks_concept) return axt;
    // Its type pays it on a concept that does not exist: the subsidy would never be paid, without a word.
    trace_skipped(run.trace, axe.empleado, axe.n_auxilio, BadData("AXT:CONCEPTO no existe"));
    return nullptr;
}

bool passes_conditioner(Run& run, const Subsidy& subsidy, const Options& options) {
    const Whole cond_per = subsidy.axt.cond_per;
    const bool passes = !options.checks_conditioner || cond_per <= 0 || o_conper(run.cpr, cond_per);
    if (options.debug) {
        options.debug(" AXT:COND_PER {} CON# {:d} AXE:REVCOND {}", cond_per, passes, run.setting(revcond));
    }
    if (!passes) {
        run.trace(
            " Para el empleado AXE:EMPLEADO {} NO LIQUIDADO POR CONDICIONADOR AXT:COND_PER {}"
            " CON_PER[AXT:COND_PER] ",
            subsidy.axe.empleado, cond_per);
    }
    return passes;
}

/// A code that differs only in its capitals keeps the employee's spelling.
void take_own_codes(Organisation& codes, const Organisation& own) {
    for (const Column& column : Organisation::table().columns) {
        const auto& own_code = column.in<AnyText>(&own);
        auto& code = column.in<AnyText>(&codes);
        if (!own_code.blank() && !own_code.is(code)) code = own_code;
    }
}

void pay(Run& run, const Subsidy& subsidy, const Options& options) {
    const auto& [axe, axt, emp] = subsidy;
    // Treasury pays the whole amount granted of one sent to it, whatever its payment form says since.
    if (!axe.cnsfct.blank()) throw BadData(fmt::format("enviado a Tesoreria AXE:CNSFCT {}", axe.cnsfct));
    // Its days cannot be counted: it was paid a whole period's instalment, or never, by which of its dates fell in the
    // period.
    if (axe.f_fin < axe.f_ini) throw BadData("AXE:F_FIN anterior a AXE:F_INI");
    // Paid below nothing would leave more than the amount granted to pay.
    if (axe.acumulado < 0) throw BadData("AXE:ACUMULADO es negativo");
    // Paid by the day out of the amount granted, it is paid neither its instalment nor a share of the salary.
    if (!is_paid_out_of_amount(run, axt)) {
        // A share above the whole salary is an amount typed as one: taken as that many salaries, it paid out the
        // whole amount granted at once.
        if (axe.porc_auxiilio > 100) throw BadData("AXE:PORC_AUXIILIO mayor que 100 por ciento");
        // Granted an amount but neither an instalment nor a share of the salary, it would be paid 0 in every period.
        if (axe.cuota == 0 && axe.porc_auxiilio <= 0) throw BadData("AXE:CUOTA es cero");
    }
    const double quota = instalment(run, subsidy, options.debug);
    // A subsidy is paid, never deducted: an instalment below nothing can only come of a stored one.
    if (quota < 0) throw BadData(fmt::format("cuota de {} negativa", grouped(quota)));
    if (!passes_conditioner(run, subsidy, options)) return;
    options.debug(" IR A GRABAR NVN {} AXECUOTA$ {}", axe.empleado, quota);

    Nvn nvn = run.novelty(emp, axt.concepto);
    nvn.valor = quota;
    nvn.n_prestamo = axe.n_auxilio;
    if (!options.takes_employee_codes) take_own_codes(nvn.org, axe.org);
    run.charge_to_department(nvn, emp);
    const auto subject = [&] {
        return fmt::format("{} NVN:CONCEPTO {} NVN:VALOR {} NVN:CNSKWEB {}", nvn.empleado, nvn.concepto, quota,
                           nvn.cnskweb);
    };
    run.write(nvn, {failed_write, {}, subject});
}

/// A subsidy granted under a code that names no one could be paid to no one, in this period or any other. The run
/// reads only the subsidies of its payroll's employees, and so never meets it.
void name_strangers(Run& run, const Options& options) {
    // A code never set (NULL) names no one either, and no NOT IN would ever choose it. SQLite looks each code up once,
    // where it looked up the code of every subsidy.
    const Sql of_no_one =
        run.db.engine().joins_padded_keys()
            ? Sql("AXE.EMPLEADO NOT IN (SELECT EMPLEADO FROM EMP WHERE EMPLEADO IS NOT NULL)")
            : Sql("AXE.EMPLEADO IN (SELECT CODES.EMPLEADO FROM AXE AS CODES GROUP BY CODES.EMPLEADO HAVING "
                  "CODES.EMPLEADO NOT IN (SELECT EMPLEADO FROM EMP WHERE EMPLEADO IS NOT NULL))");
    const Sql strangers = (Sql("SELECT AXE.* FROM AXE WHERE (AXE.EMPLEADO IS NULL OR ") + of_no_one + Sql(") AND ") +
                           with_balance + Sql(" ORDER BY AXE.EMPLEADO,AXE.AUXILIO"))
                              .failing_as(failed_read);
    Rows<Axe> rows = run.db.select<Axe>(strangers);
    for (const Axe& axe : rows) {
        const bool is_due =
            rows.is_sound() && axe.f_ini.is_set() && axe.f_fin.is_set() && is_payable(run, axe, options);
        if (is_due) trace_skipped(run.trace, axe.empleado, axe.n_auxilio, BadData("AXE:EMPLEADO no existe"));
    }
}

/// Whether it grants anything beside the amount that was never entered. A type that cannot be read is no reason to
/// keep quiet about that amount.
bool grants(Run& run, const Axe& axe) {
    if (axe.cuota > 0 || axe.porc_auxiilio > 0) return true;
    try {
        const Axt* axt = run.tables.find<Axt>(axe.auxilio);
        return axt && is_paid_out_of_amount(run, *axt);
    } catch (const BadData&) {
        return true;
    }
}

/// A subsidy whose amount granted was never entered, or is below nothing, has no balance, and would never be paid, in
/// this period or any other. One granted 0 is granted nothing, and passed over.
void name_untotalled(Run& run, const Options& options) {
    // SQLite would look every employee's subsidies up in the index on the code and read each one's row for its
    // amount; such a subsidy is rare, and reading the table through finds it sooner. A unary plus keeps the index out
    // and the comparison as it was.
    const Sql code = run.db.engine().joins_padded_keys() ? Sql("AXE.EMPLEADO") : Sql("+AXE.EMPLEADO");
    const Sql untotalled =
        (Sql("SELECT AXE.* FROM AXE WHERE (") + never_entered(Sql("AXE.MONTO"), run.db.engine().holds_any_text()) +
         Sql(" OR AXE.MONTO < 0) AND ") + code +
         Sql(" IN (SELECT EMPLEADO FROM EMP WHERE TIPO_NOM = ? AND CLASE_NOM = ? AND (ESTADO = ' ' "
             "OR ESTADO IS NULL)) ORDER BY ",
             run.key.tipo_nom, run.key.clase_nom) +
         code + Sql(",AXE.AUXILIO"))
            .failing_as(failed_read);
    Rows<Axe> rows = run.db.select<Axe>(untotalled);
    for (const Axe& axe : rows) {
        const bool is_negative = axe.monto < 0;
        const bool is_due_here = rows.is_sound() && (is_negative || grants(run, axe)) && axe.f_ini.is_set() &&
                                 axe.f_fin.is_set() && axe.f_ini <= axe.f_fin && is_due(run, axe, options);
        if (is_due_here) {
            trace_skipped(run.trace, axe.empleado, axe.n_auxilio,
                          BadData(is_negative ? "AXE:MONTO es negativo" : "AXE:MONTO en blanco"));
        }
    }
}

void pay_all(Run& run) {
    const Options options = read_options(run);
    name_strangers(run, options);
    name_untotalled(run, options);
    for_each_with_balance(run, [&](const Axe& axe) {
        // The days paid are counted between the two: without either a subsidy was paid from 1900, or never.
        if (!run.passes(axe.empleado, axe.n_auxilio, [&] { require_dates(axe, axe.f_ini, axe.f_fin); })) return;
        if (!is_payable(run, axe, options)) return;
        const Emp* emp = active_employee(run, axe, options.debug);
        const Axt* axt = emp ? usable_type(run, axe, options.debug) : nullptr;
        if (axt) run.unless_bad_data(axe.empleado, axe.n_auxilio, [&] { pay(run, {axe, *axt, *emp}, options); });
    });
}

}  // namespace
}  // namespace dezor::subsidies

void dezor::ogen_tnax(Run& run) {
    run.name_process("Ogen_Tnax");
    // An empty source does not end the run at once: it also says that no subsidy was generated.
    if (run.is_empty<Axe>()) {
        run.say("NO HAY AUXILIOS GRABADAS", "REVISE");
    } else {
        subsidies::pay_all(run);
    }
    if (run.written() == 0) run.say("Novedades de AUXILIOS no generadas", "Revise");
}
