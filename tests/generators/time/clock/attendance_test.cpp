/*
 * Checks two payroll generators that turn a time clock's text file into novelty rows: ogen_tnca
 * reads totals of hours in columns, and ogen_tnca_val reads single stays and shares them among the
 * bands of the employee's schedule. The fixture stores employees, concepts, a shift programme,
 * classes of day and bands. A test then writes clock.txt with the line builders, runs generate(),
 * and compares the returned rows, the trace and, for stays, the list of inconsistencies. Tables
 * and glo.string must be set before generate() runs. The tests share the fixture's data, so moving
 * a band or a date changes expected hours in many of them.
 */
#include <random>

#include "generators/time/clock/plain_attendance.h"
#include "generators/time/clock/validated_attendance.h"
#include "platform/dictionary/calendars.h"
#include "platform/dictionary/times.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

using Lines = std::vector<std::string>;

// The semicolon-separated list that a validated run writes, relative to the working directory like
// clock.txt. A record's first field is the number of its line in the clock file, and lines left
// out are counted in it.
constexpr const char* list_file = "Inconsistencias en Importacion.csv";

/// The 7th of March is an ordinary day and the 8th a Sunday. The band INS lies wholly inside DAY, and EVE overlaps it.
class Attendance : public PayrollTest {
protected:
    // Builds the smallest payroll that both generators can run on. E1 belongs to the payroll being
    // run; AWAY is put in class 02, so the plain run passes over its totals without a word.
    Attendance() {
        Organisation org = workplace;
        // Given to the employee but not to workplace, so the tests that compare a row's org with
        // workplace also prove that the level is not copied into the row.
        org.nivel = "N";
        hire({.empleado = "E1", .estado = "R", .nrocontrato = "K1", .org = org});
        hire({.empleado = "AWAY", .clase_nom = "02"});
        for (const char* concepto : {"REST", "LATE", "C1", "C6", "NOC", "EVE", "DAY", "INS", "SUN"}) {
            add_concept(concepto);
        }
        // The Cas row names the concept that each column of a totals line pays. The two columns
        // holding 9.00 get none here, which is why their hours give no row. The programme repeats
        // every 7 days from the 1st of March. Days other than the 7th and 8th have no class, and
        // tests of an undefined day rely on that.
        add(Cas{.cpto_desc = "REST", .rec_01 = "C1", .rec_06 = "C6", .ext_01 = "C1", .cpto_reta = "LATE"},
            Ptu{0, "E1", "T", "C", "T", "H", 7, Date(2026, 3, 1)}, Dnt{"01", Date(2026, 3, 7), "OR"},
            Dnt{"01", Date(2026, 3, 8), "DO"});
        // Added out of the order of their start, NOC before DAY, so the expected rows, which go
        // from the earliest band to the latest, cannot come from the order of insertion.
        band("OR", "NOC", 21, 24);
        band("OR", "EVE", 12, 21);
        band("OR", "DAY", 6, 14);
        band("OR", "INS", 8, 10);
        band("DO", "SUN", 0, 24);
        glo.string = "clock.txt";
    }

    // Adds a band of schedule H in whole hours. An end of 24 is midnight at the close of the same
    // day, so a night is described by one band up to 24 and whatever band the next day's class has
    // from 0.
    void band(const char* clase_dia, const char* concepto, int from, int to) {
        add(Hcp{.horario = "H",
                .clase_dia = clase_dia,
                .concepto = concepto,
                .h_ini = Time(from, 0),
                .h_fin = Time(to, 0)});
    }

    /// The codes of where an employee works, which an attendance row carries; the level is no such code.
    const Organisation workplace{.dpto = "PRO",
                                 .ccosto = "CC",
                                 .oficio = "OF",
                                 .area = "AR",
                                 .grupo = "GR",
                                 .subgrupo = "SG",
                                 .ubicacion = "UB"};

    // A totals line with no dates, ended by CR and LF. The code fills positions 1 to 82; the hours
    // follow in fields of six characters, seven apart: 83, 90, 97, 104, 111 and, after a blank
    // field at 118, 125. The last ends at 130, the shortest length accepted.
    static std::string totals(const char* employee) {
        return fmt::format("{:<82}000.25 007.50 009.00 009.00 000.00        002.00\r\n", employee);
    }

    /// E1's hours over the period that the two dates, yyyymmdd and a blank between them, bound.
    static std::string dated_totals(const char* period) {
        // The first date starts at position 29 and, after eight digits and a blank, the second at
        // 38; the traces of bad dates quote these positions. 28 and 54 add up to the same 82 that
        // totals() pads to. The line ends in LF alone, so both endings get exercised.
        return fmt::format("{:<28}{:<54}000.25 007.50 009.00 009.00 000.00        002.00\n", "E1", period);
    }

    static std::string punch(const char* employee, const char* stay, const char* name = "") {
        return fmt::format("{:<20}{:<30}{:<30}{}\n", employee, name, "Gil", stay);
    }
};

TEST_F(Attendance, PlainGivesARowForEachColumnWithHoursAndConcept) {
    // Three lines around E1's must give no rows: another payroll's employee, a blank line and a
    // code that does not exist.
    write_file("clock.txt", totals("AWAY") + "\n" + totals("E1") + totals("NONE"));

    const std::vector<Nvn> rows = generate(ogen_tnca);

    // An assertion rather than an expectation, since rows[0] is read below and would be out of
    // range if nothing were generated. The last column's 2.00 hours pay twice over, as REST
    // through CPTO_DESC and as C6 through REC_06, while the 0.25 goes to LATE and the 7.50 to C1.
    ASSERT_THAT(amounts(rows), ElementsAre("REST 2 0", "LATE 0.25 0", "C1 7.5 0", "C6 2 0"));
    EXPECT_THAT(each(rows, &Nvn::numero), ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(rows[0].org, workplace);
    EXPECT_EQ(rows[0].nrocontrato, "K1");
}

/// Hours clocked under a concept that does not exist, one typed in small letters too, are paid by no payroll: they went
/// unpaid in every period without a word. Each such column is named; the line's other columns are paid.
TEST_F(Attendance, PlainNamesEachColumnWithHoursWhoseConceptDoesNotExist) {
    // Concepts are compared with regard to case, so 'late' does not find LATE. REC_04 names the
    // same absent concept as REC_02 but has 000.00 hours in the line, so it must not be traced: a
    // wrong concept matters only where there are hours to lose.
    db.execute(Sql("UPDATE CAS SET CPTO_RETA = 'late', REC_02 = 'NONE', REC_04 = 'NONE'"));
    write_file("clock.txt", totals("E1"));

    EXPECT_THAT(amounts(generate(ogen_tnca)), ElementsAre("REST 2 0", "C1 7.5 0", "C6 2 0"));
    EXPECT_EQ(traced(),
              "NO PROCESADO - Empleado E1 registro Linea 1: CAS:CPTO_RETA late no existe\n"
              "NO PROCESADO - Empleado E1 registro Linea 1: CAS:REC_02 NONE no existe\n");
}

TEST_F(Attendance, PlainPaysTheRestTimeOnceWhereTheSixthColumnHasItsConcept) {
    // Both ways of paying the 2.00 hours of rest now lead to REST. Without the check the employee
    // would get REST 2 two times; the duplicate is dropped and the trace says so.
    db.execute(Sql("UPDATE CAS SET REC_06 = 'REST'"));
    write_file("clock.txt", totals("E1"));

    EXPECT_THAT(amounts(generate(ogen_tnca)), ElementsAre("REST 2 0", "LATE 0.25 0", "C1 7.5 0"));
    EXPECT_EQ(traced(), "CAS:REC_06 es el concepto de CAS:CPTO_DESC: las horas de descanso se pagan una vez\n");
}

TEST_F(Attendance, SaysWhyItCannotReadTheFile) {
    // Both generators must explain the same failures, so each path is run through each of them.
    // The trace carries the exact reason, while the prompt tells only that nothing was generated.
    for (const Generator generator : {ogen_tnca, ogen_tnca_val}) {
        for (const auto& [path, line] :
             {std::pair{"gone.txt", "No se pudo abrir el archivo del reloj gone.txt: No existe el archivo"},
              {".", "No se pudo abrir el archivo del reloj .: Es una carpeta"},
              // Opened, and failing at its first read.
              {"/proc/self/mem", "No se pudo leer el archivo del reloj /proc/self/mem: "},
              // Read as clock lines, the log grew by a line for each line read, never came to its end, and filled
              // the disk.
              {"./RRU.txt", "No se pudo abrir el archivo del reloj ./RRU.txt: es el registro de seguimiento"}}) {
            glo.string = path;
            generate(generator);
            EXPECT_THAT(traced(), HasSubstr(line));
            EXPECT_THAT(prompts.messages, ElementsAre("Novedades de Control de Asistencia no generadas|"));
        }
        // A blank name is caught before any attempt to open, and has a message of its own instead
        // of the general one.
        glo.string = " ";
        generate(generator);
        EXPECT_THAT(prompts.messages, ElementsAre("Archivo del Reloj no definido|"));
    }

    // With nobody to read a prompt, the reason has to reach standard error.
    go_unattended();
    glo.string = "gone.txt";
    testing::internal::CaptureStderr();
    generate(ogen_tnca);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("gone.txt: No existe el archivo"));
    // The count is optional: it has no value when the file could not be read, and is 0 when the
    // file was read and nothing was left out. A caller can thus tell a clean run from one that
    // never began.
    EXPECT_FALSE(suite.skipped_lines.has_value()) << "no line was read";
}

TEST_F(Attendance, LeaveOutEachLineThatTheyCannotReadWithATraceLine) {
    // The first line has hours in the second column alone and blanks elsewhere, which count as no
    // hours, not as a fault. The words nan and inf matter because the standard number parsers
    // accept them; taken as hours they would spread into the pay. The padding keeps these lines at
    // 130 characters, so that none is refused for its length first.
    write_file("clock.txt", fmt::format("{:<88} 007.50{:35}\n", "E1", "") + fmt::format("{:<130}\n", "#  noise  #") +
                                fmt::format("{:<82}nan.00{:42}\n", "E1", "") +
                                fmt::format("{:<88} inf.00{:35}\n", "E1", "") + std::string(130, '\0') + "\n" +
                                totals("AWAY") + "\n");

    EXPECT_THAT(amounts(generate(ogen_tnca)), ElementsAre("C1 7.5 0"));
    EXPECT_EQ(traced(),
              "Linea 2 del archivo del reloj omitida: el empleado #  noise  # no existe\n"
              "Linea 3 del archivo del reloj omitida: horas no numericas en la posicion 83: 'nan.00'\n"
              "Linea 4 del archivo del reloj omitida: horas no numericas en la posicion 90: 'inf.00'\n"
              "Linea 5 del archivo del reloj omitida: contiene bytes nulos\n");
    EXPECT_EQ(suite.skipped_lines, 4) << "another payroll's employee and a blank line are not faults";

    // A line of NUL bytes and a date that does not exist, after one good stay. Both count as left
    // out, and the bad date is listed as record 3, which shows that the skipped second line still
    // takes a number.
    write_file("clock.txt", punch("E1", "07/03/202606:0007:20") + std::string(120, '\0') + "\n" +
                                punch("E1", "31/02/202606:0007:20"));
    EXPECT_THAT(amounts(generate(ogen_tnca_val)), ElementsAre("DAY 1.33 0"));
    EXPECT_THAT(traced(), HasSubstr("\nLinea 2 del archivo del reloj omitida: contiene bytes nulos\n"
                                    "FECHA = '31/02/2026'\nFormato de fecha no valido: 31/02/2026\n"));
    EXPECT_EQ(suite.skipped_lines, 2);
    EXPECT_THAT(contents_of(list_file), HasSubstr("\r\n3;E1; Gil;Formato de fecha no valido: 31/02/2026\r\n"));
}

// Puts one damaged line between two good weeks and expects both weeks paid in full: a fault costs
// its own line and must not stop the reading or disturb the line after it.
TEST_F(Attendance, LeaveOutAndCountEachLineThatNoClockCouldHaveWritten) {
    const std::string sound = dated_totals("20260316 20260322");
    const std::string next_week = dated_totals("20260323 20260330");
    const Lines paid_twice{"REST 2 0", "LATE 0.25 0", "C1 7.5 0", "C6 2 0",
                           "REST 2 0", "LATE 0.25 0", "C1 7.5 0", "C6 2 0"};
    // A totals line is 130 characters, and one past 4096 is left out rather than held.
    const std::string too_long = sound.substr(0, 130) + std::string(5000, ' ') + "\n";
    // Each case gives the damaged line and the tail of its trace. The lengths reported leave out
    // the line ending: the line cut at 90 and ended by CR and LF is said to have 90 characters,
    // not 91 or 92. The overlong line has 130 + 5000 = 5130.
    const struct {
        const char* reason;
        std::string line;
        const char* trace;
    } cases[] = {
        {"a first day that February lacks", dated_totals("20260230 20260315"),
         "fecha inicial no valida en la posicion 29: '20260230'"},
        {"a last day in no month", dated_totals("20260316 20261301"),
         "fecha final no valida en la posicion 38: '20261301'"},
        {"a letter in a date", dated_totals("2026O316 20260330"),
         "fecha inicial no valida en la posicion 29: '2026O316'"},
        {"a date cut short", dated_totals("2026 316 20260330"),
         "fecha inicial no valida en la posicion 29: '2026 316'"},
        {"a line longer than any clock writes", too_long, "tiene 5130 caracteres, mas de 4096"},
        {"a line cut inside its columns of hours", sound.substr(0, 106) + "\n", "tiene 106 caracteres, menos de 130"},
        {"a line cut before them", sound.substr(0, 90) + "\r\n", "tiene 90 caracteres, menos de 130"},
    };
    for (const auto& [reason, line, trace] : cases) {
        write_file("clock.txt", sound + line + next_week);
        EXPECT_EQ(amounts(generate(ogen_tnca)), paid_twice) << reason;
        // Compared whole, not by a part, so the good lines on either side must leave no trace of
        // their own.
        EXPECT_EQ(traced(), fmt::format("Linea 2 del archivo del reloj omitida: {}\n", trace)) << reason;
        EXPECT_EQ(suite.skipped_lines, 1) << reason;
    }

    // The same limit for stays: 100 characters and 4020 blanks make 4120. The two good stays are
    // at different times, since a repeated one would be refused as overlapping; 80 minutes each,
    // they pay 1.33.
    const std::string stay = punch("E1", "07/03/202606:0007:20");
    write_file("clock.txt",
               stay + stay.substr(0, 100) + std::string(4020, ' ') + "\n" + punch("E1", "07/03/202608:0009:20"));
    EXPECT_THAT(amounts(generate(ogen_tnca_val)), ElementsAre("DAY 1.33 0", "DAY 1.33 0"));
    EXPECT_THAT(traced(), HasSubstr("\nLinea 2 del archivo del reloj omitida: tiene 4120 caracteres, mas de 4096\n"));
    EXPECT_EQ(suite.skipped_lines, 1);
}

TEST_F(Attendance, TakeACarriageReturnAloneForTheEndOfALine) {
    // As some clocks and old editors end their lines.
    std::string plain;
    for (const char* days : {"20260316 20260320", "20260321 20260325", "20260326 20260330"}) {
        plain += dated_totals(days);
        // Replaces the line feed that the builder added. If CR alone did not end a line, the file
        // would be read as one line of 3 × 131 = 393 characters, within the length limits, and the
        // two later periods would be lost without a fault being counted. Hence the check on the
        // number of rows: four for each of three lines.
        plain.back() = '\r';
    }
    write_file("clock.txt", plain);
    EXPECT_EQ(generate(ogen_tnca).size(), 3 * 4);
    EXPECT_EQ(suite.skipped_lines, 0);

    std::string stays;
    // Each stay begins as the one before ends, which is not an overlap, so five lines give five
    // rows, all in DAY.
    for (const char* stay : {"06:0006:20", "06:2006:40", "06:4007:00", "07:0007:20", "07:2007:40"}) {
        stays += punch("E1", fmt::format("07/03/2026{}", stay).c_str());
        stays.back() = '\r';
    }
    write_file("clock.txt", stays);
    EXPECT_EQ(generate(ogen_tnca_val).size(), 5);
    EXPECT_EQ(suite.skipped_lines, 0);
}

TEST_F(Attendance, ValidatedSharesAStayAmongTheBands) {
    // The second case shows that a band's end is not part of it: from 14:00 nothing goes to DAY,
    // and up to 21:00 nothing goes to NOC. Equal entry and exit make a stay of no time, which
    // still writes a row of 0 and is not taken for 24 hours. An exit earlier than the entry falls
    // on the next day, so the last stay is cut at midnight and its 6 hours are paid by Sunday's
    // band.
    const std::pair<const char*, Lines> cases[] = {
        {"07/03/202606:0007:20", {"DAY 1.33 0"}},
        {"07/03/202614:0021:00", {"EVE 7 0"}},
        {"07/03/202607:0007:00", {"DAY 0 0"}},
        {"07/03/202622:0006:00", {"NOC 2 0", "SUN 6 0"}},
    };
    for (const auto& [stay, rows] : cases) {
        write_file("clock.txt", punch("E1", stay));
        EXPECT_EQ(amounts(generate(ogen_tnca_val)), rows) << stay;
    }
    // Reads what the last case left, the night from the 7th to the 8th: each part is dated by the
    // day it falls on, not by the day of entry.
    const std::vector<Nvn> rows = novelties();
    EXPECT_THAT(each(rows, &Nvn::f_novedad), ElementsAre(Date(2026, 3, 7), Date(2026, 3, 8)));
    EXPECT_EQ(rows[0].org, workplace);
    EXPECT_EQ(rows[0].nrocontrato, "K1");
    // With nothing to report and no earlier list in place, no file is created.
    EXPECT_FALSE(std::filesystem::exists(list_file));
}

TEST_F(Attendance, ValidatedTracesEachStepOfAStay) {
    // Five stays that go different distances: one inside a day, one over midnight, one on a day
    // without a class, one of an employee with no programme, and one of an unknown code, which
    // stops before its date is even read. AWAY is followed through here although the plain run
    // ignores that employee.
    write_file("clock.txt", punch("E1", "07/03/202606:0007:20") + punch("E1", "07/03/202622:0006:00") +
                                punch("E1", "20/03/202606:0007:00") + punch("AWAY", "09/03/202606:0007:00") +
                                punch("NONE", "07/03/202606:0007:00"));

    // In the trace below, fbase starts at the programme's first day and goes forward 7 days at a
    // time until it passes the stay's date: 8 March for the 7th, but 8, 15 and 22 for the 20th.
    // The night shows up as two counts, 7920001 to 8640001 and then 1 to 2160001, because the
    // clock starts again at midnight. 1 hour 20 minutes is cut to 1.33 before it is traced.
    EXPECT_THAT(amounts(generate(ogen_tnca_val)), ElementsAre("DAY 1.33 0", "NOC 2 0", "SUN 6 0"));
    // Times are hundredths of a second plus one: 06:00 is 2160001. The 7th of March 2026 is day 46087.
    EXPECT_EQ(traced(),
              "FECHA = '07/03/2026'\n"
              "Horae 2160001 Horas 2640001\n"
              "Entra Trae turno Empleado E1 fecha =07/03/2026\n"
              "RECORDS(QTR) 1\n"
              "fbase#1 01/03/2026\n"
              "fbase# 1=08/03/2026\n"
              "sale EMPLEADO E1 Trae Turno = T horario\" H\n"
              "Fechai 46087\n"
              "fechaf# 46087\n"
              "horad# 2160001 horah# 2640001\n"
              "Calcula horas desde  2160001 Hasta 2640001 = 1.3300\n"
              "Graba Novedad Concepto = DAY Valor = 1.33\n"
              "FECHA = '07/03/2026'\n"
              "Horae 7920001 Horas 2160001\n"
              "Entra Trae turno Empleado E1 fecha =07/03/2026\n"
              "RECORDS(QTR) 1\n"
              "fbase#1 01/03/2026\n"
              "fbase# 1=08/03/2026\n"
              "sale EMPLEADO E1 Trae Turno = T horario\" H\n"
              "Fechai 46087\n"
              "fechaf# 46088\n"
              "horad# 7920001 horah# 8640001\n"
              "Calcula horas desde  7920001 Hasta 8640001 = 2.0000\n"
              "Graba Novedad Concepto = NOC Valor = 2\n"
              "Calcula horas desde  1 Hasta 2160001 = 6.0000\n"
              "Graba Novedad Concepto = SUN Valor = 6\n"
              "FECHA = '20/03/2026'\n"
              "Horae 2160001 Horas 2520001\n"
              "Entra Trae turno Empleado E1 fecha =20/03/2026\n"
              "RECORDS(QTR) 1\n"
              "fbase#1 01/03/2026\n"
              "fbase# 1=08/03/2026\n"
              "fbase# 1=15/03/2026\n"
              "fbase# 1=22/03/2026\n"
              "sale EMPLEADO E1 Trae Turno = T horario\" H\n"
              "Fechai 46100\n"
              "fechaf# 46100\n"
              "horad# 2160001 horah# 2520001\n"
              "Clase de dia para el '20260320' No definido \n"
              "FECHA = '09/03/2026'\n"
              "Horae 2160001 Horas 2520001\n"
              "Entra Trae turno Empleado AWAY fecha =09/03/2026\n"
              "RECORDS(QTR) 0\n"
              "sale EMPLEADO AWAY Trae Turno =  horario\" \n"
              "Programacion de turno no encontrada para el '09/03/2026'\n"
              "Fechai 46089\n"
              "fechaf# 46089\n"
              "horad# 2160001 horah# 2520001\n"
              "Clase de dia para el '20260309' No definido \n"
              "Empleado no encontrado: NONE\n");
}

TEST_F(Attendance, ValidatedFindsEachEmployeesOwnProgrammes) {
    // Programmes of someone who is no employee sit between those of the two employees.
    add(Ptu{0, "AWAY", "T", "C", "N", "H2", 7, Date(2026, 3, 1)},
        Ptu{0, "E0", "T", "C", "X", "H0", 7, Date(2026, 3, 1)}, Ptu{0, "E0", "T", "C", "Y", "H0", 7, Date(2026, 3, 1)});
    write_file("clock.txt", punch("AWAY", "07/03/202606:0007:00") + punch("E1", "07/03/202606:0007:00") +
                                punch("E0", "07/03/202606:0007:00"));

    generate(ogen_tnca_val);

    EXPECT_THAT(traced(), HasSubstr("RECORDS(QTR) 1\nfbase#1 01/03/2026\nfbase# 1=08/03/2026\n"
                                    "sale EMPLEADO AWAY Trae Turno = N horario\" H2\n"));
    EXPECT_THAT(traced(), HasSubstr("RECORDS(QTR) 1\nfbase#1 01/03/2026\nfbase# 1=08/03/2026\n"
                                    "sale EMPLEADO E1 Trae Turno = T horario\" H\n"));
    EXPECT_THAT(traced(), HasSubstr("Empleado no encontrado: E0"));
}

// Guards the order of the search for bands: the whole schedule code first, and its first two
// characters only when the whole code has none. Searching by two characters at once would pay this
// HXN stay as DAY.
TEST_F(Attendance, ValidatedPaysAStayByTheWholeCodeOfItsSchedule) {
    // The night schedule HXN shares its first two characters with the day schedule HX.
    add(Hcp{.horario = "HX", .clase_dia = "OR", .concepto = "DAY", .h_ini = Time(6, 0), .h_fin = Time(14, 0)},
        Hcp{.horario = "HXN", .clase_dia = "OR", .concepto = "NOC", .h_ini = Time(0, 0), .h_fin = Time(24, 0)});
    db.execute(Sql("UPDATE PTU SET HORARIO = 'HXN'"));
    write_file("clock.txt", punch("E1", "07/03/202606:0007:20"));

    EXPECT_THAT(amounts(generate(ogen_tnca_val)), ElementsAre("NOC 1.33 0"));
    EXPECT_THAT(traced(), HasSubstr("sale EMPLEADO E1 Trae Turno = T horario\" HXN\n"));
    // A program whose whole code has no bands of its own is still valued by those of its first two characters.
    db.execute(Sql("UPDATE PTU SET HORARIO = 'HX01'"));
    // HX01 has no bands, so HX is used and the same stay turns from NOC into DAY.
    EXPECT_THAT(amounts(generate(ogen_tnca_val)), ElementsAre("DAY 1.33 0"));
}

TEST_F(Attendance, ValidatedListsAStayOnAScheduleOfNoBands) {
    // FS pays by the day alone, as shift novelties lay it out, and h is H typed in small letters.
    add(Hcp{.horario = "FS", .clase_dia = "OR", .concepto = "C1", .horas = 4});
    for (const char* horario : {"h", "FS"}) {
        db.execute(Sql("UPDATE PTU SET HORARIO = ?", std::string(horario)));
        write_file("clock.txt", punch("E1", "07/03/202606:0007:20"));

        EXPECT_THAT(generate(ogen_tnca_val), IsEmpty()) << horario;
        EXPECT_THAT(contents_of(list_file),
                    HasSubstr(fmt::format("\r\n1;E1; Gil;Horario {} sin franjas horarias\r\n", horario)));
    }
}

TEST_F(Attendance, ValidatedListsTheTimeOnAClassOfDayThatItsScheduleHasNoBandFor) {
    // H has bands on ordinary days and Sundays, and none on holidays.
    add(Dnt{"01", Date(2026, 3, 9), "FE"}, Dnt{"01", Date(2026, 3, 10), "OR"}, Dnt{"01", Date(2026, 3, 11), "FE"});
    // The second night ends as the holiday begins.
    write_file("clock.txt", punch("E1", "08/03/202622:0006:00") + punch("E1", "10/03/202622:0000:00"));

    // The Sunday part of the first night is still paid, 22:00 to 24:00; the 6 hours on the holiday
    // are listed as unpaid. The second night has no time at all on the 11th, so that holiday must
    // not be listed.
    EXPECT_THAT(amounts(generate(ogen_tnca_val)), ElementsAre("SUN 2 0", "NOC 2 0"));
    EXPECT_EQ(contents_of(list_file),
              "Registro;Empleado;Nombre del Empleado;Inconsistencia\r\n"
              "1;E1; Gil;Horario H sin franjas para la clase de dia FE del '09/03/2026'\r\n");
}

TEST_F(Attendance, OverlappingBandsNeverPayAMomentTwice) {
    // The stay has 9 hours, while DAY, INS and EVE touch 7, 2 and 4 of them, 13 in all. The rows
    // must add up to 9.
    write_file("clock.txt", punch("E1", "07/03/202607:0016:00"));

    // DAY pays 07:00 to 14:00. INS lies inside it and pays nothing, rather than 10:00 less 14:00; and the count goes on
    // from 14:00, not back from 10:00, so EVE pays 14:00 to 16:00 and not 12:00 to 16:00 again.
    EXPECT_THAT(amounts(generate(ogen_tnca_val)), ElementsAre("DAY 7 0", "EVE 2 0"));
}

// Two lines of one employee clash when their periods share a day, and the first in the file wins.
// Lines without dates clash among themselves but not with dated ones. A line that paid nothing is
// not remembered, so the real one after it is still paid.
TEST_F(Attendance, PlainPaysNoHoursOfOneEmployeeTwice) {
    const Lines once{"REST 2 0", "LATE 0.25 0", "C1 7.5 0", "C6 2 0"};
    const Lines twice{"REST 2 0", "LATE 0.25 0", "C1 7.5 0", "C6 2 0", "REST 2 0", "LATE 0.25 0", "C1 7.5 0", "C6 2 0"};
    const std::string fortnight = dated_totals("20260316 20260330");
    // Full length and properly dated but blank in every column of hours: 28 + 102 = 130
    // characters, so it is read and not left out as short.
    const std::string nothing_paid = fmt::format("{:<28}{:<102}\n", "E1", "20260316 20260330");
    const struct {
        const char* reason;
        std::string file;
        Lines rows;
        const char* trace;
    } totals_cases[] = {
        {"a line repeated", fortnight + fortnight, once,
         "Linea 2 del archivo del reloj omitida: el empleado E1 ya tiene horas de esos dias en la linea 1\n"},
        {"a week of the fortnight", fortnight + dated_totals("20260323 20260329"), once,
         "Linea 2 del archivo del reloj omitida: el empleado E1 ya tiene horas de esos dias en la linea 1\n"},
        {"a line of no days repeated", totals("E1") + totals("E1"), once,
         "Linea 2 del archivo del reloj omitida: el empleado E1 ya tiene horas de esos dias en la linea 1\n"},
        {"a line of no days beside one of some", fortnight + totals("E1"), twice, ""},
        {"two weeks", dated_totals("20260316 20260322") + dated_totals("20260323 20260330"), twice, ""},
        {"a line that paid nothing", nothing_paid + fortnight, once, ""},
        {"another payroll's employee", fortnight + totals("AWAY") + "\n", once, ""},
    };
    for (const auto& [reason, file, rows, trace] : totals_cases) {
        write_file("clock.txt", file);
        EXPECT_EQ(amounts(generate(ogen_tnca)), rows) << reason;
        EXPECT_EQ(traced(), trace) << reason;
    }
}

// The same rule for stays, by time instead of by day. The overlap is judged across midnight too: a
// night from the 7th that ends at 06:00 on the 8th rules out a stay that begins at 05:00 on the
// 8th. Touching ends are allowed, so one stay can follow another at 12:00.
TEST_F(Attendance, ValidatedPaysNoStayOfOneEmployeeTwice) {
    const struct {
        const char* reason;
        std::vector<const char*> stays;
        Lines rows;
        const char* listed;
    } punch_cases[] = {
        {"a record repeated",
         {"07/03/202607:0016:00", "07/03/202607:0016:00"},
         {"DAY 7 0", "EVE 2 0"},
         "2;E1; Gil;Marcacion superpuesta con la del registro 1"},
        {"a stay inside another",
         {"07/03/202607:0016:00", "07/03/202612:0015:00"},
         {"DAY 7 0", "EVE 2 0"},
         "2;E1; Gil;Marcacion superpuesta con la del registro 1"},
        {"a morning inside a night",
         {"07/03/202622:0006:00", "08/03/202605:0007:00"},
         {"NOC 2 0", "SUN 6 0"},
         "2;E1; Gil;Marcacion superpuesta con la del registro 1"},
        {"a stay that begins as another ends",
         {"07/03/202607:0012:00", "07/03/202612:0016:00"},
         {"DAY 5 0", "DAY 2 0", "EVE 2 0"},
         ""},
    };
    for (const auto& [reason, stays, rows, listed] : punch_cases) {
        std::string file;
        for (const char* stay : stays) file += punch("E1", stay);
        write_file("clock.txt", file);
        EXPECT_EQ(amounts(generate(ogen_tnca_val)), rows) << reason;
        // An empty text would be found in any file, so the case with nothing to list is checked by
        // the absence of the word from the trace.
        if (*listed) {
            EXPECT_THAT(contents_of(list_file), HasSubstr(listed)) << reason;
        } else {
            EXPECT_THAT(traced(), Not(HasSubstr("superpuesta"))) << reason;
        }
    }
}

TEST_F(Attendance, ValidatedPaysNoStayByARowThatHoldsBadData) {
    if (on_postgresql()) GTEST_SKIP() << "PostgreSQL keeps no NUL byte";
    // Cut at its NUL byte, a code would read as the schedule H, or the department PRO, which may be another's.
    const struct {
        Sql spoilt;
        const char* traced;
        const char* listed;
    } cases[] = {
        {Sql("UPDATE PTU SET HORARIO = 'H' || char(0) || 'x' WHERE EMPLEADO = 'E1'"),
         ": PTU:HORARIO contiene bytes nulos\nRECORDS(QTR) 0\n",
         "Programacion de turno no encontrada para el '07/03/2026'"},
        {Sql("UPDATE EMP SET DPTO = 'PRO' || char(0) || 'x' WHERE EMPLEADO = 'E1'"), "EMP:DPTO contiene bytes nulos\n",
         "EMP:DPTO contiene bytes nulos"},
    };
    for (const auto& [spoilt, traced_line, listed] : cases) {
        // Both columns are put back before each case, so that a single row is spoilt at a time and
        // the reason listed can come from that row alone.
        db.execute(Sql("UPDATE PTU SET HORARIO = 'H'"));
        db.execute(Sql("UPDATE EMP SET DPTO = 'PRO'"));
        db.execute(spoilt);
        write_file("clock.txt", punch("E1", "07/03/202607:0016:00"));

        // The spoilt programme is left out as though it did not exist, hence the count of 0 and
        // the message of no programme; the spoilt employee row is reported by its own column.
        EXPECT_THAT(generate(ogen_tnca_val), IsEmpty()) << listed;
        EXPECT_THAT(traced(), HasSubstr(traced_line));
        EXPECT_THAT(contents_of(list_file), HasSubstr(fmt::format("1;E1; Gil;{}", listed)));
    }
}

TEST_F(Attendance, ValidatedPaysNoStayOnANightBandTypedAsOne) {
    // NOC typed from 21:00 to 06:00, where it is 21:00 to 24:00: it overlaps no time of any date.
    db.execute(Sql("UPDATE HCP SET H_FIN = 2160001 WHERE CONCEPTO = 'NOC'"));
    write_file("clock.txt", punch("E1", "07/03/202614:0023:00") + punch("E1", "08/03/202610:0012:00"));

    // Paid, the stay of the 7th would have earned its hours up to 21:00 alone.
    EXPECT_THAT(amounts(generate(ogen_tnca_val)), ElementsAre("SUN 2 0"));
    EXPECT_THAT(contents_of(list_file), HasSubstr("\r\n1;E1; Gil;Horario H clase de dia OR: HCP:H_FIN anterior a "
                                                  "HCP:H_INI\r\n"));
}

TEST_F(Attendance, ValidatedPaysNoStayOnABandWhoseConceptDoesNotExist) {
    // EVE typed in small letters, which no payroll pays: the stay of the 7th wrote its 2 hours there without a word.
    db.execute(Sql("UPDATE HCP SET CONCEPTO = 'eve' WHERE CONCEPTO = 'EVE'"));
    write_file("clock.txt", punch("E1", "07/03/202607:0016:00") + punch("E1", "08/03/202610:0012:00"));

    EXPECT_THAT(amounts(generate(ogen_tnca_val)), ElementsAre("SUN 2 0"));
    EXPECT_THAT(contents_of(list_file),
                HasSubstr("\r\n1;E1; Gil;Horario H clase de dia OR: HCP:CONCEPTO eve no existe\r\n"));

    // A concept that the schedule pays by the day is no band: no stay is paid by it.
    db.execute(Sql("UPDATE HCP SET CONCEPTO = 'EVE' WHERE CONCEPTO = 'eve'"));
    // GONE does not exist as a concept, yet the row has hours and no start or end, so it takes no
    // part in valuing stays and must not block them.
    add(Hcp{.horario = "H", .clase_dia = "OR", .concepto = "GONE", .horas = 8});
    EXPECT_THAT(amounts(generate(ogen_tnca_val)), ElementsAre("DAY 7 0", "EVE 2 0", "SUN 2 0"));
}

TEST_F(Attendance, ABandOfNoStartBeginsAtMidnightAndComesFirstOnEitherEngine) {
    // PostgreSQL sorts NULL last by default and other engines sort it first, so the order of the
    // bands cannot be left to the stored column. Without a start, DAY has to count as beginning at
    // 00:00.
    db.execute(Sql("UPDATE HCP SET H_INI = NULL WHERE CONCEPTO = 'DAY'"));
    write_file("clock.txt", punch("E1", "07/03/202607:0016:00"));

    // Counted after INS and EVE, DAY would pay nothing and INS 2 hours.
    EXPECT_THAT(amounts(generate(ogen_tnca_val)), ElementsAre("DAY 7 0", "EVE 2 0"));
}

TEST_F(Attendance, ValidatedListsItsInconsistenciesEvenWithoutRows) {
    // Text that could spoil the list: a code that a spreadsheet would run as a formula gets an
    // apostrophe before it, and a name with a semicolon and quotes is quoted with its quotes
    // doubled. The byte D1 must come out as Ñ. The second line has a date without times, and AWAY
    // shows that one record can be listed for two reasons.
    write_file("clock.txt",
               punch("=1+1", "", "A;\"\xD1\"") + punch("E1", "07/03/2026") + punch("AWAY", "07/03/202606:0007:00"));

    EXPECT_THAT(generate(ogen_tnca_val), IsEmpty());

    EXPECT_EQ(contents_of(list_file),
              "Registro;Empleado;Nombre del Empleado;Inconsistencia\r\n"
              "1;'=1+1;\"A;\"\"Ñ\"\" Gil\";Empleado no encontrado: =1+1\r\n"
              "2;E1; Gil;Hora de entrada o salida en blanco\r\n"
              "3;AWAY; Gil;Programacion de turno no encontrada para el '07/03/2026'\r\n"
              "3;AWAY; Gil;Clase de dia para el '20260307' No definido\r\n");
    go_unattended();
    generate(ogen_tnca_val);
    EXPECT_THAT(prompts.documents, ElementsAre(list_file));
}

TEST_F(Attendance, ValidatedLeavesNoEarlierRunsInconsistenciesForAClerkToTakeAsItsOwn) {
    write_file("clock.txt", punch("NONE", "07/03/202606:0007:00") + punch("E1", "07/03/202606:0007:00"));
    generate(ogen_tnca_val);
    ASSERT_THAT(prompts.documents, ElementsAre(list_file));

    // The clerk mends the file and runs again: nothing is left to list, nor opened.
    prompts.documents.clear();
    write_file("clock.txt", punch("E1", "07/03/202606:0007:00"));
    EXPECT_THAT(amounts(generate(ogen_tnca_val)), ElementsAre("DAY 1 0"));
    // The old list is overwritten with its heading alone, not left as it was, and a list with no
    // records is not opened for the clerk.
    EXPECT_EQ(contents_of(list_file), "Registro;Empleado;Nombre del Empleado;Inconsistencia\r\n");
    EXPECT_THAT(prompts.documents, IsEmpty());
}

TEST_F(Attendance, ValidatedListsEveryLineThatItCannotReadAsAnInconsistency) {
    const std::string stay = punch("E1", "07/03/202606:0007:20");
    // A NUL byte in the blanks after the employee's code.
    std::string with_nul = stay;
    // The byte falls after the code, so the list can still name the employee and the surname of
    // the line that was left out.
    with_nul[3] = '\0';
    write_file("clock.txt", stay + with_nul + stay.substr(0, 100) + std::string(4020, ' ') + "\n");

    EXPECT_THAT(amounts(generate(ogen_tnca_val)), ElementsAre("DAY 1.33 0"));
    EXPECT_EQ(contents_of(list_file),
              "Registro;Empleado;Nombre del Empleado;Inconsistencia\r\n"
              "2;E1; Gil;Linea omitida: contiene bytes nulos\r\n"
              "3;E1; Gil;Linea omitida: tiene 4120 caracteres, mas de 4096\r\n");
    EXPECT_EQ(suite.skipped_lines, 2);
}

TEST_F(Attendance, ValidatedLeavesNothingBehindWhenARowIsRefused) {
    // The first line puts an inconsistency on record before the write for E1 fails; otherwise the
    // absence of the list would prove nothing.
    write_file("clock.txt", punch("NONE", "") + punch("E1", "07/03/202606:0007:00"));
    refuse_writes_to(Nvn::table());

    generate(ogen_tnca_val);

    EXPECT_EQ(outcome, Outcome::failed);
    EXPECT_THAT(prompts.stops, ElementsAre(HasSubstr("Error al crear NVN: ")));
    EXPECT_FALSE(std::filesystem::exists(list_file));
}

TEST_F(Attendance, ValidatedSaysWhyANoveltyCouldNotBeWritten) {
    write_file("clock.txt", punch("E1", "07/03/202606:0007:00"));
    refuse_writes_to(Nvn::table());
    generate(ogen_tnca_val);
    EXPECT_EQ(outcome, Outcome::failed);
    // The message must name the table and also carry the database's own reason through to the
    // user.
    EXPECT_THAT(prompts.stops,
                ElementsAre(testing::AllOf(testing::StartsWith("Error al crear NVN: Error de base de datos: "),
                                           HasSubstr("refused"))));
}

TEST_F(Attendance, SurvivesAnyBytes) {
    // The fixed seed makes the damage the same on each run, as the standard defines this
    // generator's output, so a failure can be repeated.
    std::mt19937 random(1);
    std::string file;
    for (int count = 0; count < 2000; ++count) {
        std::string line = count % 2 ? totals("E1") : punch("E1", "07/03/202622:0006:00");
        // From 0 to 12 bytes are overwritten, line endings among them, so lines can also be joined
        // or split. Every thirteenth line stays whole, and those alternate between the two kinds,
        // which gives both generators something good to pay.
        for (int damage = 0; damage < count % 13; ++damage) line[random() % line.size()] = static_cast<char>(random());
        file += line;
    }
    write_file("clock.txt", file);

    for (const Generator generator : {ogen_tnca, ogen_tnca_val}) {
        EXPECT_THAT(generate(generator), Not(IsEmpty()));
        // Damaged input may cost lines, but it must not turn the run into a failed one.
        EXPECT_EQ(outcome, Outcome::done);
    }
}

}  // namespace
}  // namespace dezor
