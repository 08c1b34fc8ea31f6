#include "generators/time/shift_novelties.h"

#include "platform/dictionary/calendars.h"
#include "platform/dictionary/times.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

/// E1 joined on the 27th, so only the period's last four days count.
class ShiftNovelties : public PayrollTest {
protected:
    ShiftNovelties() {
        hire({.empleado = "E1",
              .f_antiguedad = Date(2026, 3, 27),
              .clase_vac = "V",
              .org = {.dpto = "PRO", .tp_contr = "IND"}});
        add_concept("ORD");
        add_concept("SUN");
        add(Tur{"T"}, Hor{"H"}, Hcp{.horario = "H", .clase_dia = "OR", .concepto = "ORD", .horas = 8},
            Hcp{.horario = "H", .clase_dia = "OR", .concepto = "NONE", .horas = 8},
            Hcp{.horario = "H", .clase_dia = "DO", .concepto = "SUN", .horas = 500, .hor_vlr = "V"});
        assign("T", "H");
        assign("NO", "H");
        assign("T", "NO");
    }

    void assign(const char* turno, const char* horario) {
        add(Ntu{0, "E1", "2026", "03", "1", 1, "CC", turno, horario, "JOB", Date(2026, 3, 4), "OWN", 3, 30});
    }

    /// Each row as "day concept hours value".
    std::vector<std::string> days_paid() {
        std::vector<std::string> days;
        for (const Nvn& nvn : generate(ogen_tnt)) {
            days.push_back(fmt::format("{} {}", nvn.f_p_liq.day(), amounts({nvn}).front()));
        }
        return days;
    }
};

TEST_F(ShiftNovelties, LayTheScheduleOverTheChosenCalendar) {
    add(Dnh{"01", Date(2026, 3, 22), "DO"}, Dnh{"01", Date(2026, 3, 28), ""}, Dnh{"01", Date(2026, 3, 29), "DO"},
        Dnt{"01", Date(2026, 3, 27), "DO"}, Dnt{"V", Date(2026, 3, 30), "DO"});
    EXPECT_THAT(days_paid(), ElementsAre("29 SUN 0 500", "27 ORD 8 0", "30 ORD 8 0"));

    add(Pct{.cld_tur = "S"});
    EXPECT_THAT(days_paid(), ElementsAre("27 SUN 0 500", "28 ORD 8 0", "29 ORD 8 0", "30 ORD 8 0"));

    // Marks typed in small letters, as payroll reads the others: the shifts' calendar was left unread and the Sunday's
    // money, typed "v", was paid as 500 hours.
    db.execute(Sql("UPDATE PCT SET CLD_TUR = 's'"));
    db.execute(Sql("UPDATE HCP SET HOR_VLR = 'v' WHERE CONCEPTO = 'SUN'"));
    EXPECT_THAT(days_paid(), ElementsAre("27 SUN 0 500", "28 ORD 8 0", "29 ORD 8 0", "30 ORD 8 0"))
        << "in small letters";
    db.execute(Sql("UPDATE PCT SET CLD_TUR = 'S'"));

    vsy.mnj_vacac = "E";
    EXPECT_THAT(days_paid(), ElementsAre("30 SUN 0 500", "27 ORD 8 0", "28 ORD 8 0", "29 ORD 8 0"));
}

// In one run, each employee's days are those of the calendar that the employee follows, whoever was laid out before.
TEST_F(ShiftNovelties, LayEachEmployeesScheduleOverTheCalendarOfTheirOwnClass) {
    hire({.empleado = "E2",
          .f_antiguedad = Date(2026, 3, 27),
          .clase_vac = "W",
          .org = {.dpto = "PRO", .tp_contr = "IND"}});
    add(Ntu{0, "E2", "2026", "03", "1", 1, "CC", "T", "H", "JOB", Date(2026, 3, 4), "OWN", 3, 30},
        Dnh{"V", Date(2026, 3, 29), "DO"}, Dnh{"W", Date(2026, 3, 28), "DO"});
    vsy.mnj_vacac = "E";
    std::vector<std::string> days;
    for (const Nvn& nvn : generate(ogen_tnt)) {
        days.push_back(fmt::format("{} {} {}", nvn.empleado, nvn.f_p_liq.day(), nvn.concepto));
    }
    EXPECT_THAT(days, testing::UnorderedElementsAre("E1 27 ORD", "E1 28 ORD", "E1 29 SUN", "E1 30 ORD", "E2 27 ORD",
                                                    "E2 28 SUN", "E2 29 ORD", "E2 30 ORD"));
}

TEST_F(ShiftNovelties, PayNoDayBeforeTheEmployeeJoined) {
    add(Dnh{"01", Date(2026, 3, 29), "DO"});
    db.execute(Sql("UPDATE EMP SET F_ANTIGUEDAD = ?", Date(2026, 3, 29)));
    EXPECT_THAT(days_paid(), ElementsAre("29 SUN 0 500", "30 ORD 8 0"));
}

TEST_F(ShiftNovelties, LeaveOutAndNameANoveltyOfAnUnknownShiftOrSchedule) {
    add(Dnh{"01", Date(2026, 3, 29), "DO"});
    // A schedule typed in small letters is no schedule; the sound novelty beside it is paid as usual.
    assign("T", "h");
    EXPECT_THAT(days_paid(), ElementsAre("29 SUN 0 500", "27 ORD 8 0", "28 ORD 8 0", "30 ORD 8 0"));
    EXPECT_EQ(traced(),
              "NO PROCESADO - Empleado E1 registro 2: NTU:TURNO no existe\n"
              "NO PROCESADO - Empleado E1 registro 3: NTU:HORARIO no existe\n"
              "NO PROCESADO - Empleado E1 registro 4: NTU:HORARIO no existe\n");

    db.execute(Sql("DELETE FROM NTU WHERE TURNO = 'T' AND HORARIO = 'H'"));
    EXPECT_THAT(days_paid(), IsEmpty());
    EXPECT_THAT(prompts.messages, ElementsAre("Turnos no generados|Atencion"));
}

TEST_F(ShiftNovelties, AreCopiedWhereShiftsRotateByDay) {
    add_concept("OWN");
    set("Tntsi:RotaDias", "d");
    ASSERT_THAT(days_paid(), ElementsAre("4 OWN 3 30"));
    EXPECT_EQ(novelties()[0].org, (Organisation{.dpto = "PRO", .ccosto = "CC", .oficio = "JOB"}));
    EXPECT_EQ(novelties()[0].f_novedad, cpr.f_fin);
}

TEST_F(ShiftNovelties, CopyNoNoveltyOfAConceptThatPayrollDoesNotKnow) {
    set("Tntsi:RotaDias", "D");
    add(Ntu{0, "E1", "2026", "03", "1", 2, "CC", "T", "H", "JOB", Date(2026, 3, 5), "", 1, 10},
        Ntu{0, "E1", "2026", "03", "1", 3, "CC", "T", "H", "JOB", Date(2026, 3, 6), "SUN", 2, 20});
    EXPECT_THAT(days_paid(), ElementsAre("6 SUN 2 20"));
}

TEST_F(ShiftNovelties, SayWhyANoveltyCouldNotBeWritten) {
    add(Dnh{"01", Date(2026, 3, 29), "DO"});
    refuse_writes_to(Nvn::table());
    EXPECT_THAT(days_paid(), IsEmpty());
    EXPECT_EQ(outcome, Outcome::failed);
    EXPECT_THAT(prompts.stops, ElementsAre(testing::AllOf(testing::StartsWith("Error de base de datos ADD(NVN): "),
                                                          HasSubstr("refused"))));
}

TEST_F(ShiftNovelties, DebugOnlyTheEmployeeNamed) {
    set("OGEN_TNT:Debug", "1");
    set("OGEN_TNT:DebugEmp", "E2");
    generate(ogen_tnt);
    EXPECT_EQ(traced(),
              "NO PROCESADO - Empleado E1 registro 2: NTU:TURNO no existe\n"
              "NO PROCESADO - Empleado E1 registro 3: NTU:HORARIO no existe\n");

    set("OGEN_TNT:DebugEmp", "e1");
    generate(ogen_tnt);
    EXPECT_THAT(traced(), HasSubstr("     Graba NBN F_Ctl$ 27.03.2026 NVN:CONCEPTO ORD NVN:horas 8 NVN:Valor 0\n"));
}

}  // namespace
}  // namespace dezor
