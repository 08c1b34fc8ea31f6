// Approved loans whose amount has still to be paid out to a supplier.

#include <set>

#include "frame/run/run.h"
#include "frame/run/source_dates.h"
#include "loans/disbursement_file.h"
#include "loans/payroll_payouts.h"
#include "platform/dictionary/loans.h"
#include "platform/dictionary/novelties.h"
#include "windows/treasury/obligation.h"

namespace dezor::treasury {
namespace {

const Setting msp_debug{treasury_procedure, "Dezor:WinFCTMSP", "Visualizar Generacion de Prestamos a Tesoreria",
                        Setting::numeric};

constexpr FailureForm msp_failure{.prompt = "{error} msp {detail}"};

/// An amount repaid or to repay that is no plain number (a text, NaN, an infinity) comes too, to be named as it is
/// read: the server ranks it beyond every amount and would drop the loan, or send it, without a word. A blank one reads
/// as 0, so its balance is judged once read.
DueRows undisbursed_loans() {
    return {
        .table = Msp::table(),
        .columns = Sql("N_PRESTAMO, EMPLEADO, F_APROBADO, CLASE_PRE, VALOR, MONTO_T, ACUM_PAG, FORMAPAGO, PROVEEDOR, "
                       "TIPODESCUENTO"),
        .conditions = Sql("(MSP.CNSFCT = ' ' OR MSP.CNSFCT IS NULL) AND MSP.ESTADO = '1' AND "
                          "MSP.F_APROBADO IS NOT NULL AND (COALESCE(MSP.ACUM_PAG, 0) < MSP.MONTO_T OR NOT "
                          "(COALESCE(MSP.ACUM_PAG, 0) BETWEEN -1e300 AND 1e300 AND MSP.MONTO_T BETWEEN -1e300 AND "
                          "1e300)) AND MSP.IND_PAG = '1'"),
        .order = Sql("MSP.F_APROBADO "),
        .failure = msp_failure};
}

/// The loans still to pay out whose amount lent was never entered, which reads as none.
std::set<std::string> loans_without_amount(Database& db) {
    const Sql unvalued = Sql("SELECT N_PRESTAMO FROM MSP WHERE MSP.ESTADO = '1' AND MSP.IND_PAG = '1' AND ") +
                         never_entered(Sql("MSP.VALOR"), db.engine().holds_any_text());
    std::set<std::string> numbers;
    for (const Msp& msp : db.select<Msp>(unvalued.failing_as(msp_failure))) numbers.insert(msp.n_prestamo.str());
    return numbers;
}

bool is_paid_by_payroll(const Fpf* form) {
    return form && form->form_pag.is("N");
}

/// A class with no disbursement concept is not paid out through treasury; one that names a class or a concept of no
/// row is, and would be paid out by no one. Where the loan runs write the payout file, the loans that it pays out are
/// its own: sent as well, they were lent twice.
void book_loan(Reading& reading, const Msp& msp, const Organisation& org, bool by_file_of_loan_runs,
               const loans::PayrollPayouts& paid_out, const std::set<std::string>& without_amount) {
    const auto unknown = [&](const char* column) {
        trace_skipped(reading.trace, msp.empleado, msp.n_prestamo, BadData(fmt::format("{} no existe", column)));
    };
    const Cmp* cmp = reading.tables.find<Cmp>(msp.clase_pre);
    if (!cmp) return unknown("MSP:CLASE_PRE");
    const Fpf* form = reading.tables.find<Fpf>(msp.formapago);
    if (cmp->cpto_pag.blank() || is_paid_by_payroll(form)) return;
    // A borrower's code longer than the file carries keeps the loan out of the file, named: treasury pays it out.
    if (by_file_of_loan_runs && loans::pays_out_by_file(form) && loans::disbursement_carries_borrower_of(msp)) {
        reading.trace("Empleado {} registro {}: FPF:FORM_PAG {} se desembolsa por archivo PREEXT (Kvlg:NativaMCH 0)",
                      msp.empleado, msp.n_prestamo, form->form_pag);
        return;
    }
    // A payout of a period that ended before the loan was approved is of an earlier loan under its number.
    if (const loans::PayrollPayout* payout = paid_out.of(msp, cmp->cpto_pag)) {
        const BadData paid_already(fmt::format("CMP:CPTO_PAG ya pagado en nomina, {}", payout->run));
        return trace_skipped(reading.trace, msp.empleado, msp.n_prestamo, paid_already);
    }
    // Sent as nothing and linked, the loan would be paid out by no one while it is charged as lent.
    if (without_amount.contains(msp.n_prestamo.str())) {
        return trace_skipped(reading.trace, msp.empleado, msp.n_prestamo, BadData("MSP:VALOR en blanco"));
    }
    if (!reading.owe(msp.proveedor, cmp->cpto_pag, org, msp.valor, msp.n_prestamo)) unknown("CMP:CPTO_PAG");
}

std::optional<std::string> read_loans(Reading& reading) {
    // Read as the loan run reads them: a value that is no number stops the batch.
    const bool loan_runs_write_file =
        setting_number(loans::kvlg_nativa_mch.key, leervsv(reading.tables, loans::kvlg_nativa_mch)) == 0;
    const bool loan_runs_pass_over_cash_desk = leervsv(reading.tables, loans::msp_mnj_forma_dscto).is("S");
    const loans::PayrollPayouts paid_out(reading.db);
    const std::set<std::string> without_amount = loans_without_amount(reading.db);
    const DueRows due = undisbursed_loans();
    Progress progress(reading.suite, reading.db.count<Msp>(due.failure));
    Rows<Msp> rows = reading.select<Msp>(due);
    for (const Msp& msp : rows) {
        const Organisation* org = reading.employee(msp.empleado);
        if (!org) {
            if (rows.is_sound() && msp.f_aprobado.is_set() && reading.takes_date(msp.f_aprobado)) {
                reading.name_if_of_no_one(msp.empleado);
            }
            continue;
        }
        progress.step();
        if (!rows.is_sound()) {
            trace_skipped(reading.trace, msp.empleado, msp.n_prestamo, BadData(rows.fault()));
            continue;
        }
        // The balance again, for the amounts that the server could not compare.
        if (!(msp.acum_pag < msp.monto_t)) continue;
        // An amount lent below nothing would be sent as its opposite, or taken off another loan of the supplier.
        const auto checked = [&] {
            check_dates(msp, msp.f_aprobado);
            if (msp.valor < 0) throw BadData("MSP:VALOR es negativo");
        };
        if (!passes(reading.trace, msp.empleado, msp.n_prestamo, checked)) continue;
        // A loan approved on no day is not approved yet, also when another program left the day blank instead of
        // NULL, which the server lets through: a batch of the payroll period, which takes any day, would pay it out.
        if (!msp.f_aprobado.is_set() || !reading.takes_date(msp.f_aprobado)) continue;
        // A loan repaid at the cash desk that the loan runs pass over is in no file: treasury pays it out.
        const bool at_cash_desk = loan_runs_pass_over_cash_desk && msp.tipodescuento.is("CAJA");
        book_loan(reading, msp, *org, loan_runs_write_file && !at_cash_desk, paid_out, without_amount);
    }
    return reading.shown(due);
}

void link_loans(Database& db, std::span<const std::string> numbers, const Text<40>& cnsfct) {
    Msp msp{.cnsfct = cnsfct};
    for (const std::string& number : numbers) {
        msp.n_prestamo = number;
        db.update(msp, msp.cnsfct);
    }
}

}  // namespace

const Obligation loan_disbursements{
    "Tnp", "Generacion de Prestamos a Tesoreria", msp_debug, Msp::table(), msp_failure, read_loans, link_loans};

}  // namespace dezor::treasury
