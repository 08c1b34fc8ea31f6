#include "generators/time/shift_rotation.h"

#include "support/payroll_test.h"

extern "C" void O_TRAETURNO(int date, const char* empleado, char* turno, char* horario);

namespace dezor {
namespace {

Date march(int day) {
    return {2026, 3, day};
}

Ptu block(const char* turno, Whole dias, Whole cns, Date f_fin = {}, const char* tp_per = "C") {
    return {0, "E1", "T", tp_per, turno, "HÑR", dias, march(1), f_fin, cns};
}

using ShiftRotation = SuiteTest;

TEST_F(ShiftRotation, WalksTheCycleOfThePrograms) {
    const std::vector weeks{block("B", 7, 2), block("A", 7, 1)};
    const struct {
        const char* reason;
        std::vector<Ptu> programs;
        Date date;
        const char* turno;
    } cases[] = {
        {"before every start", weeks, march(0), ""},
        {"the first day", weeks, march(1), "A"},
        {"the day on which a block runs out is its own", weeks, march(8), "A"},
        {"the next block", weeks, march(9), "B"},
        {"round again", weeks, march(16), "A"},
        {"a program of another period kind is no part of the cycle",
         {block("X", 7, 1, {}, "F"), block("A", 7, 2)},
         march(1),
         "A"},
        {"a program lasts through its end", {block("A", 1, 1, march(4)), block("B", 1, 2)}, march(4), "A"},
        {"and no longer", {block("A", 1, 1, march(3)), block("B", 1, 2)}, march(4), "B"},
        {"a cycle of no days", {block("A", 0, 1)}, march(9), ""},
        // Walked, it gives A on the 12th, and B on no day.
        {"a cycle that goes forwards with a block that runs backwards",
         {block("A", 7, 1), block("B", -3, 2)},
         march(12),
         ""},
        {"a cycle that runs backwards", {block("A", 2, 1), block("B", -3, 2)}, march(9), ""},
    };
    for (const auto& [reason, programs, date, turno] : cases) {
        empty<Ptu>();
        for (const Ptu& ptu : programs) add(ptu);
        EXPECT_EQ(o_traeturno(suite, date, "E1").value_or(Turn{}).turno, turno) << reason;
        if (std::string_view(reason).ends_with("a block that runs backwards")) {
            EXPECT_THAT(traced(), testing::EndsWith(fmt::format(
                                      "Empleado E1 sin turno: el programa PTU {} de su ciclo tiene -3 dias\n",
                                      db.number(Sql("SELECT CNSPTU FROM PTU WHERE TURNO = 'B'")))));
        }
    }
    EXPECT_THAT(traced(), testing::EndsWith("Entra Trae turno Empleado E1 fecha =09/03/2026\nRECORDS(QTR) 2\n"
                                            "fbase#1 01/03/2026\nfbase# 1=03/03/2026\nfbase# 2=28/02/2026\n"
                                            "Empleado E1 sin turno: los dias de su ciclo suman cero o menos\n"));

    // Stored by another program with a time after it, A's start is still the 1st: the cycle keeps its order, and
    // does not begin with B.
    empty<Ptu>();
    add(weeks[0], weeks[1]);
    db.execute(Sql("UPDATE PTU SET F_INI = '2026-03-01 06:00:00' WHERE TURNO = 'A'"));
    EXPECT_EQ(o_traeturno(suite, march(1), "E1").value_or(Turn{}).turno, "A");
}

TEST_F(ShiftRotation, LeavesOutAProgramWhoseDaysOrCodesHoldBadDataAndNamesIt) {
    if (on_postgresql()) GTEST_SKIP() << "PostgreSQL keeps whole days and no NUL byte";
    const struct {
        const char* reason;
        Sql spoilt;
        const char* turno;
        const char* line;
    } cases[] = {
        // Read as no days, A would never be reached, and B would be worked every day of the cycle unnoticed.
        {"days that are no number", Sql("UPDATE PTU SET DIAS = 'abc' WHERE TURNO = 'A'"), "B",
         "PTU:DIAS no es un numero"},
        {"a fraction of a day, which was cut", Sql("UPDATE PTU SET DIAS = 7.5 WHERE TURNO = 'A'"), "B",
         "PTU:DIAS no es un numero"},
        {"a shift code cut at a NUL byte", Sql("UPDATE PTU SET TURNO = 'A' || char(0) || 'x' WHERE TURNO = 'A'"), "B",
         "PTU:TURNO contiene bytes nulos"},
    };
    for (const auto& [reason, spoilt, turno, line] : cases) {
        empty<Ptu>();
        add(block("A", 7, 1), block("B", 7, 2));
        db.execute(spoilt);
        EXPECT_EQ(o_traeturno(suite, march(5), "E1").value_or(Turn{}).turno, turno) << reason;
        EXPECT_THAT(traced(), testing::HasSubstr(fmt::format("NO PROCESADO - Empleado E1 registro PTU {}: {}\n",
                                                             db.number(Sql("SELECT MIN(CNSPTU) FROM PTU")), line)))
            << reason;
    }
}

TEST_F(ShiftRotation, FillsACallersTextsWithoutOverrunningThem) {
    add(block("ABC", 7, 1));
    char turno[] = "....";
    char horario[] = "..";

    O_TRAETURNO(march(2).number(), "E2", turno, horario);
    EXPECT_STREQ(turno, "....");

    O_TRAETURNO(march(2).number(), "E1 ", turno, horario);
    EXPECT_STREQ(turno, "AB  ");
    EXPECT_STREQ(horario, "H ");
}

}  // namespace
}  // namespace dezor
