#include "generators/events/contracts.h"

#include "frame/run/employee_rules.h"
#include "frame/run/source_dates.h"
#include "platform/dictionary/contracts.h"
#include "platform/payroll/salaries.h"

namespace dezor {
namespace {

const Setting encn_debug{"Ogen_Ecnc", "ENCN:Debug", "Visualizar ogen_ECNC", Setting::numeric};

Sql contracts_paid_by_hours() {
    return Sql("SELECT * FROM ECNC  WHERE  ECNC.PAGAHORAS = ? ORDER BY ECNC.EMPLEADO,ECNC.F_VCMT_CONTR", "1")
        .failing_as({.prompt = "{error} ECNC {detail}"});
}

/// Which of a contract's figures were never entered, which reads as none.
struct UnenteredFigures {
    bool value = false;
    bool contracted = false;
    bool to_pay = false;  ///< the hours to pay in each run
};

/// Only a contract with a figure that reads as none is read again, to tell a figure never entered from a 0: each
/// column read holds 1 where its figure was never entered.
UnenteredFigures unentered_figures(Run& run, const Ecnc& ecnc) {
    const bool rated_on_value = ecnc.tipo_valor.is("P");
    if ((!rated_on_value || ecnc.valor != 0) && ecnc.hrs_contratadas != 0 && ecnc.horasxliq != 0) return {};
    const bool any_text = run.db.engine().holds_any_text();
    const Sql unentered =
        Sql("SELECT CNSECNC, CASE WHEN ") + never_entered(Sql("ECNC.VALOR"), any_text) +
        Sql(" THEN 1 ELSE 0 END AS VALOR, CASE WHEN ") + never_entered(Sql("ECNC.HRS_CONTRATADAS"), any_text) +
        Sql(" THEN 1 ELSE 0 END AS HRS_CONTRATADAS, CASE WHEN ") + never_entered(Sql("ECNC.HORASXLIQ"), any_text) +
        Sql(" THEN 1 ELSE 0 END AS HORASXLIQ FROM ECNC WHERE ECNC.CNSECNC = ?", ecnc.cnsecnc);
    const std::optional<Ecnc> figures = run.db.first<Ecnc>(unentered.failing_as({.prompt = "{error} ECNC {detail}"}));
    if (!figures) return {};
    return {.value = rated_on_value && figures->valor == 1,
            .contracted = figures->hrs_contratadas == 1,
            .to_pay = figures->horasxliq == 1};
}

/// A value or hours never entered would pay the hours at nothing, or none of them, in every period.
void check_entered(const UnenteredFigures& unentered) {
    if (unentered.contracted) throw BadData("ECNC:HRS_CONTRATADAS en blanco");
    if (unentered.to_pay) throw BadData("ECNC:HORASXLIQ en blanco");
    if (unentered.value) throw BadData("ECNC:VALOR en blanco");
}

double pending_hours(const Ecnc& ecnc) {
    return ecnc.hrs_contratadas - ecnc.hrs_liquidadas;
}

/// What the hourly rate is taken from: the contract's own value, or else the employee's salary.
std::optional<double> period_pay(Run& run, const Emp& emp, const Ecnc& ecnc) {
    if (ecnc.tipo_valor.is("P")) return ecnc.valor;
    if (const Hsl* hsl = o_cnshsl(run.tables, emp)) return hsl->salario;
    run.trace("Empleado {} sin salario definido", emp.empleado);
    return std::nullopt;
}

/// The hours are booked where the contract says, whatever the employee's own codes.
void write_hours(Run& run, const Emp& emp, const Ecnc& ecnc, const Cad& share, double rate) {
    Nvn nvn = run.novelty(emp, upper(share.concepto));
    // Concepts may pay the same hours twice over, as pay and surcharge, so each has the whole balance as its limit.
    nvn.horas = std::min(ecnc.horasxliq * share.porcentaje / 100, pending_hours(ecnc));
    nvn.valor = nvn.horas * rate;
    nvn.f_novedad = run.cpr.f_fin;
    nvn.mes_contable = "";
    nvn.n_prestamo = ecnc.nrocontrato;
    nvn.org = ecnc.org;
    nvn.org.cdg_ccf = "";
    run.write(nvn);
}

void pay_contract(Run& run, const Emp& emp, const Ecnc& ecnc) {
    const std::optional<double> pay = period_pay(run, emp, ecnc);
    if (!pay) return;

    const double rate = hourly_rate(*pay, run.tnm);
    run.tables.load<Cad>(by_code);
    // A share of nothing carries no hours, whatever its concept: only those that carry some are paid twice.
    const std::vector<const Cad*> shares =
        shares_of(run.tables, ecnc.agrupacion, [](const Cad& share) { return share.porcentaje != 0; });
    // A share below nothing would deduct from pay the hours it stands for, and a concept that does not exist is paid
    // by no payroll.
    for (const Cad* share : shares) {
        if (share->porcentaje < 0) throw BadData("CAD:PORCENTAJE es negativo");
        if (share->porcentaje == 0) continue;
        const std::string concepto = upper(share->concepto);
        if (!run.tables.find<Cpt>(concepto)) throw BadData(fmt::format("CAD:CONCEPTO {} no existe", concepto));
    }
    // A grouping that holds no concept pays none of the hours, which stay pending every period, without a word.
    if (shares.empty()) throw BadData("ECNC:AGRUPACION no existe");
    for (const Cad* share : shares) write_hours(run, emp, ecnc, *share, rate);
}

}  // namespace

void ogen_ecnc(Run& run) {
    if (run.is_empty<Ecnc>()) return run.say("NO HAY Contratos GRABADOS", "Revise");
    run.name_process("Ogen_ECNC");
    const Debug debug = run.debug(encn_debug);

    for (const Ecnc& ecnc : run.source<Ecnc>(contracts_paid_by_hours())) {
        // Hours liquidated that binary arithmetic left a hair below those contracted leave none pending. Hours
        // contracted that were never entered read as none, and the contract as used up: one in force is named.
        std::optional<UnenteredFigures> unentered;
        if (without_noise(pending_hours(ecnc)) <= 0) {
            if (ecnc.hrs_contratadas != 0 || ecnc.f_vcmt_contr < run.cpr.f_ini) continue;
            unentered = unentered_figures(run, ecnc);
            if (!unentered->contracted) continue;
        }
        // A contract without its expiry was taken for expired without a word, hours to liquidate or a value to rate
        // them by below nothing would be deducted from pay, and hours liquidated below nothing would pay more hours
        // than the contract holds.
        const auto checked = [&] {
            require_dates(ecnc, ecnc.f_vcmt_contr);
            if (ecnc.horasxliq < 0) throw BadData("ECNC:HORASXLIQ es negativo");
            if (ecnc.hrs_liquidadas < 0) throw BadData("ECNC:HRS_LIQUIDADAS es negativo");
            if (ecnc.tipo_valor.is("P") && ecnc.valor < 0) throw BadData("ECNC:VALOR es negativo");
        };
        if (!run.passes(ecnc.empleado, ecnc.nrocontrato, checked)) continue;
        if (ecnc.f_vcmt_contr < run.cpr.f_ini) continue;
        debug(" Empleado {} ECNC:NROCONTRATO {} ECNC:HORASXLIQ {} saldo$ {}", ecnc.empleado, ecnc.nrocontrato,
              ecnc.horasxliq, pending_hours(ecnc));
        const Emp* emp = employee_of_row(run, "ECNC", ecnc.empleado, ecnc.nrocontrato);
        if (!emp) continue;
        run.unless_bad_data(ecnc.empleado, ecnc.nrocontrato, [&] {
            check_entered(unentered ? *unentered : unentered_figures(run, ecnc));
            pay_contract(run, *emp, ecnc);
        });
    }
    if (run.written() == 0) run.say("Novedades de CONTRATOS no generadas", "Revise");
}

}  // namespace dezor
