#include "loans/generator.h"

#include <csignal>
#include <fstream>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

#include "frame/console/generation.h"
#include "frame/shipments/extraction.h"
#include "loans/loan_test.h"
#include "loans/policy_list.h"
#include "platform/dictionary/files.h"
#include "platform/dictionary/treasury.h"
#include "platform/files/machine.h"
#include "platform/files/windows_1252.h"
#include "platform/suite/kept_files.h"
#include "support/lock_wait.h"
#include "support/traced_child.h"

namespace dezor {
namespace {

class LoanGenerator : public LoanTest {
protected:
    LoanGenerator() {
        hire({.empleado = "AWAY", .clase_nom = "02"});
        add(Pmp{.archivo = "PRE"}, Fpf{.formapago = "NOMINA", .form_pag = "N"},
            Fpf{.formapago = "CHEQUE", .form_pag = "R"});
        glo.tp_nv = "C";
    }

    /// Stores the loan, its class and its type as the test has changed them, and generates.
    std::string run() {
        db.remove(msp);
        empty<Cmp>();
        db.remove(mam);
        add(msp, cmp, mam);
        return listed(generate(ogen_tnp));
    }

    /// Loan L1 and another's L2 paid out by file in the period's earlier run; L1 then marked a red balance of the
    /// period.
    void pay_out_by_file_then_mark_a_red_balance() {
        glo.periodo = "7";
        msp.ind_pag = "1";
        msp.formapago = "CHEQUE";
        add(other_loan("L2", "E1"));
        run();
        ASSERT_THAT(contents_of("PREMS01"), HasSubstr("L1"));

        msp.observacion = "Saldo Rojo 2026037 O_Mvtliq";
        set_for("K", "SaldoRojo", "S");
    }

    /// Gives `other` this database's payroll, loan parameters and borrowers, as another company of the same payroll
    /// code, or a trial copy, holds them.
    void copy_payroll_into(Database& other) {
        const auto copy = [&]<class... Row>() {
            (..., [&] {
                for (const Row& row : db.all<Row>()) other.insert(row);
            }());
        };
        copy.operator()<Cnm, Env, Esso, Vsy, Tnm, Nom, Cpr, Cpt, Hsl, Emp, Pmp, Fpf>();
        other.insert(cmp);
        other.insert(mam);
    }

    Msp other_loan(std::string_view number, std::string_view employee) const {
        Msp other = msp;
        other.n_prestamo = number;
        other.empleado = employee;
        return other;
    }
};

TEST_F(LoanGenerator, WritesWhatTheKindAsksFor) {
    msp.ind_pag = "1";
    msp.formapago = "NOMINA";
    msp.porc_anticipo = 300'000;
    mam.dll_gen = "pganu";
    add(Lib{0, "E1", "L1", "0071", "K", "1", Date(2026, 3, 5), {}, 7'000}, Lib{.empleado = "E1",
                                                                               .n_prestamo = "L1",
                                                                               .concepto = "N",
                                                                               .fecha = cpr.f_fin,
                                                                               .valor = 9'000,
                                                                               .cpto_asoc = "PRI"});

    glo.string = "P";
    glo.ind_convenio = 1;
    EXPECT_EQ(run(), "P 900000, K 7000, N 9000, I 20000, K 80000, S 600");
    const std::vector<Nvn> rows = novelties();
    EXPECT_THAT(each(rows, &Nvn::cuota_p), ElementsAre("", "007", "", "", "", ""));
    EXPECT_THAT(each(rows, &Nvn::operacion), ElementsAre("", "", "3", "", "", ""));
    EXPECT_EQ(rows[2].cpto_asoc, "PRI");
    EXPECT_EQ(rows[5].n_prestamo, "L1");
    EXPECT_EQ(rows[5].agreement, (Agreement{.convenio = "PRO"}));

    for (const auto& [kind, written] : {std::pair{"s", "P 900000, N 9000"}, {"D", "P 900000"}, {"X", "P 900000"}}) {
        glo.tp_nv = kind;
        EXPECT_EQ(run(), written) << kind;
    }
}

TEST_F(LoanGenerator, GivesTheWindowsClockFileBackOnceItsPoliciesHaveRun) {
    // The windows keep their clock file in the global from which the policies read their modes: the run empties it
    // for the policies, and the clock shipments that the clerk runs next in the same windows need it again.
    msp.ind_pag = "1";
    msp.formapago = "NOMINA";
    mam.dll_gen = "pganu";
    glo.string = "PORTERIA.TXT";
    EXPECT_EQ(run(), "P 1200000, I 20000, K 80000, S 600");
    EXPECT_EQ(glo.string, "PORTERIA.TXT");
}

TEST_F(LoanGenerator, PaysOutThroughPayrollAFormReadAsPayrollInAnyCase) {
    // Treasury leaves to payroll every form that reads "N" in any case, so payroll must pay it out.
    add(Fpf{.formapago = "PLANILLA", .form_pag = "n"});
    msp.ind_pag = "1";
    msp.formapago = "PLANILLA";
    msp.porc_anticipo = 300'000;
    glo.tp_nv = "D";
    EXPECT_EQ(run(), "P 900000");

    msp.porc_anticipo = msp.valor + 1;
    EXPECT_EQ(run(), "");
    EXPECT_EQ(traced(), "NO PROCESADO - Empleado E1 registro L1: MSP:PORC_ANTICIPO mayor que MSP:VALOR\n");
}

TEST_F(LoanGenerator, PaysOutByFileAFormReadAsOutsidePayrollInAnyCase) {
    // Charged every period from its approval on, a loan whose form no payout reads would be repaid and never lent.
    add(Fpf{.formapago = "GIRO", .form_pag = "r"}, Fpf{.formapago = "ORDEN", .form_pag = "o"});
    msp.ind_pag = "1";
    for (const char* form : {"GIRO", "ORDEN"}) {
        SCOPED_TRACE(form);
        std::filesystem::remove("PREMS01");
        msp.formapago = form;
        run();
        EXPECT_THAT(contents_of("PREMS01"), testing::StartsWith(fmt::format("E1          {}", form[0])));
    }
}

/// Treasury pays out the loans that it links to a commitment. Listed again in the file, which is read to pay loans
/// out, or paid through payroll, where its form was turned to payroll since, the loan was lent twice. It is still
/// repaid as any other loan; once its commitment is taken back it is paid out again here.
TEST_F(LoanGenerator, PaysOutNoLoanThatTreasuryHasTakenButChargesItsInstalments) {
    msp.ind_pag = "1";
    for (const char* form : {"CHEQUE", "NOMINA"}) {
        SCOPED_TRACE(form);
        msp.formapago = form;
        msp.cnsfct = "2026030451234515Tnp";
        std::filesystem::remove("PREMS01");
        EXPECT_EQ(run(), "I 20000, K 80000, S 600");
        EXPECT_EQ(contents_of("PREMS01"), "");
        EXPECT_EQ(traced(),
                  "Empleado E1 prestamo L1 enviado a Tesoreria MSP:CNSFCT 2026030451234515Tnp - desembolso no "
                  "generado\n");

        msp.cnsfct = "";
        EXPECT_EQ(run(), std::string_view(form) == "NOMINA" ? "P 1200000, I 20000, K 80000, S 600"
                                                            : "I 20000, K 80000, S 600");
        EXPECT_EQ(contents_of("PREMS01").empty(), std::string_view(form) == "NOMINA");
        EXPECT_EQ(traced(), "");
    }
}

/// Payroll takes a loan as paid out (MSP:IND_PAG no longer "1") only as it settles the period whose loan run paid it
/// out. The loan run of the next period, or of the borrower's new payroll, generated before then paid it out again,
/// through payroll or by file: lent twice. It is named instead; once the run that paid it out is undone, or where that
/// payout was of an earlier loan under its number, of a period that ended before this one was approved, it is paid out.
/// So is one marked to pay out anew after payroll closed the period of its payout, having taken that one.
TEST_F(LoanGenerator, PaysOutALoanOnceWhileAnotherRunsPayoutOfItWaitsForPayroll) {
    vsy.envio_prest = glo.envio;
    go_unattended();
    add(Cnm{.clase_nom = "02"});
    const Cpr march = cpr;
    Cpr april = march;
    april.mes = "04";
    april.f_ini = april.f_desde = Date(2026, 4, 1);
    april.f_fin = april.f_hasta = Date(2026, 4, 30);
    Cpr march_of_02 = march;
    march_of_02.clase_nom = "02";
    const auto point_at = [&](const Cpr& period) {
        cpr = period;
        nom = {.tipo_nom = period.tipo_nom, .clase_nom = period.clase_nom};
        store_run_rows();
        trace.clear();
    };
    const auto generated = [&](const Cpr& period) {
        point_at(period);
        generate_unattended(suite, "AAE", "D");
        return listed(db.all<Nvn>(select_all<Nvn>() + Sql(" WHERE ") + RunKey::of(glo).condition_on(Nvn::table())));
    };
    const auto undone = [&](const Cpr& period) {
        point_at(period);
        return extraer_envio(suite);
    };
    const std::string named =
        "Empleado E1 prestamo L1 ya desembolsado por nomina, Envio XX MS/01 2026/03/1 - desembolso no generado";
    const Msp to_pay_out = msp;
    const Emp of_01 = borrower;
    const struct {
        const char* why;
        Cpr period;
        std::function<void()> change;
        bool paid_out;
    } cases[] = {
        {"the next period", april, [] {}, false},
        {"the next period, the form turned to the file's since", april, [&] { msp.formapago = "CHEQUE"; }, false},
        {"the borrower's new payroll", march_of_02,
         [&] {
             Emp moved = of_01;
             moved.clase_nom = "02";
             db.remove(of_01);
             add(moved);
         },
         false},
        {"a loan approved after the period of the payout", april, [&] { msp.f_aprobado = Date(2026, 4, 2); }, true},
        {"a loan marked to pay out again once payroll closed the period of the payout", april,
         [&] {
             Cpr closed = march;
             closed.estado = "C";
             db.remove(closed);
             add(closed);
         },
         true},
    };
    for (const auto& [why, period, change, paid_out] : cases) {
        SCOPED_TRACE(why);
        empty<Nvn, Tev, Msp, Cmp, Mam>();
        db.remove(of_01);
        add(of_01);
        msp = to_pay_out;
        msp.ind_pag = "1";
        msp.formapago = "NOMINA";
        add(msp, cmp, mam);
        ASSERT_EQ(generated(march), "P 1200000");

        change();
        db.remove(msp);
        add(msp);
        std::filesystem::remove("PREMS01");
        std::filesystem::remove("PREMS02");
        const bool by_file = msp.formapago == "CHEQUE";
        EXPECT_EQ(generated(period), paid_out && !by_file ? "P 1200000" : "");
        EXPECT_EQ(contents_of(fmt::format("PREMS{}", period.clase_nom)).empty(), !(paid_out && by_file));
        EXPECT_EQ(traced().find(named) == std::string::npos, paid_out);
        if (paid_out) continue;

        ASSERT_EQ(undone(march), Outcome::done);
        EXPECT_EQ(generated(period), by_file ? "" : "P 1200000");
        EXPECT_EQ(contents_of(fmt::format("PREMS{}", period.clase_nom)).find("L1") != std::string::npos, by_file);
        EXPECT_THAT(traced(), Not(HasSubstr(named)));
    }
}

/// Loan runs and treasury batches pay a loan out once between them, each by what the others have paid out; but none
/// sees what another workstation has not committed. A loan run of the period before, or a batch, paying the loan out
/// there while this run read it had it paid out here as well: this run waits for it.
TEST_F(LoanGenerator, PaysOutNoLoanThatALoanRunOrATreasuryBatchOfAnotherWorkstationIsPayingOut) {
    if (!on_postgresql()) GTEST_SKIP() << "one workstation writes at a time";
    msp.ind_pag = "1";
    msp.formapago = "NOMINA";
    const Msp to_pay_out = msp;
    const Cpr march = cpr;
    const struct {
        const char* why;
        std::function<void(Database&)> pay_out;
        const char* named;
    } cases[] = {
        {"a loan run of the period before",
         [&](Database& other) {
             other.insert(Nvn{.tipo_nom = "MS",
                              .clase_nom = "01",
                              .envio = glo.envio,
                              .ano = "2026",
                              .mes = "03",
                              .periodo = "1",
                              .empleado = "E1",
                              .concepto = "P",
                              .valor = 1'200'000,
                              .f_p_liq = march.f_fin,
                              .n_prestamo = "L1"});
         },
         "Empleado E1 prestamo L1 ya desembolsado por nomina, Envio XX MS/01 2026/03/1 - desembolso no generado"},
        {"a treasury batch",
         [&](Database& other) {
             Msp linked = to_pay_out;
             linked.cnsfct = "F-9";
             other.update(linked, linked.cnsfct);
         },
         "Empleado E1 prestamo L1 enviado a Tesoreria MSP:CNSFCT F-9 - desembolso no generado"},
    };
    glo.tp_nv = "D";
    for (const auto& [why, pay_out, named] : cases) {
        SCOPED_TRACE(why);
        empty<Nvn>();
        msp = to_pay_out;
        db.remove(msp);
        empty<Cmp>();
        db.remove(mam);
        add(msp, cmp, mam);
        cpr = march;
        cpr.mes = "04";
        cpr.f_ini = cpr.f_desde = Date(2026, 4, 1);
        cpr.f_fin = cpr.f_hasta = Date(2026, 4, 30);
        store_run_rows();
        trace.clear();

        Database workstation(connect(database.address()));
        Transaction paying_out(workstation, treasury_lock);
        pay_out(workstation);
        std::thread committing = commit_once_another_waits(workstation, paying_out);
        launch_directly(suite, ogen_tnp);
        committing.join();
        EXPECT_EQ(listed(db.all<Nvn>(select_all<Nvn>() + Sql(" WHERE ") + RunKey::of(glo).condition_on(Nvn::table()))),
                  "");
        EXPECT_THAT(traced(), HasSubstr(named));
    }
}

/// A payout that the run makes is checked, and one it cannot make names the loan and charges nothing of it. A loan that
/// treasury has paid out is paid out here neither by file nor through payroll, so what its payout here could not be
/// is no reason to leave its instalments uncharged: lent, it would never be repaid.
TEST_F(LoanGenerator, ChargesALoanThatTreasuryPaidOutWhateverItsPayoutHereCouldNotBe) {
    hire({.empleado = "1001000000001"});
    const Msp in_force = msp;
    const struct {
        const char* why;
        std::function<void()> change;
    } cases[] = {
        {"a borrower's code that the file cannot carry",
         [&] { msp.empleado = "1001000000001", msp.formapago = "CHEQUE"; }},
        {"an advance beyond the loan, its form turned to payroll since",
         [&] { msp.formapago = "NOMINA", msp.porc_anticipo = msp.valor + 1; }},
    };
    for (const auto& [why, change] : cases) {
        SCOPED_TRACE(why);
        msp = in_force;
        msp.ind_pag = "1";
        change();
        msp.cnsfct = "2026030451234515Tnp";
        std::filesystem::remove("PREMS01");
        empty<Nvn, Tev>();
        trace.clear();
        EXPECT_EQ(run(), "I 20000, K 80000, S 600");
        EXPECT_EQ(contents_of("PREMS01"), "");
        EXPECT_EQ(traced(), fmt::format("Empleado {} prestamo L1 enviado a Tesoreria MSP:CNSFCT 2026030451234515Tnp - "
                                        "desembolso no generado\n",
                                        msp.empleado));
    }
}

/// Where the loan runs pass over the loans repaid at the cash desk, their payout too, treasury pays out those of a form
/// outside payroll; but it leaves to payroll those that payroll pays out, and such a loan was lent by no one, without a
/// word. It is named while it waits to be paid out; nothing of it is written.
TEST_F(LoanGenerator, NamesALoanRepaidAtTheCashDeskThatOnlyItsPayoutThroughPayrollWouldLend) {
    set("MSP:MnjFormaDscto", "S");
    msp.tipodescuento = "caja ";
    const Msp at_cash_desk = msp;
    const struct {
        const char* why;
        std::function<void()> change;
        bool named;
    } cases[] = {
        {"to pay out through payroll", [&] { msp.ind_pag = "1", msp.formapago = "NOMINA"; }, true},
        {"by file, which treasury pays out", [&] { msp.ind_pag = "1", msp.formapago = "CHEQUE"; }, false},
        {"paid out by treasury already",
         [&] { msp.ind_pag = "1", msp.formapago = "NOMINA", msp.cnsfct = "2026030451234515Tnp"; }, false},
        {"paid out already", [&] { msp.formapago = "NOMINA"; }, false},
        {"of a class that no run pays out through payroll",
         [&] { msp.ind_pag = "1", msp.formapago = "NOMINA", cmp.cpto_pag = ""; }, false},
    };
    for (const auto& [why, change, named] : cases) {
        SCOPED_TRACE(why);
        msp = at_cash_desk;
        change();
        trace.clear();
        EXPECT_EQ(run(), "");
        EXPECT_EQ(traced(), named ? "Empleado E1 prestamo L1 descontado por caja (MSP:MnjFormaDscto S) - desembolso "
                                    "por nomina no generado\n"
                                  : "");
    }
}

/// The loan's instalment commitments of capital collect what it owes: those due together, or one typed beyond it,
/// deducted more than the whole loan owed. They charge it up to what is owed, in the order they are charged, and each
/// one cut short is named; those of another concept, or of other charges (an associated concept), are no part of it.
TEST_F(LoanGenerator, ChargesItsInstalmentCommitmentsNoMoreThanTheLoanOwes) {
    add(Lib{0, "E1", "L1", "0071", "K", "1", Date(2026, 1, 30), {}, 700'000},
        Lib{0, "E1", "L1", "0081", "K", "1", Date(2026, 2, 28), {}, 900'000, 100'000},
        Lib{0, "E1", "L1", "0091", "K", "1", Date(2026, 3, 30), {}, 50'000},
        Lib{0, "E1", "L1", "0092", "I", "1", Date(2026, 3, 30), {}, 5'000},
        Lib{.empleado = "E1",
            .n_prestamo = "L1",
            .concepto = "N",
            .fecha = cpr.f_fin,
            .valor = 9'000,
            .cpto_asoc = "PRI"});
    EXPECT_EQ(run(), "K 700000, K 300000, I 5000, N 9000, I 20000, S 600");
    EXPECT_EQ(traced(),
              "Empleado E1 prestamo L1 compromiso 0081 por 800000 cobrado hasta el saldo del prestamo 300000\n"
              "Empleado E1 prestamo L1 compromiso 0091 por 50000 cobrado hasta el saldo del prestamo 0\n");
}

/// The capital that the policy charges beside the instalment commitments of capital due in the period collects what
/// they leave of the loan, and no more: a policy that does not keep the balance its commitments will collect charged
/// its own instalment in full on top of them (1,050,000 for 1,000,000). The policies that do keep it charge as before,
/// and so does a loan with no commitment of capital due.
TEST_F(LoanGenerator, ChargesThePolicysCapitalNoMoreThanItsInstalmentCommitmentsLeaveOwed) {
    const Lib due{0, "E1", "L1", "0071", "K", "1", Date(2026, 1, 30), {}, 950'000};
    const Lib of_interest{0, "E1", "L1", "0072", "I", "1", Date(2026, 1, 30), {}, 950'000};
    const struct {
        const char* policy;
        Lib commitment;
        const char* rows;
        const char* cut;
    } cases[] = {
        {"PGMCI", due, "K 950000, K 50000, I 12000, S 600", "100000"},
        {"PGFHN", due, "K 950000, I 20000, K 50000, S 600", "100000"},
        {"PGFGE", due, "K 950000, I 30000, K 50000, S 600", "70000"},
        {"PGDTV", due, "K 950000, K 50000, I 10000, S 1000", "100000"},
        {"PGKSI", due, "K 950000, I 20000, K 50000, S 600", ""},
        {"PGMCI", of_interest, "I 950000, K 100000, I 24000, S 600", ""},
    };
    for (const auto& [policy, commitment, rows, cut] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", policy, commitment.concepto));
        mam.dll_gen = policy;
        empty<Lib>();
        add(commitment);
        trace.clear();
        EXPECT_EQ(run(), rows);
        EXPECT_EQ(traced(), *cut ? fmt::format("Empleado E1 prestamo L1 capital K por {} cobrado hasta el saldo del "
                                               "prestamo 50000\n",
                                               cut)
                                 : "");
    }
}

/// An instalment whose interest is a share of it charges that interest on the capital that it charges: where the
/// instalment commitments of capital due beside it leave less owed than the instalment, on what they leave, and none
/// where they leave nothing.
TEST_F(LoanGenerator, ChargesTheInterestOnAnInstalmentOnlyOnTheCapitalThatItCharges) {
    mam.dll_gen = "PGMCI";
    for (const auto& [commitment, rows] :
         {std::pair{950'000.0, "K 950000, K 50000, I 12000, S 600"}, {1'000'000.0, "K 1000000, S 600"}}) {
        SCOPED_TRACE(commitment);
        empty<Lib>();
        add(Lib{0, "E1", "L1", "0071", "K", "1", Date(2026, 1, 30), {}, commitment});
        EXPECT_EQ(run(), rows);
    }
}

/// An instalment commitment that recurs when paid may hand back what was paid beyond it, as a negative amount: it is
/// part of what the instalments collect together, or the loan was charged short of what it owes and said to be charged
/// up to it.
TEST_F(LoanGenerator, CountsWhatAnInstalmentCommitmentHandsBackAmongThoseThatCollectTheLoan) {
    const Lib owed{0, "E1", "L1", "0071", "K", "1", Date(2026, 1, 30), {}, 1'100'000};
    const Lib handed_back{0, "E1", "L1", "0061", "K", "1", Date(2026, 1, 15), {}, 50'000, 150'000, {}, "R"};
    for (const bool handed_back_first : {true, false}) {
        empty<Lib>();
        if (handed_back_first) {
            add(handed_back, owed);
        } else {
            add(owed, handed_back);
        }
        EXPECT_EQ(run(),
                  handed_back_first ? "K -100000, K 1100000, I 20000, S 600" : "K 1100000, K -100000, I 20000, S 600");
        EXPECT_EQ(traced(), "") << handed_back_first;
    }
}

TEST_F(LoanGenerator, ChargesCommitmentsByTheirDates) {
    const Date december(2025, 12, 15), march(2026, 3, 15), march_31(2026, 3, 31), april(2026, 4, 1);
    // clang-format off
    const struct {
        const char* reason;
        const char* date_rule;
        Lib lib;
        const char* rows;
    } cases[] = {
        {"an old instalment is still owed", "S",
         {.tp_cuota = "1", .fecha = december, .valor = 9, .acum_pag = 2}, "K 7"},
        {"but waits for its collection day", "S",
         {.tp_cuota = "1", .fecha = march, .fecha_cobro = march_31, .valor = 9}, ""},
        {"neither instalment nor pledge", "S", {.tp_cuota = "2", .fecha = march, .valor = 9}, ""},
        {"a concept that takes none", "S", {.concepto = "NO", .tp_cuota = "1", .valor = 9}, ""},
        {"an unknown concept", "S", {.concepto = "?", .tp_cuota = "1", .valor = 9}, ""},
        {"a pledge of another period", "S", {.fecha = december, .valor = 9, .cpto_asoc = "PRI"}, ""},
        {"unless dates are not checked", "N", {.fecha = december, .valor = 9, .cpto_asoc = "PRI"}, "K 9"},
        {"collected in an earlier year", "S",
         {.fecha = march, .fecha_cobro = december, .valor = 9, .cpto_asoc = "PRI"}, "K 9"},
        {"or later in the month", "S",
         {.fecha = march, .fecha_cobro = march_31, .valor = 9, .cpto_asoc = "PRI"}, "K 9"},
        {"but not next month", "S", {.fecha = march, .fecha_cobro = april, .valor = 9, .cpto_asoc = "PRI"}, ""},
        {"by collection date", "c", {.fecha = march, .fecha_cobro = december, .valor = 9, .cpto_asoc = "PRI"}, ""},
        {"which may be missing", "C", {.fecha = december, .valor = 9, .cpto_asoc = "PRI"}, "K 9"},
        {"paid", "S", {.fecha = march, .valor = 9, .acum_pag = 9, .cpto_asoc = "PRI"}, ""},
        {"paid, but recurring", "S",
         {.fecha = march, .valor = 9, .acum_pag = 9, .cpto_asoc = "PRI", .tp_asoc = "R"}, "K 0"},
        {"a percentage", "S", {.fecha = march, .cpto_asoc = "PRI", .val_por = "P", .porcent = 40}, "K 40"},
    };
    // clang-format on
    add(Cpt{.concepto = "NO", .mod_prest = "N"});
    mam.dll_gen = "";
    for (auto [reason, date_rule, lib, rows] : cases) {
        lib.empleado = "E1";
        lib.n_prestamo = "L1";
        if (lib.concepto.blank()) lib.concepto = "K";
        empty<Lib>();
        add(lib);
        set("Dezor:Ogen_TnpCFecha", date_rule);
        EXPECT_EQ(run(), rows) << reason;
    }
}

TEST_F(LoanGenerator, ChargesCommitmentsStoredWithTrailingBlanksInTheLoanNumber) {
    // Other programs store the loan number blank-padded; it is the same loan.
    mam.dll_gen = "";
    add(Lib{0, "E1", "L1", "1", "K", "1", Date(2025, 12, 15), {}, 9});
    db.execute(Sql("UPDATE LIB SET N_PRESTAMO = 'L1   ' WHERE N_PRESTAMO = 'L1'"));
    EXPECT_EQ(run(), "K 9");
}

TEST_F(LoanGenerator, PassesOverLoansWithNothingToCharge) {
    // An instalment commitment due before the period and still unpaid bears arrears.
    const auto overdue = [&] {
        empty<Lib>();
        add(Lib{0, "E1", "L1", "0011", "K", "1", Date(2026, 1, 30), {}, 100'000});
    };
    // Insured, as a loan secured by property, for its balance and for the latest appraisal of the property.
    const auto insure_life_and_property = [&](const char* life, const char* property, double appraised) {
        mam.dll_gen = "PGANS";
        msp.suf_cava = "1";
        set_for("S", "Fct_Seg_Vida", life), set_for("S", "Fct_Seg_Inm", property), set_for("S", "CAVA1", "A7");
        empty<Dcpt>();
        add(Dcpt{0, "A7", "L1", Date(2026, 1, 9), appraised});
    };
    const struct {
        const char* reason;
        std::function<void()> change;
        const char* line;
    } cases[] = {
        {"not in force", [&] { msp.estado = "2"; }, ""},
        {"not approved", [&] { msp.f_aprobado = {}; }, ""},
        {"of another payroll", [&] { msp.empleado = "AWAY"; }, ""},
        {"of an unknown borrower", [&] { msp.empleado = "NOBODY"; },
         "NO PROCESADO - Empleado NOBODY registro L1: MSP:EMPLEADO no existe\n"},
        {"of an unknown class", [&] { msp.clase_pre = "?"; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:CLASE_PRE no existe\n"},
        {"not begun", [&] { msp.f_inicio = cpr.f_fin + 1; }, ""},
        {"paid at the cash desk", [&] { msp.tipodescuento = "Caja"; }, ""},
        {"repaid but for a billionth", [&] { msp.acum_pag = msp.monto_t - 1e-9, mam.dll_gen = "PGMCI"; }, ""},
        {"of an unknown type", [&] { msp.tp_amortiza = "?"; },
         " error TABLA MAM no ubicada para msp:tp_amortiza ? MSP:N_PRESTAMO L1\n"},
        {"a type without policy", [&] { mam.dll_gen = ""; },
         " error politica mam:dll_gen no ubicada para msp:tp_amortiza T1 MSP:N_PRESTAMO L1\n"},
        {"a policy that does not exist", [&] { mam.dll_gen = "PG"; },
         " CASE politica mam:dll_gen no ubicada para msp:tp_amortiza T1 MSP:N_PRESTAMO L1\n"},
        {"a zero interval skips the loan, not the run", [&] { msp.cuota = 0, msp.amortizacion = 0; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:AMORTIZACION es cero\n"},
        {"a zero interval never makes the balance one instalment", [&] { mam.dll_gen = "PGDTV", msp.amortizacion = 0; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:AMORTIZACION es cero\n"},
        {"a count of instalments paid that is no number", [&] { mam.dll_gen = "PGDTV", msp.cuotas_pag = "cinco"; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:CUOTAS_PAG no es un numero\n"},
        {"an advance beyond the amount lent pays out nothing",
         [&] { msp.ind_pag = "1", msp.formapago = "NOMINA", msp.porc_anticipo = msp.valor + 1; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:PORC_ANTICIPO mayor que MSP:VALOR\n"},
        {"an amount lent beyond any number stores no instalment",
         [&] { msp.cuota = 0, msp.plazo = 30, msp.valor = 1.79e308; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:VALOR fuera de rango\n"},
        {"a payroll type without hours skips the loan", [&] { msp.cuota = 0, tnm.hors_por_mes = 0; },
         "NO PROCESADO - Empleado E1 registro L1: TNM:HORS_POR_MES es cero\n"},
        {"repaid below nothing would owe more than the loan", [&] { msp.acum_pag = -100; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:ACUM_PAG es negativo\n"},
        {"a term below nothing never makes the balance one instalment", [&] { msp.cuota = 0, msp.plazo = -360; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:PLAZO es negativo\n"},
        {"nor does an interval below nothing", [&] { mam.dll_gen = "PGDTV", msp.amortizacion = -30; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:AMORTIZACION es negativo\n"},
        {"a grace below nothing would spread the balance over more instalments than the term holds",
         [&] { msp.cuota = 0, msp.per_gr_k = -360; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:PER_GR_K es negativo\n"},
        {"and so for the balance of an index-linked loan", [&] { mam.dll_gen = "PGDTV", msp.per_gr_k = -360; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:PER_GR_K es negativo\n"},
        {"an interest interval below nothing left the interest uncharged",
         [&] { mam.dll_gen = "PGANU", msp.per_i = -30; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:PER_I es negativo\n"},
        {"as it did over a fixed capital", [&] { mam.dll_gen = "PGFHC", msp.per_i = -30; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:PER_I es negativo\n"},
        {"fewer than no instalments paid would spread the balance too thin",
         [&] { mam.dll_gen = "PGDTV", msp.cuotas_pag = "-3"; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:CUOTAS_PAG es negativo\n"},
        {"every instalment paid while the loan still owes", [&] { mam.dll_gen = "PGDTV", msp.cuotas_pag = "12"; },
         " PrestamoL1 EMPLEADO E1 n_r_k$ 0 MSP:Cuotas_Pag 12 saldo$ 1000000 Sin cuotas pendientes: no se cobra\n"},
        {"or a loan without a term", [&] { mam.dll_gen = "PGIPC", msp.plazo = 0; },
         " PrestamoL1 EMPLEADO E1 n_r_k$ -1 MSP:Cuotas_Pag 2 saldo$ 1000000 Sin cuotas pendientes: no se cobra\n"},
        {"a total to repay below nothing read as repaid", [&] { msp.monto_t = -1'200'000; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:MONTO_T es negativo\n"},
        {"and was not paid out either", [&] { msp.monto_t = -1, msp.ind_pag = "1", msp.formapago = "NOMINA"; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:MONTO_T es negativo\n"},
        {"a rate below nothing charged no interest and the whole instalment as capital", [&] { msp.i = -24; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:I es negativo\n"},
        {"and stored an annuity that repays less than the loan", [&] { msp.cuota = 0, msp.i = -24; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:I es negativo\n"},
        {"so in a fixed instalment less its interest", [&] { mam.dll_gen = "PGFGE", msp.i = -24; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:I es negativo\n"},
        {"and in interest on the instalment", [&] { mam.dll_gen = "PGMCI", msp.i = -2; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:I es negativo\n"},
        {"whose stored rate a level instalment at an index takes off it as interest",
         [&] { mam.dll_gen = "PGDTA", msp.i = -1; }, "NO PROCESADO - Empleado E1 registro L1: MSP:I es negativo\n"},
        {"a rate per period given below nothing",
         [&] { mam.dll_gen = "PGFGE", msp.i_r = -0.02, set_for("I", "MSP:TipInt", "E"); },
         "NO PROCESADO - Empleado E1 registro L1: MSP:I_R es negativo\n"},
        {"so is the class's rate that a fixed instalment takes its interest out of",
         [&] { mam.dll_gen = "PGDTF", cmp.tasa_i = -12; },
         "NO PROCESADO - Empleado E1 registro L1: CMP:TASA_I es negativo\n"},
        {"a part of the balance exempt from interest below nothing charged interest on more than is owed",
         [&] { cmp.vlr_i_exc = -1'000'000; }, "NO PROCESADO - Empleado E1 registro L1: CMP:VLR_I_EXC es negativo\n"},
        {"an insurance rate below nothing left the insurance uncharged", [&] { msp.tasa_seg = -50; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:TASA_SEG es negativo\n"},
        {"and so did a yearly insurance factor on the balance", [&] { mam.dll_gen = "PGDTV", cmp.fct_seg = -1.2; },
         "NO PROCESADO - Empleado E1 registro L1: CMP:FCT_SEG es negativo\n"},
        {"a fixed insurance below nothing was worked out from the appraisal instead",
         [&] { mam.dll_gen = "PGANS", msp.vlr_seguro = -600; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:VLR_SEGURO es negativo\n"},
        {"insurance accrued below nothing took the last instalments of a salary loan off what it owes",
         [&] { mam.dll_gen = "PGP96", msp.cuota = 5, msp.acum_seg = -1'000'000; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:ACUM_SEG es negativo\n"},
        {"and read a loan whose class counts it as owed as repaid",
         [&] { set_for("I", "MspSaldoSeg", "S"), msp.acum_seg = -1'000'000; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:ACUM_SEG es negativo\n"},
        {"or took it off the balance that the policies work on",
         [&] { glo.saldomsp = " S", mam.dll_gen = "PGDTV", msp.acum_seg = -900'000; },
         "NO PROCESADO - Empleado E1 registro L1: MSP:ACUM_SEG es negativo\n"},
        {"an appraisal below nothing took the property's insurance off the life's, or left both uncharged",
         [&] { insure_life_and_property("3.6", "1.8", -4'000'000); },
         "NO PROCESADO - Empleado E1 registro L1: DCPT:VALOR_AVALUO es negativo\n"},
        {"and so did a life-insurance factor below nothing",
         [&] { insure_life_and_property("-3.6", "1.8", 4'000'000); },
         "NO PROCESADO - Empleado E1 registro L1: Fct_Seg_Vida es negativo\n"},
        {"or a property-insurance one", [&] { insure_life_and_property("3.6", "-1.8", 4'000'000); },
         "NO PROCESADO - Empleado E1 registro L1: Fct_Seg_Inm es negativo\n"},
        {"a class's arrears rate below nothing left the arrears of an overdue instalment uncharged",
         [&] { overdue(), cmp.tasa_im = -24; }, "NO PROCESADO - Empleado E1 registro L1: CMP:TASA_IM es negativo\n"},
        {"and so in an index-linked loan", [&] { overdue(), mam.dll_gen = "PGDTV", cmp.tasa_im = -24; },
         "NO PROCESADO - Empleado E1 registro L1: CMP:TASA_IM es negativo\n"},
        {"and so where the series of its arrears has no rate for the month, which leaves the class's own",
         [&] { overdue(), mam.dll_gen = "PGDTV", cmp.tipint_im = "Moneda", cmp.monedaintm = "DTF", cmp.tasa_im = -24; },
         "NO PROCESADO - Empleado E1 registro L1: CMP:TASA_IM es negativo\n"},
    };
    set("MSP:MnjFormaDscto", "s");
    const auto usual = std::tuple(msp, cmp, mam, tnm);
    for (const auto& [reason, change, line] : cases) {
        std::tie(msp, cmp, mam, tnm) = usual;
        glo.saldomsp = {};
        empty<Cvr>();
        change();
        EXPECT_EQ(run(), "") << reason;
        EXPECT_EQ(traced(), line) << reason;
        EXPECT_THAT(prompts.messages, ElementsAre("Prestamos no generados|Atencion")) << reason;
        EXPECT_EQ(db.find<Msp>("L1"), msp) << reason;
    }

    // A property insured for nothing is no part of the loan's insurance, whatever its appraisal.
    std::tie(msp, cmp, mam, tnm) = usual;
    empty<Cvr, Lib>();
    insure_life_and_property("3.6", "", -4'000'000);
    EXPECT_EQ(run(), "I 28667, K 71333, S 300");
}

/// A rate or factor below nothing is a stored fault of the class, and names the loan where it would take its charge off
/// another or leave it uncharged; where it charges nothing in any case, the loan is charged as before.
TEST_F(LoanGenerator, ChargesALoanWhoseRateOrFactorBelowNothingChargesNothing) {
    const struct {
        const char* reason;
        std::function<void()> change;
        const char* charged;
    } cases[] = {
        {"an arrears rate where no instalment is overdue", [&] { cmp.tasa_im = -24; }, "I 20000, K 80000, S 600"},
        {"an arrears rate of a class that charges no arrears",
         [&] {
             add(Lib{0, "E1", "L1", "0011", "K", "1", Date(2026, 1, 30), {}, 100'000});
             cmp.tasa_im = -24, cmp.cpto_im = "";
         },
         "K 100000, I 20000, K 80000, S 600"},
        {"a property factor where no appraisal values the property",
         [&] {
             mam.dll_gen = "PGANS", msp.suf_cava = "1";
             set_for("S", "Fct_Seg_Vida", "3.6"), set_for("S", "Fct_Seg_Inm", "-1.8"), set_for("S", "CAVA1", "A7");
             add(Dcpt{0, "A7", "L1", Date(2026, 1, 9), 0});
         },
         "I 28667, K 71333, S 300"},
    };
    const auto usual = std::tuple(msp, cmp, mam);
    for (const auto& [reason, change, charged] : cases) {
        std::tie(msp, cmp, mam) = usual;
        empty<Cvr, Lib, Dcpt>();
        change();
        EXPECT_EQ(run(), charged) << reason;
        EXPECT_THAT(traced(), Not(HasSubstr("NO PROCESADO"))) << reason;
    }
}

TEST_F(LoanGenerator, NamesALoanInForceWhoseTotalToRepayWasNeverEntered) {
    // Read as owing nothing, it would be neither paid out nor charged, here or by treasury, in any period.
    const std::string charged = run();
    Msp untotalled = other_loan("L2", "E1");
    untotalled.ind_pag = "1";
    untotalled.formapago = "NOMINA";
    Msp repaid = other_loan("L3", "E1");
    repaid.monto_t = 0;
    add(untotalled, repaid, other_loan("L4", "AWAY"));
    for (const Sql& none : never_entered()) {
        SCOPED_TRACE(none.text());
        empty<Nvn, Tev>();
        trace.clear();
        db.execute(Sql("UPDATE MSP SET MONTO_T = ") + none + Sql(" WHERE N_PRESTAMO IN ('L2', 'L4')"));
        EXPECT_EQ(listed(generate(ogen_tnp)), charged);
        EXPECT_EQ(traced(), "NO PROCESADO - Empleado E1 registro L2: MSP:MONTO_T en blanco\n");
    }
}

/// Read as none, the amount of a loan still to pay out that was never entered was paid out as nothing, through payroll
/// or in the payout file, while the loan was charged as lent. One of none that carries only commitments lends nothing
/// as it stands, and one that treasury pays out, or that was paid out already, is charged as before.
TEST_F(LoanGenerator, NamesALoanToPayOutWhoseAmountLentWasNeverEntered) {
    const struct {
        const char* form;
        const char* cnsfct;
        const char* ind_pag;
        bool named;
    } cases[] = {
        {"NOMINA", "", "1", true},
        {"CHEQUE", "", "1", true},
        {"NOMINA", "2026030451234515Tnp", "1", false},
        {"NOMINA", "", "0", false},
    };
    for (const auto& [form, cnsfct, ind_pag, named] : cases) {
        for (const Sql& none : never_entered()) {
            SCOPED_TRACE(fmt::format("{} {} {} {}", form, cnsfct, ind_pag, none.text()));
            msp.formapago = form;
            msp.cnsfct = cnsfct;
            msp.ind_pag = ind_pag;
            run();
            empty<Nvn, Tev>();
            std::filesystem::remove("PREMS01");
            trace.clear();
            db.execute(Sql("UPDATE MSP SET VALOR = ") + none);
            EXPECT_EQ(listed(generate(ogen_tnp)), named ? "" : "I 20000, K 80000");
            EXPECT_EQ(contents_of("PREMS01"), "");
            const std::string_view treasury = *cnsfct ? "Empleado E1 prestamo L1 enviado a Tesoreria MSP:CNSFCT "
                                                        "2026030451234515Tnp - desembolso no generado\n"
                                                      : "";
            EXPECT_EQ(traced(), named ? "NO PROCESADO - Empleado E1 registro L1: MSP:VALOR en blanco\n" : treasury);
        }
    }
    db.execute(Sql("UPDATE MSP SET VALOR = 0"));
    EXPECT_EQ(listed(generate(ogen_tnp)), "I 20000, K 80000");

    // A class with no payout concept is paid out through payroll by no run: its amount is no part of any payout.
    cmp.cpto_pag = "";
    msp.formapago = "NOMINA", msp.cnsfct = "", msp.ind_pag = "1";
    run();
    empty<Nvn, Tev>();
    trace.clear();
    db.execute(Sql("UPDATE MSP SET VALOR = NULL"));
    EXPECT_EQ(listed(generate(ogen_tnp)), "I 20000, K 80000");
    EXPECT_EQ(traced(), "");
    // Nor is an advance beyond its amount lent.
    db.execute(Sql("UPDATE MSP SET VALOR = 0, PORC_ANTICIPO = 1000"));
    EXPECT_EQ(listed(generate(ogen_tnp)), "I 20000, K 80000");
    EXPECT_EQ(traced(), "");
}

/// An advance beyond the amount lent would pay out less than nothing through payroll, a deduction that the borrower
/// never owed: such a loan is named and left out. Where no run pays it out through payroll, by file, by treasury, paid
/// out already, or of a class with no payout concept, the advance pays out nothing here and the loan is charged.
TEST_F(LoanGenerator, NamesALoanWhoseAdvancePassesItsAmountLentOnlyWherePayrollPaysItOut) {
    const struct {
        const char* where;
        std::function<void()> change;
        bool named;
    } cases[] = {
        {"through payroll", [&] { msp.formapago = "NOMINA"; }, true},
        {"by file", [&] { msp.formapago = "CHEQUE"; }, false},
        {"by treasury", [&] { msp.formapago = "NOMINA", msp.cnsfct = "2026030451234515Tnp"; }, false},
        {"paid out already", [&] { msp.formapago = "NOMINA", msp.ind_pag = "0"; }, false},
        {"of a class with no payout concept", [&] { msp.formapago = "NOMINA", cmp.cpto_pag = ""; }, false},
    };
    const auto usual = std::tuple(msp, cmp);
    for (const auto& [where, change, named] : cases) {
        SCOPED_TRACE(where);
        std::tie(msp, cmp) = usual;
        msp.ind_pag = "1";
        msp.porc_anticipo = msp.valor + 1;
        change();
        empty<Nvn, Tev>();
        std::filesystem::remove("PREMS01");
        trace.clear();
        EXPECT_EQ(run(), named ? "" : "I 20000, K 80000, S 600");
        EXPECT_EQ(traced().find("MSP:PORC_ANTICIPO mayor que MSP:VALOR") != std::string::npos, named) << traced();
        EXPECT_EQ(contents_of("PREMS01").empty(), where != std::string_view("by file"));
    }
}

/// Treasury pays out a loan of a class with a payout concept that payroll does not pay out, and sends none whose amount
/// lent was never entered: lent by no one, such a loan was charged as lent in every period, with a word only in the
/// treasury batch's trace log.
TEST_F(LoanGenerator, ChargesNoLoanThatTreasuryWouldPayOutWhoseAmountLentWasNeverEntered) {
    const struct {
        const char* why;
        const char* form;
        const char* own_treasury;
    } cases[] = {
        {"by file, where the suite's own treasury pays those out", "CHEQUE", "1"},
        {"of a form of no row, which treasury takes for its own", "GIRO", "0"},
    };
    msp.ind_pag = "1";
    for (const auto& [why, form, own_treasury] : cases) {
        SCOPED_TRACE(why);
        set("Kvlg:NativaMCH", own_treasury);
        msp.formapago = form;
        run();
        empty<Nvn, Tev>();
        trace.clear();
        db.execute(Sql("UPDATE MSP SET VALOR = NULL"));
        EXPECT_EQ(listed(generate(ogen_tnp)), "");
        EXPECT_EQ(traced(), "NO PROCESADO - Empleado E1 registro L1: MSP:VALOR en blanco\n");
    }
}

TEST_F(LoanGenerator, NamesALoanWhoseAgreedInstalmentWasNeverEntered) {
    // Read as none, the instalment of a policy that charges the one agreed charged the interest every period and never
    // the capital. A policy that works its instalment out where none is stored goes on as it did.
    const struct {
        const char* policy;
        const char* rows;
    } cases[] = {{"PGCUN", ""},
                 {"PGKSI", ""},
                 {"PGFGE", ""},
                 {"PGPSI", ""},
                 {"PGDTF", ""},
                 {"PGTKP", ""},
                 {"PGCCT", ""},
                 {"PGFHC", ""},
                 {"PGFHN", ""},
                 {"PGMCI", ""},
                 {"PGP96", ""},
                 {"PGANU", "I 20000, K 93472, S 600"},
                 {"PGIGU", "K 100000, I 20000, S 600"}};
    for (const auto& [policy, rows] : cases) {
        for (const Sql& none : never_entered()) {
            SCOPED_TRACE(fmt::format("{} {}", policy, none.text()));
            mam.dll_gen = policy;
            run();
            db.execute(Sql("UPDATE MSP SET CUOTA = ") + none);
            EXPECT_EQ(listed(generate(ogen_tnp)), rows);
            EXPECT_EQ(traced(), *rows ? "" : "NO PROCESADO - Empleado E1 registro L1: MSP:CUOTA en blanco\n");
        }
    }
}

TEST_F(LoanGenerator, ChargesALoanRepaidByItsInstalmentCommitmentsWithNoAgreedInstalment) {
    // A loan whose capital is repaid by a plan of instalment commitments has no instalment of its own: it is paid out
    // and charged as one stored with none. One whose plan is all repaid, while the loan still owes, is named.
    msp.ind_pag = "1";
    msp.formapago = "NOMINA";
    mam.dll_gen = "PGCUN";
    msp.cuota = 0;
    for (const double repaid : {0.0, 100'000.0}) {
        SCOPED_TRACE(repaid);
        empty<Lib>();
        add(Lib{0, "E1", "L1", "0011", "K", "1", Date(2026, 3, 30), {}, 100'000, repaid},
            Lib{0, "E1", "L1", "0021", "K", "1", Date(2026, 4, 30), {}, 100'000, repaid});
        const std::string with_none = run();
        db.execute(Sql("UPDATE MSP SET CUOTA = NULL"));
        EXPECT_EQ(listed(generate(ogen_tnp)), repaid > 0 ? "" : with_none);
        EXPECT_EQ(traced(), repaid > 0 ? "NO PROCESADO - Empleado E1 registro L1: MSP:CUOTA en blanco\n" : "");
    }

    // A plan under a concept that the run never charges repays nothing here: the loan was charged its interest in every
    // period and never its capital.
    for (const Sql& uncharged :
         {Sql("UPDATE CPT SET MOD_PREST = 'N' WHERE CONCEPTO = 'K'"), Sql("DELETE FROM CPT WHERE CONCEPTO = 'K'")}) {
        SCOPED_TRACE(uncharged.text());
        empty<Lib>();
        add(Lib{0, "E1", "L1", "0011", "K", "1", Date(2026, 4, 30), {}, 100'000});
        run();
        db.execute(uncharged);
        db.execute(Sql("UPDATE MSP SET CUOTA = NULL"));
        EXPECT_EQ(listed(generate(ogen_tnp)), "");
        EXPECT_EQ(traced(), "NO PROCESADO - Empleado E1 registro L1: MSP:CUOTA en blanco\n");
        db.execute(Sql("DELETE FROM CPT WHERE CONCEPTO = 'K'"));
        add_concept("K");
    }
}

TEST_F(LoanGenerator, PaysOutAndChargesNothingOfALoanThatItsPolicyCannotValue) {
    // The line says the loan was not processed: the clerk, who may then enter it by hand, must find no row of it.
    msp.ind_pag = "1";
    msp.formapago = "NOMINA";
    msp.cuota = 0;
    msp.amortizacion = 0;
    add(Lib{0, "E1", "L1", "1", "K", "1", Date(2025, 12, 15), {}, 9});
    EXPECT_EQ(run(), "");
    EXPECT_EQ(traced(), "NO PROCESADO - Empleado E1 registro L1: MSP:AMORTIZACION es cero\n");
}

TEST_F(LoanGenerator, StoresAnInstalmentThatIsAnExactHalfRoundedUp) {
    // One instalment on the balance at 17.13 % over 360 days for 30: 17,140,000 x 1.014275 = 17,384,673.5, of which
    // 244,673.5 is interest. Insurance is 0.1 % of the balance.
    set("MSP:GenNomina", "C");
    msp.valor = msp.monto_t = 17'140'000;
    msp.acum_pag = 0;
    msp.cuota = 0;
    msp.cuotas_pag = "0";
    msp.plazo = 30;
    msp.i = 17.13;
    EXPECT_EQ(run(), "I 244674, K 17140000, S 17140");
    EXPECT_EQ(db.find<Msp>("L1")->cuota, 17'384'674);
}

/// A grouping of the concepts paid in whole units that does not exist, such as one typed in small letters, or that
/// takes in no concept, left the cents of a capital asked to be paid in whole units (80,000.40 for 80,000) without a
/// word.
TEST_F(LoanGenerator, PaidInWholeUnitsOverAGroupingOfNoConceptIsNamedAndChargesNothingOfItsLoan) {
    msp.cuota = 100'000.4;
    add(Cad{"RED", "K"}, Cad{"EMPT", ""});
    set_for("K", "Nvn:TpRedondeoNvn", "S");
    vsy.agrup_redondeo = "RED";
    EXPECT_EQ(run(), "I 20000, K 80000, S 600");
    for (const char* grouping : {"red", "NOPE", "EMPT"}) {
        vsy.agrup_redondeo = grouping;
        EXPECT_EQ(run(), "") << grouping;
        EXPECT_THAT(traced(),
                    HasSubstr(fmt::format("NO PROCESADO - Empleado E1 registro L1: VSY:AGRUP_REDONDEO {} no existe\n",
                                          grouping)));
    }
}

TEST_F(LoanGenerator, CountsAccruedInsuranceAsOwedWhereTheClassSaysSo) {
    // A fixed salary-loan instalment is charged whatever the balance, so the loan shows whether it was let through.
    msp.acum_pag = msp.monto_t;
    msp.acum_seg = 1;
    mam.dll_gen = "PGPSI";
    set_for("K", "MSP:BaseDev", "S");
    set_for("I", "MspSaldoSeg", "S");
    EXPECT_EQ(run(), "K 100000");
}

TEST_F(LoanGenerator, ReadsTheSwitchesOfEachLoansOwnClass) {
    // Both loans are repaid but for the insurance accrued, which only the later loan's class counts as owed. A fixed
    // salary-loan instalment is charged whatever the balance, so each loan shows whether it was let through.
    msp.acum_pag = msp.monto_t;
    msp.acum_seg = 1;
    mam.dll_gen = "PGPSI";
    set_for("K", "MSP:BaseDev", "S");
    Msp earlier = other_loan("L2", "E1");
    earlier.clase_pre = "C2";
    earlier.f_aprobado = msp.f_aprobado - 1;
    Cmp without_switch = cmp;
    without_switch.clase_pre = "C2";
    without_switch.cpto_i = "J";
    set_for("I", "MspSaldoSeg", "S");
    add(msp, earlier, cmp, without_switch, mam);
    EXPECT_EQ(listed(generate(ogen_tnp)), "K 100000");
}

TEST_F(LoanGenerator, RefusesToStartWithoutItsParameters) {
    generate(ogen_tnp);
    EXPECT_THAT(prompts.messages, ElementsAre("NO HAY PRESTAMOS DISPONIBLES|"));

    empty<Pmp>();
    set("Kvlg:NativaMCH", "1");
    EXPECT_EQ(run(), "");
    EXPECT_THAT(prompts.messages,
                ElementsAre("DILIGENCIA NOMBRE DE ARCHIVO EN PARAMETRO|Revise parametros de Prestamos"));

    empty<Cnm>();
    go_unattended();
    run();
    EXPECT_EQ(traced(), "Clase de Nomina no definida\n");
}

TEST_F(LoanGenerator, DeletesOnlyTheRedBalancesOfThisPeriod) {
    glo.periodo = "7";
    msp.observacion = "Saldo Rojo 2026037 O_Mvtliq";
    Msp earlier = other_loan("L3", "E1");
    earlier.observacion = "Saldo Rojo 2026027 O_Mvtliq";
    add(earlier);
    run();
    EXPECT_EQ(db.count<Msp>(), 2);

    set_for("K", "SaldoRojo", "S");
    EXPECT_EQ(run(), "I 20000, K 80000, S 600");
    EXPECT_THAT(each(db.all<Msp>(), &Msp::n_prestamo), ElementsAre("L3"));
    EXPECT_EQ(traced(), "BORRAndo msp  L1\n");
}

TEST_F(LoanGenerator, DeletesRedBalancesOnlyOfTheRunsPayroll) {
    // The other payroll's liquidation of the same period is not being generated again.
    glo.periodo = "7";
    msp.observacion = "Saldo Rojo 2026037 O_Mvtliq";
    add(other_loan("L2", "AWAY"));
    set_for("K", "SaldoRojo", "S");
    run();
    EXPECT_THAT(each(db.all<Msp>(), &Msp::n_prestamo), ElementsAre("L2"));
}

TEST_F(LoanGenerator, ReplacesTheDisbursementFileOnlyWhenItCommits) {
    msp.ind_pag = "1";
    msp.formapago = "CHEQUE";
    msp.valor = 1'200'000.5;
    msp.proveedor = "Muñoz y Cía Ltda";
    msp.usuario = "tesoreria";
    add(other_loan("L2", "AWAY"));
    const std::string line =
        "E1          C0512250001200001Mu\xF1oz y C\xED"
        "L1          tesoreri\r\n";
    run();
    EXPECT_EQ(contents_of("PREMS01"), line);

    msp.valor = 1e10;
    EXPECT_EQ(run(), "");
    EXPECT_EQ(outcome, Outcome::failed);
    EXPECT_EQ(contents_of("PREMS01"), line);

    set("Kvlg:NativaMCH", "1");
    run();
    EXPECT_EQ(outcome, Outcome::done);
    EXPECT_EQ(contents_of("PREMS01"), line);
}

TEST_F(LoanGenerator, KeepsThePayrollInALongDisbursementFileName) {
    // Cut at 50 characters, two payrolls could share a name, and each run would replace the other's file.
    const std::string prefix(48, 'P');
    empty<Pmp>();
    add(Pmp{.archivo = prefix});
    msp.ind_pag = "1";
    msp.formapago = "CHEQUE";
    run();
    EXPECT_THAT(contents_of(prefix + "MS01"), testing::StartsWith("E1          C"));
}

/// Type "M" and class "S01" name the same file as type "MS" and class "01": were each run to write the loans of its
/// own payroll alone, the later run would leave the other's loans out of the file that is read to pay them out.
TEST_F(LoanGenerator, PaysOutByTheFileOfItsNameTheLoansOfEveryPayrollThatNamesIt) {
    add(Nom{.tipo_nom = "M", .clase_nom = "S01", .descripcion = "Otra"});
    hire({.empleado = "E2", .tipo_nom = "M", .clase_nom = "S01"});
    msp.ind_pag = "1";
    msp.formapago = "CHEQUE";
    Msp shared = other_loan("L2", "E2");
    Msp apart = other_loan("L3", "AWAY");
    add(shared, apart);
    run();
    EXPECT_THAT(contents_of("PREMS01"),
                testing::MatchesRegex("E1          C[0-9]{16} {10}L1 {18}\r\nE2          C[0-9]{16} {10}L2 {18}\r\n"));
    EXPECT_THAT(each(novelties(), &Nvn::empleado), testing::Each(testing::Eq("E1")));
}

/// Two companies of one payroll code, or a trial database beside the real one, pay out by one file in a shared folder:
/// the run of either replaced the file that the other's treasury had still to pay out, whose loans then went in no
/// file. A file is replaced only where every loan that it holds is one of this database, paid out since or not.
TEST_F(LoanGenerator, ReplacesNoDisbursementFileThatHoldsALoanOfAnotherDatabase) {
    msp.ind_pag = "1";
    msp.formapago = "CHEQUE";
    run();
    const std::string ours = contents_of("PREMS01");
    ASSERT_THAT(ours, testing::MatchesRegex("E1          C[0-9]{16} {10}L1 {18}\r\n"));

    ScratchDatabase other_database;
    Database other_db(connect(other_database.address()));
    copy_payroll_into(other_db);
    other_db.insert(other_loan("L7", "E1"));
    TraceLog other_trace{"RRU-otra.txt"};
    RecordedPrompts other_prompts;
    Suite other{globals, other_db, other_trace, other_prompts};
    const auto run_other = [&] {
        other_db.execute(Sql("DELETE FROM NVN"));
        other_prompts.stops.clear();
        return launch_directly(other, ogen_tnp);
    };

    EXPECT_EQ(run_other(), Outcome::failed);
    EXPECT_THAT(other_prompts.stops, ElementsAre(HasSubstr("PREMS01 lleva el prestamo L1 del empleado E1")));
    EXPECT_EQ(contents_of("PREMS01"), ours);
    EXPECT_THAT(other_db.all<Nvn>(), IsEmpty());

    // Run again, this database's own run replaces its own file; once its treasury has paid the loan out, the file
    // holds nothing to pay, and the other's run has it.
    run();
    EXPECT_EQ(outcome, Outcome::done);
    EXPECT_EQ(contents_of("PREMS01"), ours);
    msp.ind_pag = "0";
    run();
    EXPECT_EQ(outcome, Outcome::done);
    EXPECT_EQ(contents_of("PREMS01"), "");
    EXPECT_EQ(run_other(), Outcome::done);
    EXPECT_THAT(contents_of("PREMS01"), testing::MatchesRegex("E1          C[0-9]{16} {10}L7 {18}\r\n"));
    msp.ind_pag = "1";
    run();
    EXPECT_EQ(outcome, Outcome::failed);
    EXPECT_THAT(prompts.stops, ElementsAre(HasSubstr("PREMS01 lleva el prestamo L7 del empleado E1")));
    EXPECT_THAT(contents_of("PREMS01"), HasSubstr("L7"));

    // A loan of the same number lent here to another employee is another database's, or its line out of date: the
    // clerk is told which, and judges.
    std::filesystem::rename("PREMS01", "pagado");
    run();
    msp.empleado = "AWAY";
    run();
    EXPECT_EQ(outcome, Outcome::failed);
    EXPECT_THAT(prompts.stops,
                ElementsAre(HasSubstr("lleva el prestamo L1 del empleado E1, que en esta base de datos es del empleado "
                                      "AWAY: no se reemplaza")));
    EXPECT_EQ(contents_of("PREMS01"), ours);
}

/// Where there is no file yet, the run of each database finds none to object to: the one that commits last put its file
/// over the other's, which had gone in place meanwhile, and that database's loans went in no file while its run said
/// it was done. It leaves the other's file in place instead, and says so.
TEST_F(LoanGenerator, LeavesInPlaceThePayoutFileThatAnotherDatabasePutThereWhileItRan) {
    msp.ind_pag = "1";
    msp.formapago = "CHEQUE";
    ScratchDatabase other_database;
    {
        Database other_db(connect(other_database.address()));
        copy_payroll_into(other_db);
        other_db.insert(other_loan("L7", "E1"));
    }

    // The other database's run is held as it begins to bring its file to the disk; this one runs whole meanwhile.
    const TracedChild other("inject=fsync:delay_enter=2000000:when=1", [&] {
        Database own(connect(other_database.address()));
        TraceLog own_trace{"RRU-otra.txt"};
        RecordedPrompts own_prompts;
        Suite suite_of_other{globals, own, own_trace, own_prompts};
        const Outcome done = launch_directly(suite_of_other, ogen_tnp);
        const bool told = own_prompts.stops.size() == 1 &&
                          own_prompts.stops[0].starts_with(
                              "Proceso hecho, pero el archivo PREMS01 no se reemplazo: lleva el prestamo L1 del "
                              "empleado E1, que no es de esta base de datos");
        _exit(done == Outcome::done && told ? 0 : 1);
    });
    other.wait_until_at({SYS_fsync});
    run();
    EXPECT_EQ(outcome, Outcome::done);
    EXPECT_EQ(other.wait(), 0);
    EXPECT_THAT(contents_of("PREMS01"), testing::MatchesRegex("E1          C[0-9]{16} {10}L1 {18}\r\n"));
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        EXPECT_FALSE(entry.path().extension() == ".part") << entry.path() << " left aside";
    }
}

/// A run killed between its commit and putting its file in place leaves the file for the next command. Another
/// database's run that had written its file first and committed after put its own there meanwhile: the next command
/// put the killed run's file over it, unread, and that database's loans still to pay out went in no file.
TEST_F(LoanGenerator, LeavesInPlaceThePayoutFileThatAnotherDatabasePutThereBeforeAKilledRunsFileWent) {
    msp.ind_pag = "1";
    msp.formapago = "CHEQUE";
    db.remove(msp);
    empty<Cmp>();
    db.remove(mam);
    add(msp, cmp, mam);
    ScratchDatabase other_database;
    {
        Database other_db(connect(other_database.address()));
        copy_payroll_into(other_db);
        other_db.insert(other_loan("L7", "E1"));
    }
    const auto run_on = [&](const std::string& address) {
        Database own(connect(address));
        TraceLog own_trace{"RRU-" + std::to_string(getpid()) + ".txt"};
        RecordedPrompts own_prompts;
        Suite suite_of_child{globals, own, own_trace, own_prompts};
        _exit(launch_directly(suite_of_child, ogen_tnp) == Outcome::done && own_prompts.stops.empty() ? 0 : 1);
    };

    // The other database's run has written its file and is held as it gives it its name aside; this one commits and
    // is killed as it puts its own in place.
    const TracedChild other("inject=linkat:delay_enter=4000000:when=1", [&] { run_on(other_database.address()); });
    other.wait_until_at({SYS_linkat});
    const TracedChild killed("inject=rename,renameat2:signal=KILL", [&] { run_on(database.address()); });
    ASSERT_EQ(killed.wait(), -SIGKILL);
    EXPECT_EQ(other.wait(), 0);
    ASSERT_THAT(contents_of("PREMS01"), testing::MatchesRegex("E1          C[0-9]{16} {10}L7 {18}\r\n"));

    finish_files_left(suite);
    EXPECT_THAT(contents_of("PREMS01"), testing::MatchesRegex("E1          C[0-9]{16} {10}L7 {18}\r\n"));
    EXPECT_THAT(prompts.stops, ElementsAre(HasSubstr("PREMS01 no se reemplazo: lleva el prestamo L7 del empleado E1, "
                                                     "que no es de esta base de datos")));
    EXPECT_THAT(db.all<Arp>(), IsEmpty());
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        EXPECT_FALSE(entry.path().extension() == ".part") << entry.path() << " left aside";
    }
}

/// A file that goes nowhere, since the other database's file holds that database's loans, is given up as it is said:
/// killed between the commit that gave it up and the word, by the run or by the next command, the process left the
/// other's file there and this database's loans paid out by file in none, and no command said so.
TEST_F(LoanGenerator, SaysAfterAKillThatItsPayoutFileWentNotOverTheOneAnotherDatabasePutThere) {
    msp.ind_pag = "1";
    msp.formapago = "CHEQUE";
    db.remove(msp);
    empty<Cmp>();
    db.remove(mam);
    add(msp, cmp, mam);
    // What a killed process said is kept where the test reads it.
    const auto said_aside = [](RecordedPrompts& prompts_of_child) {
        prompts_of_child.on_stop = [](const std::string& text) {
            std::ofstream("said.txt", std::ios::app) << text << '\n';
            return true;
        };
    };
    const auto run_on = [&](const std::string& address) {
        Database own(connect(address));
        TraceLog own_trace{"RRU-" + std::to_string(getpid()) + ".txt"};
        RecordedPrompts own_prompts;
        said_aside(own_prompts);
        Suite suite_of_child{globals, own, own_trace, own_prompts};
        _exit(launch_directly(suite_of_child, ogen_tnp) == Outcome::done && own_prompts.stops.empty() ? 0 : 1);
    };
    const auto next_command = [&] {
        Database own(connect(database.address()));
        TraceLog own_trace{"RRU-" + std::to_string(getpid()) + ".txt"};
        RecordedPrompts own_prompts;
        said_aside(own_prompts);
        Suite suite_of_child{globals, own, own_trace, own_prompts};
        finish_files_left(suite_of_child);
        _exit(0);
    };
    const std::string killed_as_it_gives_up = "inject=unlink,unlinkat:signal=KILL";

    for (const bool by_the_next_command : {false, true}) {
        SCOPED_TRACE(by_the_next_command ? "the next command" : "the run");
        empty<Nvn, Tev, Arp>();
        std::filesystem::remove("PREMS01");
        std::filesystem::remove("said.txt");
        prompts.stops.clear();
        ScratchDatabase other_database;
        {
            Database other_db(connect(other_database.address()));
            copy_payroll_into(other_db);
            other_db.insert(other_loan("L7", "E1"));
        }
        if (by_the_next_command) {
            // The other database's file goes in place after this run committed and was killed before its own went.
            const TracedChild other("inject=linkat:delay_enter=4000000:when=1",
                                    [&] { run_on(other_database.address()); });
            other.wait_until_at({SYS_linkat});
            const TracedChild killed("inject=rename,renameat2:signal=KILL", [&] { run_on(database.address()); });
            ASSERT_EQ(killed.wait(), -SIGKILL);
            EXPECT_EQ(other.wait(), 0);
            const TracedChild next(killed_as_it_gives_up, next_command);
            ASSERT_EQ(next.wait(), -SIGKILL);
        } else {
            // The other database's file goes in place while this run, past reading the place empty, is held.
            const TracedChild killed("inject=linkat:delay_enter=4000000:when=1 " + killed_as_it_gives_up,
                                     [&] { run_on(database.address()); });
            killed.wait_until_at({SYS_linkat});
            const TracedChild other("trace=none", [&] { run_on(other_database.address()); });
            EXPECT_EQ(other.wait(), 0);
            ASSERT_EQ(killed.wait(), -SIGKILL);
        }
        ASSERT_THAT(contents_of("PREMS01"), testing::MatchesRegex("E1          C[0-9]{16} {10}L7 {18}\r\n"));

        finish_files_left(suite);
        EXPECT_THAT(contents_of("PREMS01"), testing::MatchesRegex("E1          C[0-9]{16} {10}L7 {18}\r\n"));
        std::string said = contents_of("said.txt");
        for (const std::string& stop : prompts.stops) said += stop + '\n';
        EXPECT_THAT(said, HasSubstr("PREMS01 no se reemplazo: lleva el prestamo L7 del empleado E1"));
        EXPECT_THAT(db.all<Arp>(), IsEmpty());
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            EXPECT_FALSE(entry.path().extension() == ".part") << entry.path() << " left aside";
        }
    }
}

/// A loan that the period's earlier run paid out by file and that has since been marked a red balance of the period is
/// deleted as the period is generated again: the file that the earlier run left held a loan that was, once the run had
/// committed, of no loan here, so the run kept the earlier file in place, with the deleted loan to pay out, and said
/// that its own file-paid loans were in none. The loans that the run itself deletes are this database's own.
TEST_F(LoanGenerator, ReplacesItsOwnPayoutFileThatHoldsALoanItDeletesAsARedBalance) {
    pay_out_by_file_then_mark_a_red_balance();
    run();
    EXPECT_EQ(outcome, Outcome::done);
    EXPECT_THAT(prompts.stops, IsEmpty());
    EXPECT_THAT(each(db.all<Msp>(), &Msp::n_prestamo), ElementsAre("L2"));
    EXPECT_THAT(contents_of("PREMS01"), testing::MatchesRegex("E1          C[0-9]{16} {10}L2 {18}\r\n"));
}

/// The same where the run is killed as it puts its file in place: the next command reads the earlier file as the run
/// would have, with the loans that it deleted.
TEST_F(LoanGenerator, PutsInPlaceAfterAKillItsOwnPayoutFileOverOneThatHoldsALoanItDeletedAsARedBalance) {
    pay_out_by_file_then_mark_a_red_balance();
    db.remove(msp);
    add(msp);
    store_run_rows();
    empty<Nvn>();
    const TracedChild killed("inject=rename,renameat2:signal=KILL", [&] {
        Database own(connect(database.address()));
        Suite suite_of_child{globals, own, trace, prompts};
        launch_directly(suite_of_child, ogen_tnp);
        _exit(1);
    });
    ASSERT_EQ(killed.wait(), -SIGKILL);
    ASSERT_THAT(each(db.all<Msp>(), &Msp::n_prestamo), ElementsAre("L2"));

    prompts.stops.clear();
    finish_files_left(suite);
    EXPECT_THAT(prompts.stops, IsEmpty());
    EXPECT_THAT(contents_of("PREMS01"), testing::MatchesRegex("E1          C[0-9]{16} {10}L2 {18}\r\n"));
}

/// A run killed between its commit and putting its payout file in place leaves the file aside in the shared folder:
/// only a later command on its own workstation put it there, and where that workstation ran nothing more, the loans
/// the run paid out by file were in no file while the other workstations' commands went on without a word.
TEST_F(LoanGenerator, PutsInPlaceAfterAKillItsPayoutFileWithTheNextCommandOfAnyWorkstationThatSharesTheFolder) {
    msp.ind_pag = "1";
    msp.formapago = "CHEQUE";
    db.remove(msp);
    empty<Cmp>();
    db.remove(mam);
    add(msp, cmp, mam);
    const TracedChild killed("inject=rename,renameat2:signal=KILL", [&] {
        Database own(connect(database.address()));
        Suite suite_of_child{globals, own, trace, prompts};
        launch_directly(suite_of_child, ogen_tnp);
        _exit(1);
    });
    ASSERT_EQ(killed.wait(), -SIGKILL);
    ASSERT_FALSE(std::filesystem::exists("PREMS01"));

    stand_for_machine("otra-estacion");
    finish_files_left(suite);
    stand_for_machine("");
    EXPECT_THAT(contents_of("PREMS01"), testing::MatchesRegex("E1          C[0-9]{16} {10}L1 {18}\r\n"));
    EXPECT_THAT(traced(), HasSubstr("PREMS01 puesto en su lugar"));
    EXPECT_THAT(db.all<Arp>(), IsEmpty());
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        EXPECT_FALSE(entry.path().extension() == ".part") << entry.path() << " left aside";
    }
}

TEST_F(LoanGenerator, WritesEachLoanOnALineOfItsOwnThoughItsTextsHoldLineBreaks) {
    // A text that another program stored with a line break would end the loan's line there, and whoever reads the
    // file would take the rest for a loan of its own.
    msp.ind_pag = "1";
    msp.formapago = "CHEQUE";
    msp.proveedor = "9008\n0101";
    msp.usuario = "an\r\na";
    add(other_loan("L2", "E1"));
    run();
    EXPECT_THAT(contents_of("PREMS01"),
                testing::MatchesRegex("(E1          C[0-9]{16}9008 0101 L[12]          an  a   \r\n){2}"));
}

TEST_F(LoanGenerator, RefusesADisbursementThatItsFileCannotHold) {
    // Ten digits of whole units, and no sign; a loan below nothing is left out before it is paid out at all.
    msp.ind_pag = "1";
    msp.formapago = "CHEQUE";
    msp.valor = 1e10;
    run();
    EXPECT_EQ(outcome, Outcome::failed);
    EXPECT_THAT(prompts.stops, Contains(HasSubstr("del prestamo L1 no cabe en PREEXT:VALOR")));

    msp.valor = -1;
    EXPECT_EQ(run(), "");
    EXPECT_EQ(traced(), "NO PROCESADO - Empleado E1 registro L1: MSP:VALOR es negativo\n");
}

/// The file carries 12 characters of the borrower's code: cut, whoever pays the loan out paid it to the employee whom
/// the first 12 name, or to no one, and the run said it was done. Such a loan is left out whole, before anything of it
/// is paid or charged; one paid through payroll, or of 12 characters, accented or not, goes as before.
TEST_F(LoanGenerator, PaysOutByFileOnlyABorrowerWhoseCodeTheFileCarriesWhole) {
    const struct {
        const char* borrower;
        const char* form;
        bool left_out;
    } cases[] = {
        {"1001000000001", "CHEQUE", true},
        {"100100000000", "CHEQUE", false},
        {"10010000000Ñ", "CHEQUE", false},
        {"1001000000001", "NOMINA", false},
    };
    for (const char* borrower : {"1001000000001", "100100000000", "10010000000Ñ"}) hire({.empleado = borrower});
    for (const auto& [borrower, form, left_out] : cases) {
        SCOPED_TRACE(fmt::format("{} by {}", borrower, form));
        empty<Nvn, Tev>();
        std::filesystem::remove("PREMS01");
        trace.clear();
        msp.empleado = borrower;
        msp.ind_pag = "1";
        msp.formapago = form;
        const std::string rows = run();
        EXPECT_EQ(rows.empty(), left_out) << rows;
        const bool by_file = !left_out && std::string_view(form) == "CHEQUE";
        const std::string paid_out = contents_of("PREMS01");
        EXPECT_EQ(by_file ? paid_out.substr(0, 13) : paid_out, by_file ? to_windows_1252(borrower) + "C" : "");
        EXPECT_EQ(traced(), left_out ? fmt::format("NO PROCESADO - Empleado {} registro L1: MSP:EMPLEADO no cabe en "
                                                   "los 12 caracteres de PREEXT\n",
                                                   borrower)
                                     : "");
    }
}

TEST_F(LoanGenerator, UndoesItsStoredInstalmentsWhenItFailsOrIsStopped) {
    msp.cuota = 0;
    Msp housing = other_loan("L2", "E1");
    housing.tp_amortiza = "T2";
    add(housing, Mam{.tp_amortiza = "T2", .dll_gen = "PGVIV"});
    set_for("K", "Debug", "1");
    prompts.goes_on = false;
    EXPECT_EQ(run(), "");
    EXPECT_EQ(outcome, Outcome::refused);
    EXPECT_EQ(db.find<Msp>("L1"), msp);

    db.remove(housing);
    refuse_writes_to(Nvn::table());
    run();
    EXPECT_THAT(prompts.stops, ElementsAre(HasSubstr(" GRANDO NVN POR PRESTAMOS L1")));
    EXPECT_EQ(db.find<Msp>("L1"), msp);
}

TEST_F(LoanGenerator, SaysWhyANoveltyCouldNotBeWritten) {
    refuse_writes_to(Nvn::table());
    run();
    EXPECT_EQ(outcome, Outcome::failed);
    EXPECT_THAT(prompts.stops,
                ElementsAre(testing::AllOf(testing::StartsWith("Error de base de datos GRANDO NVN POR PRESTAMOS L1: "),
                                           HasSubstr("refused"))));
}

TEST_F(LoanGenerator, RepaysAnAnnuityToThePeso) {
    msp = {.n_prestamo = "L1",
           .empleado = "E1",
           .estado = "1",
           .clase_pre = "C1",
           .tp_amortiza = "T1",
           .f_aprobado = cpr.f_ini,
           .valor = 1'000'000,
           .monto_t = 1'000'000,
           .plazo = 120,
           .amortizacion = 30,
           .pag_interes = "A",
           .i = 24,
           .per_i = 30};

    // 1,000,000 x 0.02 x 1.08243216 / 0.08243216 is 262,624; the last instalment gives back what rounding took.
    for (const char* month : {"I 20000, K 242624", "I 15148, K 247476", "I 10198, K 252426", "I 5149, K 257474"}) {
        ASSERT_EQ(run(), month);
        msp = db.find<Msp>("L1").value();
        EXPECT_EQ(msp.cuota, 262'624);
        msp.acum_pag += novelties().back().valor;
    }
    EXPECT_EQ(msp.acum_pag, 1'000'000);
    EXPECT_EQ(run(), "");
}

TEST_F(LoanGenerator, ATermTypedAsNoNumberIsNamedAndChargesNothingOfItsLoan) {
    // L1 takes the terms that each case sets on its class's concepts; L2, of another class, is charged as ever.
    for (const char* concepto : {"K2", "I2", "S2"}) add_concept(concepto);
    Msp other = other_loan("L2", "E1");
    other.clase_pre = "C2";
    other.tp_amortiza = "T2";
    Cmp other_class = cmp;
    other_class.clase_pre = "C2";
    other_class.cpto_k = "K2";
    other_class.cpto_i = "I2";
    other_class.cpto_s = "S2";
    add(cmp, other, other_class, Mam{.tp_amortiza = "T2", .dll_gen = "PGANU"});
    const std::string others = "I2 20000, K2 80000, S2 600";
    const std::string housing = "K.ValorBen=400000 K.PrcBen=600 K.PrcPres=1200 K.PrcSlrB=500 K.PrcAplK=1000";

    // clang-format off
    const struct {
        const char* reason;
        const char* policy;
        std::string variables;  ///< "K.Name=value": a variable of the concept K
        const char* rows;       ///< of L1
        const char* line = "";
        std::function<void()> change = [] {};
    } cases[] = {
        {"a divisor in the local manner", "PGANU", "K.Msp:FactorQui=1,5", "",
         "Msp:FactorQui '1,5' no es un numero"},
        {"a blank divisor divides by 1", "PGANU", "K.Msp:FactorQui=", "I 20000, K 80000, S 600"},
        {"a divisor of 2 halves", "PGANU", "K.Msp:FactorQui=2", "I 10000, K 40000, S 300"},
        {"nor is an annuity renewed for it", "PGANU", "K.Msp:FactorQui=dos", "",
         "Msp:FactorQui 'dos' no es un numero", [&] { msp.cuota = 0; }},
        {"a housing rate with its sign", "PGVIV", housing + " K.PrcBen=6%", "", "PrcBen '6%' no es un numero"},
        {"a benefit amount with thousands marks", "PGVIV", housing + " K.ValorBen=1.400.000", "",
         "ValorBen '1.400.000' no es un numero"},
        {"periods in words", "PGVIV", housing + " K.FacPre=doce", "", "FacPre 'doce' no es un numero"},
        {"no periods: twelve", "PGVIV", housing + " K.FacPre=", "K 112000, I 8000"},
        {"a life-insurance factor with a comma", "PGANS", "S.Fct_Seg_Vida=3,6", "",
         "Fct_Seg_Vida '3,6' no es un numero"},
        {"a blank property factor insures no property", "PGANS", "S.Fct_Seg_Vida=3.6 S.Fct_Seg_Inm=",
         "I 28667, K 71333, S 300"},
        {"compound periods in words", "PGFHC", "I.MSP:TipInt=A I.MSP:NPer=doce", "",
         "MSP:NPer 'doce' no es un numero", [&] { msp.i = 12; }},
        {"blank compound periods: half-years", "PGFHC", "I.MSP:TipInt=A I.MSP:NPer=", "I 58301, K 100000, S 600",
         "", [&] { msp.i = 12; }},
        {"a simple rate only shows the periods", "PGFHC", "I.MSP:NPer=doce", "I 18400, K 100000, S 600", "",
         [&] { msp.pag_interes = "V"; }},
    };
    // clang-format on
    const auto usual = msp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        msp = usual;
        mam.dll_gen = c.policy;
        empty<Cvr>();
        for (const std::string_view assignment : split(c.variables, ' ')) {
            const std::size_t mark = assignment.find('=');
            set_for(assignment.substr(0, 1), assignment.substr(2, mark - 2), assignment.substr(mark + 1));
        }
        c.change();
        db.remove(msp);
        db.remove(mam);
        add(msp, mam);
        const std::string rows = listed(generate(ogen_tnp));
        EXPECT_EQ(rows, std::string(c.rows).empty() ? others : std::string(c.rows) + ", " + others);
        const std::string skipped = fmt::format("NO PROCESADO - Empleado E1 registro L1: {}\n", c.line);
        if (*c.line) {
            EXPECT_THAT(traced(), HasSubstr(skipped));
        } else {
            EXPECT_THAT(traced(), Not(HasSubstr("NO PROCESADO")));
        }
        EXPECT_EQ(db.find<Msp>("L1"), msp) << "an instalment of a loan left out is not stored";
    }
}

TEST_F(LoanGenerator, ATreasurySwitchTypedAsNoNumberStopsTheRunBeforeTheFileIsMade) {
    // Whether the suite's own treasury pays the loans out decides the file for every loan of the run.
    msp.ind_pag = "1";
    msp.formapago = "CHEQUE";
    set("Kvlg:NativaMCH", "S");
    EXPECT_EQ(run(), "");
    EXPECT_EQ(outcome, Outcome::failed);
    EXPECT_THAT(prompts.stops, ElementsAre("Kvlg:NativaMCH 'S' no es un numero"));
    EXPECT_FALSE(std::filesystem::exists("PREMS01"));

    set("Kvlg:NativaMCH", "");
    EXPECT_EQ(run(), "I 20000, K 80000, S 600");
    EXPECT_THAT(contents_of("PREMS01"), testing::StartsWith("E1          C"));
}

class LoanDemo : public SuiteTest {};

TEST_F(LoanDemo, ChargesALoanOfEveryPolicy) {
    load_demo();
    go_unattended();
    glo.envio = "pr";
    add(Env{.envio = "pr", .automatico = "S"});
    ASSERT_EQ(generate_unattended(suite, "AAE", "C"), Outcome::done);

    const std::vector<Text<12>> charged = each(novelties(), &Nvn::n_prestamo);
    const std::vector<Mam> types = db.all<Mam>();
    EXPECT_EQ(types.size(), loans::policy_count);
    for (const Mam& type : types) {
        const Msp loan = db.first<Msp>(select_all<Msp>() + Sql(" WHERE TP_AMORTIZA = ?", type.tp_amortiza)).value();
        EXPECT_THAT(charged, Contains(loan.n_prestamo)) << type.dll_gen.str();
    }
}

/// Two workstations of one database that generate the loan shipment at once: the later waits for the earlier, finds the
/// shipment generated, and leaves its rows and its payout file as they are, with each loan once in either.
TEST_F(LoanDemo, GeneratedAtOnceOnTwoWorkstationsChargesAndPaysOutEachLoanOnce) {
    load_demo();
    go_unattended();
    glo.envio = "pr";
    add(Env{.envio = "pr", .automatico = "S"});
    const TracedChild other("inject=fsync:delay_enter=1500000:when=1", [&] {
        Database own(connect(database.address()));
        TraceLog own_trace{"RRU-otra.txt"};
        RecordedPrompts own_prompts;
        Suite workstation{globals, own, own_trace, own_prompts};
        _exit(static_cast<int>(generate_unattended(workstation, "AAE", "C")));
    });
    other.wait_until_at({SYS_fsync});
    const Outcome here = generate_unattended(suite, "AAE", "C");
    const auto there = static_cast<Outcome>(other.wait());
    EXPECT_THAT((std::vector{here, there}), testing::UnorderedElementsAre(Outcome::done, Outcome::refused));
    EXPECT_EQ(novelties().size(), 64);
    EXPECT_THAT(contents_of("PREEXTQN01"), testing::MatchesRegex("1008 {8}C[0-9]{16}[0-9 ]{10}PS-02 {7}ana {5}\r\n"));
}

}  // namespace
}  // namespace dezor
