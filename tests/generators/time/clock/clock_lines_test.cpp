/*
 * Checks how a clock line is taken apart by position: parse_hour_totals reads an employee code and
 * figures of hours, parse_punch a date with two times, and unreadable looks at the raw bytes. Each
 * reports a bad line as text, and an empty text means that no fault was found. The format widths
 * place each sample at the column where its parser looks.
 */
#include "generators/time/clock/clock_lines.h"

#include "support/payroll_test.h"

namespace dezor::clock_file {
namespace {

TEST(ClockLines, HourTotalsAreReadByColumn) {
    const HourTotals totals =
        parse_hour_totals(fmt::format("{:<82}{}{}{}{}{}{}{}   ",
                                      "PE\xD1"
                                      "A56789012345",
                                      "000.25", " 007.50", "x  1,05", "       ", "  9 .  ", " 0  .10", " 002"));

    // The code is cut to 13 characters, and byte D1 is read as Ñ.
    EXPECT_EQ(totals.empleado, "PEÑA567890123");
    EXPECT_EQ(totals.fault, "");
    EXPECT_EQ(totals.lateness, 0.25);
    // Each column is 7 wide and its first character is skipped, so the x does no harm; a comma
    // serves as the point, and a blank column counts as 0.
    EXPECT_THAT(totals.columns, ElementsAre(7.5, 1.05, 0, 9, 0.1, 2));
    EXPECT_EQ(totals.rest, 2);
}

TEST(ClockLines, HourTotalsThatAreNoNumberMakeTheLineUnreadable) {
    const std::pair<const char*, const char*> cases[] = {
        {"nan.00", "horas no numericas en la posicion 83: 'nan.00'"},
        {"inf.00", "horas no numericas en la posicion 83: 'inf.00'"},
        {"9e9.00", "horas no numericas en la posicion 83: '9e9.00'"},
        {"-01.00", "horas no numericas en la posicion 83: '-01.00'"},
        {"000.2x", "horas no numericas en la posicion 83: '000.2x'"},
        {"0 1.00", "horas no numericas en la posicion 83: '0 1.00'"},
        {"004.5 ", "horas no numericas en la posicion 83: '004.5 '"},
        {"004. 5", "horas no numericas en la posicion 83: '004. 5'"},
    };
    for (const auto& [lateness, fault] : cases) {
        EXPECT_EQ(parse_hour_totals(fmt::format("{:<82}{:<48}", "E1", lateness)).fault, fault) << lateness;
    }
    // Lateness fills 83 to 88 and the sixth column starts at 89 + 5 * 7 = 124, so its figure
    // starts at 125.
    EXPECT_EQ(parse_hour_totals(fmt::format("{:<124}abc   ", "E1")).fault,
              "horas no numericas en la posicion 125: 'abc   '");
    // The explicit length keeps the null bytes, which a plain literal would end at.
    EXPECT_EQ(unreadable(std::string("E1\0\0", 4)), "contiene bytes nulos");
    EXPECT_EQ(unreadable("E1 \xFF"), "");
}

TEST(ClockLines, APunchNamesItsFirstFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"29/02/202400:0023:59", ""},
        {"", "Formato de fecha no valido: "},
        {"31/02/2024", "Formato de fecha no valido: 31/02/2024"},
        {"2026-03-0508:0017:00", "Formato de fecha no valido: 2026-03-05"},
        {"05/03/189908:0017:00", "Formato de fecha no valido: 05/03/1899"},
        {"05/03/202699:99", "Hora de entrada o salida en blanco"},
        {"05/03/202624:0008:60", "Formato de hora no valido: 24:00"},
        {"05/03/202608:0008:60", "Formato de hora no valido: 08:60"},
        {"05/03/202608:00-1:00", "Formato de hora no valido: -1:00"},
    };
    for (const auto& [tail, inconsistency] : cases) {
        const Punch punch = parse_punch(fmt::format("{:<80}{}", "E1", tail));
        EXPECT_EQ(punch.inconsistency, inconsistency) << tail;
        EXPECT_EQ(punch.stay.has_value(), punch.inconsistency.empty()) << tail;
    }
}

}  // namespace
}  // namespace dezor::clock_file
