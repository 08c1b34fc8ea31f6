#include "loans/generator.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "frame/run/novelty_rules.h"
#include "frame/run/source_dates.h"
#include "loans/commitments.h"
#include "loans/computations/capital.h"
#include "loans/disbursement_file.h"
#include "loans/payroll_payouts.h"
#include "loans/policies/policies.h"
#include "loans/policy_call.h"
#include "platform/dictionary/treasury.h"
#include "platform/payroll/loan_balance.h"

namespace dezor {
namespace loans {
namespace {

const Setting msp_debug_gen{"Tnp:Tp_nv Ogen_Tnp", "MSP:DebugGen", "Visualizar ogen_tnp", Setting::numeric, "0"};

// What a loan class's concepts say of its loans.
/// "S" on the capital concept: the loans that a liquidation of this very period left with a red balance are deleted.
constexpr ConceptVariable saldo_rojo{.key = "SaldoRojo"};
/// Exactly "S" on the interest concept: the balance includes the insurance accrued.
constexpr ConceptVariable msp_saldo_seg{.key = "MspSaldoSeg"};

constexpr FailureForm loans_failure{.prompt = "{error} msp {detail}"};
/// The loan's number alone does not tell the clerk why its novelty could not be written: the engine's reason follows.
constexpr FailureForm novelty_failure{.prompt = "{error} GRANDO NVN POR PRESTAMOS {subject}: {detail}"};

/// Empties a global for the run and gives it back its value when the run ends, however it ends.
class ClockFileAside {
public:
    explicit ClockFileAside(std::string& global) : global_(global), kept_(std::exchange(global, {})) {}
    ClockFileAside(const ClockFileAside&) = delete;
    ClockFileAside& operator=(const ClockFileAside&) = delete;
    ~ClockFileAside() { global_ = std::move(kept_); }

private:
    std::string& global_;
    std::string kept_;
};

struct Options {
    Debug debug;
    NoveltyKind kind;
    bool leaves_out_cash_desk;
    OutputFile* preext;  ///< none where the suite's own treasury pays the loans out
    /// The payrolls, this one among them, whose loans paid out by file go into its file: it bears their name too.
    std::vector<std::pair<std::string, std::string>> payrolls_of_file;
    /// MSP:OBSERVACION of a loan that a liquidation of this very period left with a red balance.
    std::string red_balance_mark;
    /// The loans in force whose instalment was never entered (MSP:CUOTA empty), which reads as none.
    std::unordered_set<Text<12>> without_instalment;
    /// The loans in force still to pay out whose amount lent was never entered (MSP:VALOR empty), which reads as none.
    std::unordered_set<Text<12>> without_amount;
    /// The loans that the run deletes as red balances: the file that an earlier run left may still hold them.
    std::shared_ptr<std::vector<Msp>> deleted;
};

/// A loan with its class and its borrower.
struct Account {
    const Msp& msp;
    const Cmp& cmp;
    const Emp& emp;
};

/// What a loan class's concepts say of all its loans.
struct ClassTerms {
    bool removes_red_balances = false;
    Text<8> saldomsp{};  ///< GLO:SALDOMSP as its balances are worked out
};

/// What is the same for every loan of a class, an amortization type or a concept, worked out at its first use.
class Memo {
public:
    const ClassTerms& terms_of(Run& run, const Cmp& cmp);
    Policy policy_named(const Mam& mam);
    bool is_paid_in_whole_units(Run& run, const Text<4>& concepto);
    /// Read before the run writes a row, and only where a loan waits to be paid out: the novelties of every period
    /// are many, and the run's own would be read with them. The treasury lock keeps other runs' payouts still
    /// meanwhile.
    void read_payouts(Run& run);
    const PayrollPayout* payout_of(const Account& account) const;

private:
    std::unordered_map<const Cmp*, ClassTerms> classes_;
    std::unordered_map<const Mam*, Policy> policies_;
    std::unordered_map<Text<4>, bool> whole_units_;
    std::optional<PayrollPayouts> payouts_;
};

const ClassTerms& Memo::terms_of(Run& run, const Cmp& cmp) {
    const auto [found, added] = classes_.try_emplace(&cmp);
    if (!added) return found->second;

    ClassTerms& terms = found->second;
    terms.removes_red_balances = run.variable(cmp.cpto_k, saldo_rojo).is("S");
    terms.saldomsp = run.glo.saldomsp;
    if (run.variable(cmp.cpto_i, msp_saldo_seg) == "S") {
        terms.saldomsp = fmt::format("{}S{}", padded(terms.saldomsp, 1), characters(terms.saldomsp, 2, 6));
    }
    return terms;
}

Policy Memo::policy_named(const Mam& mam) {
    const auto [found, added] = policies_.try_emplace(&mam);
    if (added) found->second = find_policy(mam.dll_gen);
    return found->second;
}

bool Memo::is_paid_in_whole_units(Run& run, const Text<4>& concepto) {
    if (const auto found = whole_units_.find(concepto); found != whole_units_.end()) return found->second;
    // Kept only once it is known: a concept whose grouping does not exist is named at each loan that it pays.
    const bool whole = dezor::is_paid_in_whole_units(run.tables, run.vsy, concepto);
    whole_units_.emplace(concepto, whole);
    return whole;
}

void Memo::read_payouts(Run& run) {
    if (run.db.exists(Sql("SELECT 1 FROM MSP WHERE MSP.ESTADO = '1' AND MSP.IND_PAG = '1'"))) {
        payouts_.emplace(run.db, &run.key);
    }
}

const PayrollPayout* Memo::payout_of(const Account& account) const {
    return payouts_ ? payouts_->of(account.msp, account.cmp.cpto_pag) : nullptr;
}

/// One novelty of a loan.
struct Item {
    Text<4> concepto{};
    double valor = 0;
    Text<3> cuota_p{};
    Text<4> cpto_asoc{};
};

/// The loan parameters, once everything that the run needs is found to be defined.
std::optional<Pmp> checked_parameters(Run& run) {
    const auto refused = [&](const char* text, const char* caption, Icon icon) {
        run.say(text, caption, icon);
        return std::nullopt;
    };
    if (!run.db.find<Tnm>(run.key.tipo_nom)) return refused("Ciclo de Nomina no definido", "", Icon::none);
    if (!run.db.find<Cnm>(run.key.clase_nom)) return refused("Clase de Nomina no definida", "", Icon::none);

    std::optional<Pmp> pmp = run.db.first<Pmp>();
    if (pmp && !pmp->archivo.blank()) return pmp;
    return refused("DILIGENCIA NOMBRE DE ARCHIVO EN PARAMETRO", "Revise parametros de Prestamos", Icon::stop);
}

/// Type "M" and class "S01" name the file of type "MS" and class "01". Each run replaces the file: were it to hold
/// the loans of the run's payroll alone, it would leave out those of the other, which pays them out by the same file.
std::vector<std::pair<std::string, std::string>> payrolls_of_file(Run& run) {
    std::vector<std::pair<std::string, std::string>> payrolls{{run.key.tipo_nom.str(), run.key.clase_nom.str()}};
    const std::string own = payroll_part(run.key.tipo_nom.str(), run.key.clase_nom.str());
    for (const Nom& nom : run.db.all<Nom>()) {
        if (payroll_part(nom.tipo_nom.str(), nom.clase_nom.str()) != own) continue;
        std::pair<std::string, std::string> payroll{nom.tipo_nom.str(), nom.clase_nom.str()};
        if (std::ranges::find(payrolls, payroll) == payrolls.end()) payrolls.push_back(std::move(payroll));
    }
    return payrolls;
}

/// The file is the payroll's own and each run replaces it whole, but its name carries no company: another database that
/// pays out by the same folder and payroll code, or a trial one beside the real one, writes the same file. Replaced,
/// the loans that its treasury had still to pay out would be in no file, so a file that holds a loan that is none of
/// this database is left where it is and the run refused, nothing of it generated. This database's own lines go, paid
/// out since or not: the file is recreated from its loans still to pay out.
OutputFile* disbursement_file(Run& run, const Pmp& pmp, const std::shared_ptr<const std::vector<Msp>>& deleted) {
    const std::filesystem::path path = disbursement_path(pmp, run.key);
    // Made first: a run of this database on another workstation that writes the file is waited for.
    OutputFile& file = run.action.output_file(path);
    // Read as the writers through other databases take turns at it, so that none is putting its own in place.
    const TurnAtFile turn(path);
    if (const std::string objection = objection_to_replacing(run.db, path, turn.descriptor()); !objection.empty()) {
        throw Failure(
            fmt::format("El archivo {} lleva {}: no se reemplaza. Retirelo una vez pagado, o de a cada base "
                        "de datos su PMP:ARCHIVO",
                        path.string(), objection));
    }
    // The other database's run may put its file there while this one runs, where there was none or only this one's:
    // the file is read again as it is replaced, once this run has committed. The loans that it deleted meanwhile as
    // red balances are no longer read there, but the lines that its earlier run wrote of them are its own.
    file.replace_only_unless(payout_file_check, [deleted] { return payout_check_facts(*deleted); });
    return &file;
}

/// The numbers of the loans that `selection` reads.
std::unordered_set<Text<12>> numbers_of(Run& run, const Sql& selection) {
    std::unordered_set<Text<12>> numbers;
    for (const Msp& msp : run.db.select<Msp>(selection.failing_as(loans_failure))) numbers.insert(msp.n_prestamo);
    return numbers;
}

/// The condition that the loan's figure was never entered, which reads as none.
Sql never_entered(Run& run, const Sql& column) {
    return dezor::never_entered(column, run.db.engine().holds_any_text());
}

Options options_of(Run& run, const Pmp& pmp) {
    // Read once for the run: a value that is no number stops it before the file is made or left unmade.
    const bool has_own_treasury = run.number(kvlg_nativa_mch) != 0;
    auto deleted = std::make_shared<std::vector<Msp>>();
    return {.debug = run.debug(msp_debug_gen),
            .kind = novelty_kind(run.glo),
            .leaves_out_cash_desk = run.setting(msp_mnj_forma_dscto).is("S"),
            .preext = has_own_treasury ? nullptr : disbursement_file(run, pmp, deleted),
            .payrolls_of_file = has_own_treasury ? decltype(Options::payrolls_of_file)() : payrolls_of_file(run),
            .red_balance_mark = fmt::format("Saldo Rojo {}{}{} O_Mvtliq", run.key.ano, run.key.mes, run.glo.periodo),
            .without_instalment = numbers_of(
                run, Sql("SELECT * FROM MSP WHERE MSP.ESTADO = ? AND ", "1") + never_entered(run, Sql("MSP.CUOTA"))),
            .without_amount =
                numbers_of(run, Sql("SELECT * FROM MSP WHERE MSP.ESTADO = ? AND MSP.IND_PAG = ? AND ", "1", "1") +
                                    never_entered(run, Sql("MSP.VALOR"))),
            .deleted = deleted};
}

/// Loans that are closed keep their rows for ever, so only those of the loans in force are read. Each row looks up
/// its own loan: far fewer rows than there are loans in force, which a list of them would have to seek one by one.
void narrow_to_loans_in_force(Tables& tables) {
    const Sql in_force(" AND MSP.ESTADO = '1')");
    tables.narrow<Lib>(select_all<Lib>() +
                       Sql(" WHERE EXISTS (SELECT 1 FROM MSP WHERE MSP.N_PRESTAMO = LIB.N_PRESTAMO") + in_force);
    tables.narrow<Cep>(select_all<Cep>() +
                       Sql(" WHERE EXISTS (SELECT 1 FROM MSP WHERE MSP.N_PRESTAMO = CEP.N_PRESTAMO") + in_force);
    tables.narrow<Dcpt>(select_all<Dcpt>() +
                        Sql(" WHERE EXISTS (SELECT 1 FROM MSP WHERE MSP.N_PRESTAMO = DCPT.CNSMSPS") + in_force);
}

void write_novelty(Run& run, Memo& memo, const Account& account, const Item& item, const Debug& debug) {
    if (item.concepto.blank()) return;
    Nvn nvn = run.novelty(account.emp, item.concepto);
    nvn.valor = memo.is_paid_in_whole_units(run, item.concepto) ? in_whole_units(item.valor, debug) : item.valor;
    nvn.n_prestamo = account.msp.n_prestamo;
    nvn.cuota_p = item.cuota_p;
    nvn.cpto_asoc = item.cpto_asoc;
    if (!item.cpto_asoc.blank()) nvn.operacion = "3";
    run.charge_to_department(nvn, account.emp);
    run.write(nvn, {novelty_failure, account.msp.n_prestamo});
}

/// A concept to be paid in whole units by a grouping that does not exist leaves the loan out whole, and named.
bool has_known_rounding(Run& run, Memo& memo, const Account& account, const std::vector<Item>& instalment) {
    return run.passes(account.msp.empleado, account.msp.n_prestamo, [&] {
        const Text<4>& payout = account.cmp.cpto_pag;
        if (account.msp.ind_pag == "1" && !payout.blank()) memo.is_paid_in_whole_units(run, payout);
        for (const Item& item : instalment) {
            if (!item.concepto.blank()) memo.is_paid_in_whole_units(run, item.concepto);
        }
    });
}

/// Payroll turns a net pay below zero into a loan. One that an earlier liquidation of this very period left behind
/// must go, since the period is being generated again.
bool is_red_balance_of_period(const Account& account, const ClassTerms& terms, const Options& options) {
    return terms.removes_red_balances && account.msp.observacion == options.red_balance_mark;
}

/// What the loan owes; 0 or less when nothing.
double balance_of(Run& run, const Account& account, const ClassTerms& terms, const Debug& debug) {
    const auto& [msp, cmp, emp] = account;
    const Text<8>& saldomsp = terms.saldomsp;
    const double balance = o_sldmsp(msp, saldomsp);
    debug(" EMPLEADO {} Glo:SaldoMsp {} saldo$ {} MSP:IND_PAG {} NOMINA EMP {}{} NOMINA GLO {}{} CMP:CPTO_K {}",
          msp.empleado, saldomsp, balance, msp.ind_pag, emp.tipo_nom, emp.clase_nom, run.key.tipo_nom,
          run.key.clase_nom, cmp.cpto_k);
    return balance;
}

/// A total below nothing reads as repaid, and so may one whose class counts the insurance accrued, stored below
/// nothing, as owed; but the loan would then be neither paid out nor charged in any period: one that this run would
/// take is named.
bool names_owed_below_nothing(Run& run, const Account& account, const ClassTerms& terms, bool at_cash_desk) {
    const Msp& msp = account.msp;
    if (!run.key.has_payroll_of(account.emp) || at_cash_desk) return false;
    const auto checked = [&] {
        if (msp.monto_t < 0) throw BadData("MSP:MONTO_T es negativo");
        if (counts_insurance(terms.saldomsp)) check_insurance_accrued(msp);
    };
    return !run.passes(msp.empleado, msp.n_prestamo, checked);
}

/// Whether the loan is one to pay out by file whose borrower is of a payroll whose loans go into this run's file.
bool is_paid_out_by_this_file(Run& run, const Msp& msp, const Emp& emp, const Options& options) {
    const std::pair<std::string, std::string> payroll{emp.tipo_nom.str(), emp.clase_nom.str()};
    return options.preext && msp.ind_pag == "1" &&
           std::ranges::find(options.payrolls_of_file, payroll) != options.payrolls_of_file.end() &&
           pays_out_by_file(run.tables.find<Fpf>(msp.formapago));
}

/// Treasury pays out the loan that it linked to a commitment, whatever its form says since: paid out here too, by file
/// or through payroll, it was lent twice. One of the run's payroll that this run would pay out is named.
bool is_paid_out_by_treasury(Run& run, const Account& account, bool would_pay_out) {
    const Msp& msp = account.msp;
    if (msp.cnsfct.blank()) return false;
    if (would_pay_out && run.key.has_payroll_of(account.emp)) {
        run.trace("Empleado {} prestamo {} enviado a Tesoreria MSP:CNSFCT {} - desembolso no generado", msp.empleado,
                  msp.n_prestamo, msp.cnsfct);
    }
    return true;
}

/// A loan run of another period, or of the borrower's former payroll, has paid the loan out through payroll, and
/// payroll has not yet taken it as paid out: paid out here too, through payroll or by file, it was lent twice. One of
/// the run's payroll is named.
bool is_paid_out_by_another_run(Run& run, Memo& memo, const Account& account) {
    const PayrollPayout* payout = memo.payout_of(account);
    if (!payout) return false;
    if (run.key.has_payroll_of(account.emp)) {
        run.trace("Empleado {} prestamo {} ya desembolsado por nomina, {} - desembolso no generado",
                  account.msp.empleado, account.msp.n_prestamo, payout->run);
    }
    return true;
}

/// Whether the loan is passed over as a red balance of the period. One of the run's payroll goes, since the period is
/// being generated again; the other payroll of the file deletes its own, and pays none of them out.
bool is_passed_as_red_balance(Run& run, const Account& account, const ClassTerms& terms, const Options& options,
                              bool of_run) {
    if (!is_red_balance_of_period(account, terms, options)) return false;
    if (of_run) {
        run.db.remove(account.msp);
        options.deleted->push_back(account.msp);
        run.trace("BORRAndo msp  {}", account.msp.n_prestamo);
    }
    return true;
}

/// Whether the run pays the loan out through payroll, but for treasury having taken it. A class with no payout concept
/// is paid out so by no run.
bool is_paid_through_payroll(Run& run, const Account& account) {
    const Fpf* fpf = run.tables.find<Fpf>(account.msp.formapago);
    return account.msp.ind_pag == "1" && fpf && fpf->form_pag.is("N") && !account.cmp.cpto_pag.blank();
}

/// Passes over a loan repaid at the cash desk, its payout too: it has nothing for the run. Treasury pays out those of a
/// form outside payroll but leaves to payroll those that payroll pays out: such a loan was lent by no one, and is named
/// while it waits.
bool passes_over_at_cash_desk(Run& run, const Account& account, bool of_run) {
    const Msp& msp = account.msp;
    if (!of_run || !msp.cnsfct.blank() || !is_paid_through_payroll(run, account)) return false;
    run.trace("Empleado {} prestamo {} descontado por caja (MSP:MnjFormaDscto S) - desembolso por nomina no generado",
              msp.empleado, msp.n_prestamo);
    return false;
}

/// Whether the loan is one to pay out in this run.
bool disburse(Run& run, Memo& memo, const Account& account, const Options& options) {
    const auto& [msp, cmp, emp] = account;
    if (msp.ind_pag != "1") return false;

    const Fpf* fpf = run.tables.find<Fpf>(msp.formapago);
    const Text<1> form = fpf ? fpf->form_pag : Text<1>();
    const bool of_run = run.key.has_payroll_of(emp);
    options.debug(
        " EMPLEADO {} MSP:FORMAPAGO {} FPF:FORM_PAG {} NOM# {:d} CMP:CPTO_PAG {} MSP:N_PRESTAMO {} "
        "MSP:VALOR {} MSP:PORC_ANTICIPO {}",
        msp.empleado, msp.formapago, form, of_run, cmp.cpto_pag, msp.n_prestamo, msp.valor, msp.porc_anticipo);
    const bool outside_payroll = pays_out_by_file(fpf);
    const bool would_pay_out = form.is("N") || (outside_payroll && options.preext);
    if (is_paid_out_by_treasury(run, account, would_pay_out)) return false;
    if (would_pay_out && is_paid_out_by_another_run(run, memo, account)) return false;
    if (!of_run) {
        if (is_paid_out_by_this_file(run, msp, emp, options)) options.preext->write_line(disbursement_record(msp));
        return false;
    }

    // A form typed "n" is paid through payroll too: treasury, which reads it in any case, sends it nowhere else.
    if (form.is("N")) {
        const double value = msp.valor - std::max(msp.porc_anticipo, 0.0);
        options.debug(" EMPLEADO {} MSP:FORMAPAGO {} MSP:VALOR {} S$ {} MSP:PORC_ANTICIPO {}", msp.empleado,
                      msp.formapago, msp.valor, value, msp.porc_anticipo);
        write_novelty(run, memo, account, {cmp.cpto_pag, value}, options.debug);
        return true;
    }
    if (outside_payroll && options.preext) options.preext->write_line(disbursement_record(msp));
    return outside_payroll;
}

/// Null, with a trace line, unless the amortization type names one of the policies.
Policy policy_of(Run& run, Memo& memo, const Msp& msp, const Mam* mam, const Debug& debug) {
    const auto missing = [&](std::string_view what) {
        run.trace("{} no ubicada para msp:tp_amortiza {} MSP:N_PRESTAMO {}", what, msp.tp_amortiza, msp.n_prestamo);
        return nullptr;
    };
    if (!mam) return missing(" error TABLA MAM");
    if (mam->dll_gen.blank()) return missing(" error politica mam:dll_gen");

    debug(
        " ANTES DE AMORTIZACION mam:dll_gen {} Glo:Tp_Nv {} msp:tp_amortiza {} MSP:N_PRESTAMO {} records(glo:tab_n) 0",
        mam->dll_gen, run.glo.tp_nv, msp.tp_amortiza, msp.n_prestamo);
    debug(" Politica mam:dll_gen {} DESDE APP ", mam->dll_gen);
    const Policy policy = memo.policy_named(*mam);
    return policy ? policy : missing(" CASE politica mam:dll_gen");
}

/// None when the policy cannot value the loan, which it then names in the trace log.
std::optional<std::vector<Tbn>> amortize(Run& run, Memo& memo, const Account& account,
                                         std::span<const Lib* const> commitments, std::optional<double> capital_left,
                                         const Options& options) {
    const auto& [msp, cmp, emp] = account;
    options.debug(" EMPLEADO {} Glo:Tp_Nv {} msp:tp_amortiza {}", msp.empleado, run.glo.tp_nv, msp.tp_amortiza);
    if (options.kind != NoveltyKind::complete) return std::vector<Tbn>();
    const Mam* mam = run.tables.find<Mam>(msp.tp_amortiza);
    const Policy policy = policy_of(run, memo, msp, mam, options.debug);
    if (!policy) return std::vector<Tbn>();
    // Read as none, the agreed instalment of a loan that was never given one charged the interest of every period and
    // never the capital; unless a plan of instalment commitments still to collect, that the run charges, repays the
    // capital instead.
    const auto repays_capital = [&](const Lib* lib) {
        return lib->cpto_asoc.blank() && lib->tp_cuota == "1" && lib->concepto == account.cmp.cpto_k &&
               unpaid(*lib) > 0 && charges_commitments_of(run, lib->concepto);
    };
    if (charges_stored_instalment(policy) && options.without_instalment.contains(msp.n_prestamo) &&
        !std::ranges::any_of(commitments, repays_capital)) {
        trace_skipped(run.trace, msp.empleado, msp.n_prestamo, BadData("MSP:CUOTA en blanco"));
        return std::nullopt;
    }

    Loan loan{msp, cmp, *mam, emp, run.cpr, run.tnm, run.suite, run.tables};
    loan.commitments = commitments;
    loan.capital_left = capital_left;
    std::optional<std::vector<Tbn>> rows = apply(policy, loan);
    const Msp& changed = loan.msp;
    if (loan.stores && (changed.cuota != msp.cuota || changed.i != msp.i)) {
        run.db.update(changed, changed.cuota, changed.i);
    }
    return rows;
}

/// What the loan's instalments of capital have still to collect of what it owes, as each is charged.
class LeftToCollect {
public:
    LeftToCollect(Run& run, const Account& account, double owed) : run_(run), account_(account), left_(owed) {}

    /// Whether commitments of capital are charged in the period.
    bool commitments_collect = false;

    bool collects_capital(const Lib& lib) const { return lib.cpto_asoc.blank() && lib.concepto == account_.cmp.cpto_k; }
    void hand_back(double value) { left_ -= value; }

    /// What is left for the policy's own capital, where commitments of capital are charged.
    std::optional<double> for_capital() const { return commitments_collect ? std::optional(left_) : std::nullopt; }

    /// Cuts `value` to what is left, naming `what` where it does; false where nothing is left to charge.
    bool charge(double& value, std::string_view what) {
        if (value > left_) {
            const double left = std::max(left_, 0.0);
            run_.trace("Empleado {} prestamo {} {} por {} cobrado hasta el saldo del prestamo {}",
                       account_.msp.empleado, account_.msp.n_prestamo, what, value, left);
            value = left;
            if (value <= 0) return false;
        }
        left_ -= value;
        return true;
    }

private:
    Run& run_;
    const Account& account_;
    double left_;
};

/// The novelties of the period's instalment: the commitments, then the rows of the policy. None when the policy
/// cannot value the loan: it is then named in the trace log, and no part of it is to be paid or charged.
std::optional<std::vector<Item>> instalment_of(Run& run, Memo& memo, const Account& account, double owed,
                                               std::span<const Lib* const> commitments, const Options& options) {
    const Msp& msp = account.msp;
    const Debug& debug = options.debug;
    std::vector<Item> items;
    if (options.kind == NoveltyKind::disbursements_only || !run.key.has_payroll_of(account.emp)) return items;
    if (debug) {
        debug(" VERIFICA FECHA EMPLEADO {} MSP:N_PRESTAMO {} MSP:F_INICIO {} CPR:F_FIN {}", msp.empleado,
              msp.n_prestamo, slashed(msp.f_inicio), slashed(run.cpr.f_fin));
    }
    if (run.cpr.f_fin < msp.f_inicio) return items;

    std::vector<std::pair<const Lib*, double>> due;
    for (const Lib* lib : commitments) {
        const std::optional<double> value = commitment_value(run, *lib, debug);
        if (!value) continue;
        // One that no novelty can hold is no part of the loan to charge apart from the rest.
        if (!run.passes(msp.empleado, msp.n_prestamo, [&] { check_amount(*value, "LIB:VALOR"); })) return std::nullopt;
        due.emplace_back(lib, *value);
    }
    // An instalment that recurs when paid, paid beyond its amount, hands the rest back below nothing: the others may
    // collect that much more, or the loan was charged short of what it owes.
    LeftToCollect left(run, account, owed);
    for (const auto& [lib, value] : due) {
        if (left.collects_capital(*lib) && value < 0) left.hand_back(value);
    }
    for (auto [lib, value] : due) {
        // The instalments of capital collect what the loan owes, and no more: those due together, or one typed beyond
        // it, deducted more than the whole loan owed.
        if (left.collects_capital(*lib) && value > 0) {
            left.commitments_collect = true;
            if (!left.charge(value, fmt::format("compromiso {}", lib->cuota_p))) continue;
        }
        items.push_back({lib->concepto, value, lib->cuota_p, lib->cpto_asoc});
    }

    const std::optional<std::vector<Tbn>> rows = amortize(run, memo, account, commitments, left.for_capital(), options);
    if (!rows) return std::nullopt;
    debug(" DESPUES DE DLL DISTRIBUYE CONCEPTOS records(glo:tab_n) {}", rows->size());
    for (const Tbn& tbn : *rows) {
        debug(" tbn:CONCEPTO {} s$ {}", tbn.concepto, tbn.valor);
        double value = tbn.valor;
        // Beside the commitments of capital due, the policy's own capital collects what they leave of the loan: one
        // that does not keep that balance aside charged its instalment in full on top of them.
        const bool is_capital = tbn.concepto == account.cmp.cpto_k && value > 0;
        if (left.commitments_collect && is_capital && !left.charge(value, fmt::format("capital {}", tbn.concepto))) {
            continue;
        }
        items.push_back({tbn.concepto, value});
    }
    return items;
}

/// A loan's dates may be left empty (not approved, charged from the first period, counted from its start), but a text
/// that is no date could be any day.
void check_dates_of(const Msp& msp, std::span<const Lib* const> commitments) {
    check_dates(msp, msp.f_aprobado, msp.f_inicio, msp.f_ult_dscto, msp.f_ult_int);
    for (const Lib* lib : commitments) check_dates(*lib, lib->fecha, lib->fecha_cobro);
}

/// The amount lent is the base of the instalment and of the insurance. One below nothing, or one that no novelty can
/// hold, can only come of a stored fault. A loan of none is worked out as it stands: one that carries only commitments
/// may lend nothing.
void check_amount_lent(const Msp& msp) {
    if (msp.valor < 0) throw BadData("MSP:VALOR es negativo");
    check_amount(msp.valor, "MSP:VALOR");
}

/// An advance is paid out of the amount lent: one beyond it would pay out less than nothing through payroll, a
/// deduction that the borrower never owed.
void check_advance(Run& run, const Account& account) {
    const Msp& msp = account.msp;
    if (msp.porc_anticipo > msp.valor && is_paid_through_payroll(run, account)) {
        throw BadData("MSP:PORC_ANTICIPO mayor que MSP:VALOR");
    }
}

/// Cut to what the payout file carries, the code would name another borrower, or none, to whoever pays the loan out.
void check_borrower_fits_payout(Run& run, const Msp& msp, const Options& options) {
    if (msp.ind_pag != "1" || !options.preext || disbursement_carries_borrower_of(msp)) return;
    if (pays_out_by_file(run.tables.find<Fpf>(msp.formapago))) {
        throw BadData("MSP:EMPLEADO no cabe en los 12 caracteres de PREEXT");
    }
}

/// Whether the run pays the loan out, through payroll or by its file, but for treasury having taken it.
bool is_paid_out_here(Run& run, const Account& account, const Options& options) {
    const Msp& msp = account.msp;
    const bool by_file = options.preext && pays_out_by_file(run.tables.find<Fpf>(msp.formapago));
    return is_paid_through_payroll(run, account) || (msp.ind_pag == "1" && by_file);
}

/// Whether the loan waits to be paid out by anyone: by the run, through payroll or by its file, or by treasury, which
/// pays out those of a class with a payout concept that payroll does not.
bool waits_for_payout(Run& run, const Account& account, const Options& options) {
    return is_paid_out_here(run, account, options) || (account.msp.ind_pag == "1" && !account.cmp.cpto_pag.blank());
}

/// Treasury pays out the loan that it linked: what its payout here could not be leaves it charged all the same.
void check_lent(Run& run, const Account& account, const Options& options) {
    const Msp& msp = account.msp;
    check_amount_lent(msp);
    if (!msp.cnsfct.blank()) return;
    // Read as none, it was paid out as nothing here while the loan was charged as lent; treasury sends none such, so
    // one that treasury pays out was lent by no one and charged all the same.
    if (options.without_amount.contains(msp.n_prestamo) && waits_for_payout(run, account, options)) {
        throw BadData("MSP:VALOR en blanco");
    }
    check_advance(run, account);
    check_borrower_fits_payout(run, msp, options);
}

/// Whether the loan had anything for this run.
bool generate_loan(Run& run, Memo& memo, const Msp& msp, const Options& options) {
    const Debug& debug = options.debug;
    if (debug) {
        debug(
            " iNICIA EMPLEADO {} MSP:N_PRESTAMO {} MSP:F_APROBADO {} MSP:CLASE_PRE {} Dezor:Ogen_TnpCFecha {} "
            "MSP:TIPODESCUENTO {}",
            msp.empleado, msp.n_prestamo, msp.f_aprobado.number(), msp.clase_pre, pledge_date_setting(run),
            msp.tipodescuento);
    }
    const Cmp* cmp = run.tables.find<Cmp>(msp.clase_pre);
    // A loan's commitments are looked up once, for its dates and for its charges: most loans have none.
    const Emp* emp = nullptr;
    std::span<const Lib* const> commitments;
    const auto checked = [&] {
        emp = run.tables.find<Emp>(msp.empleado);
        commitments = commitments_of(run.tables, msp, FailureForm{});
        check_dates_of(msp, commitments);
    };
    if (!run.passes(msp.empleado, msp.n_prestamo, checked)) return false;
    if (!msp.f_aprobado.is_set()) return false;
    // A loan in force that names no borrower or no class can be charged to no one, but is not to vanish.
    const auto unknown = [&](const char* column) {
        trace_skipped(run.trace, msp.empleado, msp.n_prestamo, BadData(fmt::format("{} no existe", column)));
        return false;
    };
    if (!emp) return unknown("MSP:EMPLEADO");
    if (!cmp) return unknown("MSP:CLASE_PRE");

    const Account account{msp, *cmp, *emp};
    const ClassTerms& terms = memo.terms_of(run, *cmp);
    const bool of_run = run.key.has_payroll_of(*emp);
    // A loan of the other payroll of the file is checked only as one of its lines: its own run names the rest.
    const bool of_file = of_run || is_paid_out_by_this_file(run, msp, *emp, options);
    if (of_file && is_passed_as_red_balance(run, account, terms, options, of_run)) return false;
    const bool at_cash_desk = options.leaves_out_cash_desk && msp.tipodescuento.is("CAJA");
    if (names_owed_below_nothing(run, account, terms, at_cash_desk)) return false;
    const double owed = balance_of(run, account, terms, debug);
    if (owed <= 0) return false;
    if (at_cash_desk) return passes_over_at_cash_desk(run, account, of_run);

    debug(
        " EMPLEADO {} emp:tipo_nom {} emp:clase_nom {} glo:tipo_nom {} glo:clase_nom {} MSP:IND_PAG {} "
        "MSP:FORMAPAGO {}",
        msp.empleado, emp->tipo_nom, emp->clase_nom, run.key.tipo_nom, run.key.clase_nom, msp.ind_pag, msp.formapago);
    if (of_file && !run.passes(msp.empleado, msp.n_prestamo, [&] { check_lent(run, account, options); })) return false;
    // Valued before anything is paid out or charged, so that a loan named as not processed has no row at all.
    const std::optional<std::vector<Item>> instalment = instalment_of(run, memo, account, owed, commitments, options);
    if (!instalment) return false;
    if (!has_known_rounding(run, memo, account, *instalment)) return false;
    const bool disbursed = disburse(run, memo, account, options);
    for (const Item& item : *instalment) write_novelty(run, memo, account, item, debug);
    const bool charged = !instalment->empty();
    debug(" FIN PRESTAMO  EMPLEADO {} MSP:N_PRESTAMO {}", msp.empleado, msp.n_prestamo);
    debug(" ");
    return disbursed || charged;
}

/// A loan in force whose total to repay was never entered reads as owing nothing: it would be neither paid out nor
/// charged, here or by treasury, in any period. Those of no borrower or class, or of bad data, are named as read.
void name_loans_without_total(Run& run, const Options& options) {
    const Sql untotalled = Sql("SELECT * FROM MSP  WHERE  MSP.ESTADO  = ? AND ", "1") +
                           never_entered(run, Sql("MSP.MONTO_T")) + Sql(" ORDER BY MSP.F_APROBADO ");
    Rows<Msp> rows = run.db.select<Msp>(untotalled.failing_as(loans_failure));
    for (const Msp& msp : rows) {
        if (!rows.is_sound() || !msp.f_aprobado.is_set() || !run.tables.find<Cmp>(msp.clase_pre)) continue;
        const Emp* emp = run.tables.find<Emp>(msp.empleado);
        if (!emp || !run.key.has_payroll_of(*emp)) continue;
        if (options.leaves_out_cash_desk && msp.tipodescuento.is("CAJA")) continue;
        trace_skipped(run.trace, msp.empleado, msp.n_prestamo, BadData("MSP:MONTO_T en blanco"));
    }
}

}  // namespace
}  // namespace loans

void ogen_tnp(Run& run) {
    using namespace loans;
    if (run.is_empty<Msp>()) return run.say("NO HAY PRESTAMOS DISPONIBLES", "", Icon::none);
    run.name_process("Ogen_Tnp");
    const std::optional<Pmp> pmp = checked_parameters(run);
    if (!pmp) return;

    // Loan runs and treasury batches pay a loan out once between them, each by what the others have paid out: one
    // under way on another workstation, of another period or payroll, would have the loans it pays out paid here too.
    run.db.engine().also_lock(treasury_lock);
    const Options options = options_of(run, *pmp);
    narrow_to_loans_in_force(run.tables);
    // The policies read their modes from the global that holds the windows' clock file: it is theirs for the run.
    const ClockFileAside clock_file(run.glo.string);
    run.suite.tab_n.clear();

    const Sql in_force("SELECT * FROM MSP  WHERE  MSP.ESTADO  = ? ORDER BY MSP.F_APROBADO ", "1");
    options.debug(" FILTRADO MSP {}", in_force.shown());
    Memo memo;
    memo.read_payouts(run);
    bool generated = false;
    for (const Msp& msp : run.source<Msp>(in_force.failing_as(loans_failure))) {
        generated |= generate_loan(run, memo, msp, options);
    }
    name_loans_without_total(run, options);
    if (!generated) run.say("Prestamos no generados", "Atencion");
}

}  // namespace dezor
