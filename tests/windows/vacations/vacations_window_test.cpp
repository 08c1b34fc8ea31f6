#include <QTableView>

#include "platform/desktop/window_driver.h"
#include "platform/dictionary/absences.h"
#include "platform/dictionary/security.h"
#include "support/host_process.h"
#include "support/payroll_test.h"
#include "windows/vacations/vacation_windows.h"

namespace dezor {
namespace {

using Texts = std::vector<std::string>;

/// Each employee has one vacation, and is named after it.
class Vacations : public PayrollTest {
protected:
    Vacations() {
        const Date day{2026, 4, 20};
        hire({.empleado = "RETIRED", .estado = "R"});
        hire({.empleado = "FOREIGN", .clase_nom = "02"});
        plan({.empleado = "BOTH",
              .ind_vac = "1",
              .f_reg_r = day,
              .apellido = "Zapata",
              .dias_din = 7,
              .f_fd = day,
              .indiad = "1"});
        plan({.empleado = "ENJOYED", .ind_vac = "1", .f_reg_r = day, .estado = "2", .apellido = "Yepes"});
        plan({.empleado = "FOREIGN", .ind_vac = "1", .f_reg_r = day, .apellido = "Urrea"});
        plan({.empleado = "LATER", .ind_vac = "1", .f_reg_r = day, .apellido = "Toro", .mesp = "04"});
        plan({.empleado = "MONEY", .apellido = "Mesa", .dias_din = 7, .f_fd = day});
        plan({.empleado = "PLANNED", .ind_vac = "1", .apellido = "Gil"});
        plan({.empleado = "RETIRED", .ind_vac = "1", .f_reg_r = day, .estado = "0", .apellido = "Arias"});
    }

    void plan(Vac vac) {
        if (!db.find<Emp>(vac.empleado)) hire({.empleado = vac.empleado});
        if (vac.mesp.blank()) vac.mesp = "03";
        vac.anop = "2026";
        vac.prdp = vac.indper = "1";
        add(vac);
    }

    /// The rows that hold either mark, as "employee state/money".
    Texts marks() {
        Texts marked;
        for (const Vac& vac : db.all<Vac>(Sql("SELECT * FROM VAC WHERE ESTADO = '1' OR IND_DINERO = '1'"))) {
            marked.push_back(fmt::format("{} {}/{}", vac.empleado, vac.estado, vac.ind_dinero));
        }
        return marked;
    }

    const Texts all_marks{"BOTH 1/1", "MONEY /1", "RETIRED 1/"};
};

TEST_F(Vacations, AreMarkedAndTakenBackUnattended) {
    go_unattended();
    glo.mes = "";
    EXPECT_EQ(dezor_gennominavac(suite, "2"), Outcome::refused);
    EXPECT_THAT(traced(),
                HasSubstr(" Revise parametros glo:tipo_nom MS glo:clase_nom 01 Periodo 20261 In:tipoProceso 2\n"));
    Cpr september = cpr;
    september.mes = "09";
    add(september);
    glo.mes = "09";
    EXPECT_EQ(dezor_gennominavac(suite, ""), Outcome::refused);
    EXPECT_THAT(traced(), HasSubstr("\nVacaciones No Generadas  ! Atencion\n"));

    glo.mes = "03";
    EXPECT_EQ(dezor_gennominavac(suite, ""), Outcome::done);
    EXPECT_EQ(marks(), all_marks);
    EXPECT_THAT(traced(),
                HasSubstr(" Empleado EN vacaciones Adicionales  BOTH vac:estado 1\n"
                          " Empleado SIN vacaciones ENJOYED vac:estado 2 vac:ind_vac 1 vac:f_reg_r 20.04.2026"
                          " vac:f_fd  VAC:DIAS_DIN 0\n Empleado EN vacaciones NORMALES  MONEY vac:estado \n"));

    EXPECT_EQ(dezor_gennominavac(suite, "2"), Outcome::done);
    EXPECT_THAT(marks(), IsEmpty());
    EXPECT_EQ(db.find<Vac>(2)->estado, "2");
}

TEST_F(Vacations, AreMarkedAllOrNone) {
    go_unattended();
    db.engine().run_script("CREATE UNIQUE INDEX ONE_IN_MONEY ON VAC (IND_DINERO) WHERE IND_DINERO = '1'");
    EXPECT_EQ(dezor_gennominavac(suite, ""), Outcome::failed);
    EXPECT_THAT(marks(), IsEmpty());
}

// A time off gone beyond payroll ("2") whose money is still due: passing and taking back the money leaves its state
// as it was, so that a later marking does not pass the time off to payroll again.
TEST_F(Vacations, LeaveTheStateOfATimeOffGoneBeyondPayrollWhileItsMoneyIsMarkedAndTakenBack) {
    go_unattended();
    plan({.empleado = "SPLIT",
          .ind_vac = "1",
          .f_reg_r = {2026, 3, 2},
          .estado = "2",
          .dias_din = 3,
          .f_fd = {2026, 3, 20}});
    const auto split = [&] {
        const Vac vac = db.all<Vac>(Sql("SELECT * FROM VAC WHERE EMPLEADO = 'SPLIT'")).at(0);
        return fmt::format("{}/{}", vac.estado, vac.ind_dinero);
    };
    for (const auto& [mode, marks] : {std::pair{"", "2/1"}, {"2", "2/"}, {"", "2/1"}}) {
        EXPECT_EQ(dezor_gennominavac(suite, mode), Outcome::done) << mode;
        EXPECT_EQ(split(), marks) << "after mode '" << mode << "'";
    }
    EXPECT_THAT(traced(), HasSubstr(" Empleado EN vacaciones NORMALES  SPLIT vac:estado 2\n"));
}

// Money days below nothing could be any: such a vacation is named and not passed, where its money went unpaid without
// a word. Without a last day in money, the money days are not paid and do not matter.
TEST_F(Vacations, LeaveOutWithALineAVacationWhoseMoneyDaysAreBelowNothing) {
    go_unattended();
    const Date day{2026, 3, 30};
    plan({.empleado = "OWED", .ind_vac = "1", .f_reg_r = day, .dias_din = -7, .f_fd = day});
    plan({.empleado = "TIMEOFF", .ind_vac = "1", .f_reg_r = day, .dias_din = -7});
    EXPECT_EQ(dezor_gennominavac(suite, ""), Outcome::done);
    EXPECT_THAT(traced(), HasSubstr("\nNO PROCESADO - Empleado OWED registro VAC 8: VAC:DIAS_DIN es negativo\n"));
    Texts marked = all_marks;
    marked.emplace_back("TIMEOFF 1/");
    EXPECT_EQ(marks(), marked);
}

// Money days that were never entered read as none: the money of a vacation paid in money was neither passed nor
// named, and went unpaid without a word. Such a vacation is named and not passed, as one of money days below nothing.
TEST_F(Vacations, LeaveOutWithALineAVacationWhoseMoneyDaysWereNeverEntered) {
    go_unattended();
    const Date day{2026, 3, 30};
    plan({.empleado = "OWED", .ind_vac = "1", .f_reg_r = day, .dias_din = 7, .f_fd = day});
    plan({.empleado = "TIMEOFF", .ind_vac = "1", .f_reg_r = day, .dias_din = 7});
    Texts marked = all_marks;
    marked.emplace_back("TIMEOFF 1/");
    for (const Sql& none : never_entered()) {
        SCOPED_TRACE(none.text());
        trace.clear();
        db.execute(Sql("UPDATE VAC SET DIAS_DIN = ") + none + Sql(" WHERE EMPLEADO IN ('OWED', 'TIMEOFF')"));
        EXPECT_EQ(dezor_gennominavac(suite, ""), Outcome::done);
        EXPECT_THAT(traced(), HasSubstr("\nNO PROCESADO - Empleado OWED registro VAC 8: VAC:DIAS_DIN en blanco\n"));
        EXPECT_EQ(marks(), marked);
        EXPECT_EQ(dezor_gennominavac(suite, "2"), Outcome::done);
    }
}

// A time off that ends before it begins, or money whose last day comes before its first, could be of any days: such a
// vacation is named and not passed, where it was passed to payroll without a word. Dates that payroll does not pay, of
// a time off not taken or of no money, do not matter.
TEST_F(Vacations, LeaveOutWithALineAVacationWhoseDatesAreOutOfOrder) {
    go_unattended();
    const Date early{2026, 3, 10};
    const Date late{2026, 3, 20};
    plan({.empleado = "BACKWARD", .ind_vac = "1", .f_sal_r = late, .f_reg_r = early});
    plan({.empleado = "REVERSED", .dias_din = 3, .f_id = late, .f_fd = early});
    plan({.empleado = "NOTTAKEN", .f_sal_r = late, .f_reg_r = early, .dias_din = 3, .f_id = early, .f_fd = late});
    plan({.empleado = "NOMONEY", .ind_vac = "1", .f_sal_r = early, .f_reg_r = late, .f_id = late, .f_fd = early});
    EXPECT_EQ(dezor_gennominavac(suite, ""), Outcome::done);
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado BACKWARD registro VAC 8: VAC:F_REG_R anterior a "
                                    "VAC:F_SAL_R\n"));
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado REVERSED registro VAC 9: VAC:F_FD anterior a VAC:F_ID\n"));
    Texts marked = all_marks;
    marked.insert(marked.end(), {"NOTTAKEN /1", "NOMONEY 1/"});
    EXPECT_EQ(marks(), marked);
}

TEST_F(Vacations, HaveTheirCommand) {
    Texts command{"vacations", "--db", database.address(), "--payroll", "MS/01", "--period", "2026/03/1"};
    EXPECT_EQ(run_host(command).out, "Vacations of MS/01 2026/03/1: passed to payroll\n");
    EXPECT_EQ(marks(), all_marks);
    command.emplace_back("--undo");
    EXPECT_EQ(run_host(command).status, 0);
    EXPECT_THAT(marks(), IsEmpty());
}

// A month that names no period of the payroll has no vacations to pass, also without the window: those assigned to
// it were marked as passed to payroll, and the command said so.
TEST_F(Vacations, AreNotMarkedUnattendedUnderAMonthThatIsNoPeriodOfThePayroll) {
    plan({.empleado = "APRIL", .ind_vac = "1", .f_reg_r = {2026, 4, 20}, .estado = "1", .mesp = "04"});
    Texts command{"vacations", "--db", database.address(), "--payroll", "MS/01", "--period", "2026/04/1"};
    for (const bool undo : {false, true}) {
        if (undo) command.emplace_back("--undo");
        const HostProcess::Ending run = run_host(command);
        EXPECT_EQ(run.out, "Vacations of MS/01 2026/04/1: Periodo no definido\n") << undo;
        EXPECT_EQ(run.status, 1) << undo;
        EXPECT_EQ(marks(), Texts{"APRIL 1/"}) << undo;
    }
}

class VacationWindows : public Vacations {
protected:
    static Texts employees_in(const Screen& list) {
        Texts employees = list.rows();
        for (std::string& row : employees) row.resize(row.find('|'));
        return employees;
    }

    void expect_list(const Texts& employees) {
        user.expect([=](Screen& list) { EXPECT_EQ(employees_in(list), employees); });
    }

    WindowDriver user;
};

TEST_F(VacationWindows, KeepTheirSizeAtEachStep) {
    user.expect([&](Screen& window) {
        const QSize opened = window.dialog.size();
        window.click("Generar");
        EXPECT_EQ(window.dialog.size(), opened);
        window.click("Extraer");
        window.type("?GLO:MES", "05");
        EXPECT_EQ(window.dialog.size(), opened);
    });
    dezor_gennominavac(suite, "");
}

TEST_F(VacationWindows, OfferWhatThePeriodsRowsAllow) {
    user.expect([&](Screen& window) {
        window.screenshot("vacations");
        EXPECT_FALSE(window.shows("Extraer"));
        expect_list({"BOTH", "MONEY", "PLANNED"});
        window.click("Personal Programado");

        window.click("Generar");
        EXPECT_EQ(marks(), all_marks);
        EXPECT_FALSE(window.shows("Generar"));
        expect_list({"BOTH", "MONEY", "RETIRED"});
        window.click("Personal A Vacaciones");

        window.click("Extraer");
        EXPECT_THAT(marks(), IsEmpty());
        EXPECT_TRUE(window.shows("Generar"));
        window.type("?GLO:ANO", "");
        EXPECT_FALSE(window.shows("Generar"));
    });
    dezor_gennominavac(suite, "");
    EXPECT_THAT(prompts.documents, IsEmpty());

    RunKey{"MS", "01", "2026", "04", "1"}.put_into(glo);
    user.expect([](Screen& window) { EXPECT_FALSE(window.shows("Generar")) << "April is no period of this payroll"; });
    dezor_gennominavac(suite, "");
    EXPECT_EQ(glo.ano, "");
}

TEST_F(VacationWindows, ListAmongTheProgrammedAVacationWhoseMarksAnotherProgramLeftNull) {
    db.engine().run_script(
        "UPDATE VAC SET ESTADO = NULL WHERE EMPLEADO = 'BOTH';"
        "UPDATE VAC SET IND_DINERO = NULL WHERE EMPLEADO = 'MONEY'");
    user.expect([&](Screen& window) {
        expect_list({"BOTH", "MONEY", "PLANNED"});
        window.click("Personal Programado");
        window.click("Generar");
        EXPECT_EQ(marks(), all_marks) << "what the list showed is what was passed to payroll";
    });
    dezor_gennominavac(suite, "");
}

TEST_F(VacationWindows, TakeBackOnlyAPeriodThatIsMarkedWhole) {
    Cpr april = cpr;
    april.mes = "04";
    add(april);
    plan({.empleado = "PAID", .ind_vac = "1", .f_reg_r = {2026, 4, 20}, .estado = "1", .mesp = "04"});

    // April is marked in part: LATER is still pending there.
    user.expect([&](Screen& window) {
        window.click("Generar");
        window.type_only("?GLO:MES", "04");
        window.click("Extraer");
        EXPECT_TRUE(window.shows("Generar"));
    });
    dezor_gennominavac(suite, "");
    Texts kept = all_marks;
    kept.emplace_back("PAID 1/");
    EXPECT_EQ(marks(), kept);
}

// A month typed that names no period of the payroll has no vacations to pass, whether it was left or not.
TEST_F(VacationWindows, MarkNothingUnderAMonthThatIsNoPeriodOfThePayroll) {
    for (const bool left : {false, true}) {
        user.expect([left](Screen& window) {
            left ? window.type("?GLO:MES", "04") : window.type_only("?GLO:MES", "04");
            if (window.shows("Generar")) window.click("Generar");
            EXPECT_FALSE(window.shows("Generar")) << left;
            EXPECT_EQ(window.text("?GLO:MES"), "") << left;
        });
        dezor_gennominavac(suite, "");
        EXPECT_THAT(marks(), IsEmpty()) << left;
        RunKey{"MS", "01", "2026", "03", "1"}.put_into(glo);
    }
}

// The first marking had nothing to say and its log was emptied; a vacation that the next one leaves out, in a line
// shorter than that log's header, is still shown to the clerk.
TEST_F(VacationWindows, ShowWhatALaterMarkingLeftOutAfterAnEarlierOneHadNothingToSay) {
    Cpr april = cpr;
    april.mes = "04";
    add(april);
    plan({.empleado = "APRIL", .ind_vac = "1", .dias_vac = 5, .f_reg_r = {2026, 4, 20}, .mesp = "04"});
    plan({.empleado = "BELOW", .ind_vac = "1", .dias_vac = -3, .f_reg_r = {2026, 4, 20}, .mesp = "04"});

    user.expect([&](Screen& window) {
        window.click("Generar");
        EXPECT_THAT(prompts.documents, IsEmpty());
        window.type("?GLO:MES", "04");
        window.click("Generar");
    });
    dezor_gennominavac(suite, "");
    EXPECT_EQ(prompts.documents, std::vector{trace.path()});
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado BELOW registro VAC 9: VAC:DIAS_VAC es negativo\n"));
    EXPECT_EQ(db.find<Vac>(8)->estado, "1");
}

// A return or a last day in money that is no date could be any day: the vacation is not passed, but the window still
// offers "Generar" for it, which names it, as a run without the window does, rather than offer nothing for a period
// that holds nothing else to pass.
TEST_F(VacationWindows, OfferToPassAVacationWhoseDateIsNoDateAndNameIt) {
    Cpr april = cpr;
    april.mes = "04";
    add(april);
    db.execute(Sql("UPDATE VAC SET ESTADO = '1' WHERE EMPLEADO = 'LATER'"));
    plan({.empleado = "UNDATED", .ind_vac = "1", .dias_din = 3, .mesp = "04"});
    const Sql undated(" WHERE EMPLEADO = 'UNDATED'");
    for (const std::string_view column : {"F_REG_R", "F_FD"}) {
        for (const BadDate& bad : bad_dates()) {
            if (bad.left_empty()) continue;
            db.execute(Sql("UPDATE VAC SET F_REG_R = ?, F_FD = ?", Date{2026, 4, 20}, Date{2026, 4, 20}) + undated);
            spoil(Vac::table(), column, bad, undated);
            trace.clear();
            RunKey{"MS", "01", "2026", "04", "1"}.put_into(glo);
            const std::string reason = fmt::format("{} {}", column, *bad.stored);
            user.expect([&](Screen& window) {
                EXPECT_TRUE(window.shows("Generar")) << reason;
                if (window.shows("Generar")) window.click("Generar");
            });
            dezor_gennominavac(suite, "");
            EXPECT_THAT(traced(), HasSubstr(fmt::format("NO PROCESADO - Empleado UNDATED registro VAC 8: VAC:{} no "
                                                        "es una fecha\n",
                                                        column)))
                << reason;
            EXPECT_EQ(db.find<Vac>(8)->estado, "") << reason;
        }
    }
}

// Money whose vacation holds a return that is no date is not passed either, though the return is not what it pays:
// the window offers "Generar" for it too, whatever the state of its time off.
TEST_F(VacationWindows, OfferToPassTheMoneyOfAVacationWhoseReturnIsNoDateAndNameIt) {
    Cpr april = cpr;
    april.mes = "04";
    add(april);
    db.execute(Sql("UPDATE VAC SET ESTADO = '1' WHERE EMPLEADO = 'LATER'"));
    plan({.empleado = "UNDATED", .dias_din = 3, .f_fd = {2026, 4, 20}, .mesp = "04"});
    const Sql undated(" WHERE EMPLEADO = 'UNDATED'");
    const BadDate bad = bad_dates().at(1);
    for (const auto& [ind_vac, estado] : {std::pair{"", ""}, {"1", "2"}}) {
        db.execute(Sql("UPDATE VAC SET IND_VAC = ?, ESTADO = ?, F_REG_R = ?", ind_vac, estado, Date{2026, 4, 20}) +
                   undated);
        spoil(Vac::table(), "F_REG_R", bad, undated);
        trace.clear();
        RunKey{"MS", "01", "2026", "04", "1"}.put_into(glo);
        const std::string reason = fmt::format("IND_VAC {} ESTADO {}", ind_vac, estado);
        user.expect([&](Screen& window) {
            EXPECT_TRUE(window.shows("Generar")) << reason;
            if (window.shows("Generar")) window.click("Generar");
        });
        dezor_gennominavac(suite, "");
        EXPECT_THAT(traced(),
                    HasSubstr("NO PROCESADO - Empleado UNDATED registro VAC 8: VAC:F_REG_R no es una fecha\n"))
            << reason;
        EXPECT_EQ(db.find<Vac>(8)->ind_dinero, "") << reason;
    }
}

// A part of a vacation recorded after the rest of it was passed, its money or its time off, is still to pass: the
// window offers "Generar" for it, where it offered only "Extraer" and that part stayed unpaid without a word.
TEST_F(VacationWindows, OfferToPassThePartOfAVacationRecordedAfterTheRestWasPassed) {
    plan({.empleado = "SPLIT", .ind_vac = "1", .f_reg_r = {2026, 3, 20}, .dias_din = 3, .f_fd = {2026, 3, 27}});
    const struct {
        const char* passed;
        const char* estado;
        const char* ind_dinero;
    } cases[] = {
        {"the time off", "1", ""},
        {"the money", "", "1"},
        {"the money of a time off in state 0", "0", "1"},
    };
    Texts marked = all_marks;
    marked.emplace_back("SPLIT 1/1");
    user.expect([](Screen& window) { window.click("Generar"); });
    dezor_gennominavac(suite, "");
    for (const auto& [passed, estado, ind_dinero] : cases) {
        db.execute(Sql("UPDATE VAC SET ESTADO = ?, IND_DINERO = ? WHERE EMPLEADO = 'SPLIT'", estado, ind_dinero));
        user.expect([&](Screen& window) {
            EXPECT_TRUE(window.shows("Generar")) << passed;
            if (window.shows("Generar")) window.click("Generar");
        });
        dezor_gennominavac(suite, "");
        EXPECT_EQ(marks(), marked) << passed;
    }
}

// A vacation that names no employee, or no one at all, is of no payroll, but a press names it: the window offers
// "Generar" for it, where a period whose own vacations were all passed offered nothing and it stayed unpaid without a
// word.
TEST_F(VacationWindows, OfferToNameAVacationThatNamesNoEmployee) {
    user.expect([](Screen& window) { window.click("Generar"); });
    dezor_gennominavac(suite, "");
    add(Vac{.empleado = "GHOST",
            .ind_vac = "1",
            .f_reg_r = {2026, 3, 20},
            .indper = "1",
            .anop = "2026",
            .mesp = "03",
            .prdp = "1"});
    for (const char* const code : {"GHOST", ""}) {
        if (*code == 0) db.execute(Sql("UPDATE VAC SET EMPLEADO = NULL WHERE EMPLEADO = 'GHOST'"));
        trace.clear();
        user.expect([&](Screen& window) {
            EXPECT_TRUE(window.shows("Generar")) << code;
            if (window.shows("Generar")) window.click("Generar");
        });
        dezor_gennominavac(suite, "");
        EXPECT_THAT(traced(), HasSubstr(fmt::format("Empleado {} registro VAC 8: VAC:EMPLEADO no existe\n", code)))
            << code;
        EXPECT_EQ(marks(), all_marks) << code;
    }
}

TEST_F(VacationWindows, EnterAndSpacePressTheFocusedButton) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        user.expect([key](Screen& window) {
            window.tab_to("Salir");
            window.press(key);
            EXPECT_FALSE(window.is_open()) << key;
        });
        dezor_gennominavac(suite, "");
        EXPECT_THAT(marks(), IsEmpty()) << key;
    }

    user.expect([](Screen& window) {
        window.tab_to("Generar");
        window.press(Qt::Key_Return);
        EXPECT_TRUE(window.shows("Extraer"));
    });
    dezor_gennominavac(suite, "");
    EXPECT_EQ(marks(), all_marks);
}

TEST_F(VacationWindows, ListSortAndLocateEveryAssignedVacation) {
    add(Vac{.empleado = "LOOSE"});
    user.expect([&](Screen& list) {
        const auto highlighted = [&] {
            return employees_in(list).at(list.dialog.findChild<QTableView*>()->currentIndex().row());
        };
        EXPECT_THAT(employees_in(list),
                    ElementsAre("BOTH", "ENJOYED", "FOREIGN", "LATER", "MONEY", "PLANNED", "RETIRED"));
        list.type("?VAC:EMPLEADO", "G");
        EXPECT_EQ(highlighted(), "LATER");

        list.choose("", "Por Apellido");
        EXPECT_THAT(employees_in(list),
                    ElementsAre("RETIRED", "PLANNED", "MONEY", "LATER", "FOREIGN", "ENJOYED", "BOTH"));
        list.type("?VAC:APELLIDO", "ye");
        EXPECT_EQ(highlighted(), "ENJOYED");
        list.screenshot("vacation-list");
    });
    dezor_empvacprd(suite);
}

TEST_F(VacationWindows, KeepTheirListModeWhileTheBrowseIsOpenAndSpendItWhenItCloses) {
    glo.modovac = "2";
    user.expect([&](Screen& list) {
        EXPECT_EQ(glo.modovac, "2");
        EXPECT_EQ(employees_in(list), Texts({"BOTH", "MONEY", "PLANNED"}));
    });
    dezor_empvacprd(suite);
    EXPECT_EQ(glo.modovac, "");

    glo.modovac = "2";
    add(Qrtder{.procedimiento = "Dezor:EmpVacPrd", .usuario = "luis", .a_mod = 1});
    EXPECT_EQ(dezor_empvacprd(suite), Outcome::refused);
    EXPECT_EQ(glo.modovac, "") << "a browse that was refused leaves no mode for the next";
}

}  // namespace
}  // namespace dezor
