#include "frame/run/import_marks.h"
#include "generators/absence/incapacity/export_file.h"
#include "incapacity_test.h"
#include "platform/dictionary/history.h"
#include "platform/dictionary/ranges.h"
#include "platform/dictionary/security.h"
#include "support/lock_wait.h"

namespace dezor::incapacity {
namespace {

using testing::UnorderedElementsAreArray;
using Incapacities = IncapacityTest;

const Inc illness{.descripcion = "Enfermedad general",
                  .porcent = 50,
                  .dias_prim = 2,
                  .porc_prim = 100,
                  .ajuste_b = "S",
                  .porc_bonf = 10,
                  .cns_faces = 4};

Ine of(std::string_view employee, Ine ine) {
    ine.empleado = employee;
    return ine;
}

TEST_F(Incapacities, GiveNoveltiesThatNameTheirEpisodeAndDays) {
    const Emp boss =
        hire({.empleado = "b1", .tipo_cotizante = "01", .org = {.dpto = "ADM", .rel_laboral = "INTEGRAL"}});
    add(Faces{.cns = 4, .codigo = "259"});
    glo.ind_convenio = 1;
    Ine ine = ill(5, 9);
    ine.agreement = {"NONE", "text", 9};
    record(illness, {ine}, "b1");

    const std::vector<Nvn> rows = pay();

    ASSERT_THAT(amounts(rows), ElementsAre("PRIM 16 160000", "INC 24 120000", "BONO 0 12000", "AJUS 0 120000"));
    EXPECT_EQ(rows[0].fecha_final.date, march(6));
    EXPECT_THAT(each(rows, &Nvn::base), ElementsAre(2'400'000, 2'400'000, 0, 2'400'000));
    EXPECT_EQ(rows[1], (Nvn{.cnsnvn = rows[1].cnsnvn,
                            .tipo_nom = "MS",
                            .clase_nom = "01",
                            .numero = 2,
                            .envio = "XX",
                            .ano = "2026",
                            .mes = "03",
                            .periodo = "1",
                            .empleado = "b1",
                            .concepto = "INC",
                            .horas = 24,
                            .valor = 120'000,
                            .f_p_liq = march(30),
                            .mes_contable = "03",
                            .n_prestamo = "1",
                            .f_novedad = march(1),
                            .org = boss.org,
                            .tasa = 50,
                            .agreement = {"ADM", "text", 9},
                            .tipo_cotizante = "01",
                            .base = 2'400'000,
                            .cnshsl = boss.cnshsl,
                            .fecha_inicio = {march(7), Time(0, 0)},
                            .fecha_final = {march(9), Time(0, 0)},
                            .sal_int = 1,
                            .tipo_incapacidad = 3,
                            .hrs_dia = 8}));
}

/// Another workstation's criteria window is deleting the earlier import of the episode's file, not yet committed: the
/// run waits for it and pays nothing of what it deleted, which would be imported and paid again.
TEST_F(Incapacities, WaitForTheDeletionOfTheirFlatFileImportUnderWayAndPayNoneOfIt) {
    if (!on_postgresql()) GTEST_SKIP() << "a file has one writer at a time";
    Ine imported = ill(5, 5);
    imported.observacon = "I.TXT";
    record({.porcent = 50}, {imported});
    const std::string lock = payers_lock(Ine::table().name);
    std::vector<Nvn> rows;
    run_while_another_workstation_deletes(database.address(), {lock}, "import I.TXT",
                                          Sql("DELETE FROM INE WHERE OBSERVACON = 'I.TXT'"),
                                          [&] { rows = generate(ogen_tnic); });
    EXPECT_THAT(rows, IsEmpty());
}

/// A type whose social-security class does not exist records none, not the class of the type looked up before it.
TEST_F(Incapacities, OfATypeWithoutAClassRecordNone) {
    add(Faces{.cns = 4, .codigo = "259"});
    Ine unclassed = ill(10, 10);
    unclassed.incapc = "ZZ";
    record({.porcent = 50, .cns_faces = 4}, {ill(5, 5), unclassed});
    add(Inc{.incapc = "ZZ", .porcent = 50, .concepto = "ZZC", .cns_faces = 9});
    const std::vector<Nvn> rows = pay();
    EXPECT_THAT(amounts(rows), ElementsAre("INC 8 40000", "ZZC 8 40000"));
    EXPECT_THAT(each(rows, &Nvn::tipo_incapacidad), ElementsAre(3, 0));
}

TEST_F(Incapacities, LeaveTheirFiguresInTheExportFileAndInNewEpisodes) {
    go_unattended();
    Ine first = really(3, 7, ill(5, 9));
    first.n_incapc = "C|1";
    record(illness, {first, extension(10, 10, 5, "1")});

    generate(ogen_tnic);

    EXPECT_EQ(
        contents_of("ogen_tnicana.txt"),
        std::string(export_header) +
            "\r\nE1|Ríos Ana|CORTE|C 1|05.03.2026|09.03.2026|EG|Enfermedad gene||000000000080000|000000000000005|"
            "000000000120000|000000000120000|000000000012000|000000000160000|000000000412000|03.03.2026|07.03.2026|"
            "\r\nE1|Ríos Ana|CORTE||10.03.2026|10.03.2026|EG|Enfermedad gene|SI|000000000080000|000000000000001|"
            "000000000040000|000000000040000|000000000004000|000000000000000|000000000084000|||\r\n");
    const auto figures = [&](Whole cnsine) {
        const Ine ine = db.find<Ine>(cnsine).value();
        return std::tuple(ine.salario, ine.dias_pag, ine.vlr_inc, ine.vlr_aju, ine.vlr_rec, ine.vlr_prim, ine.f_ini);
    };
    EXPECT_EQ(figures(1), std::tuple(80'000, 5, 120'000, 120'000, 12'000, 160'000, march(5)));
    EXPECT_EQ(figures(2), std::tuple(0, 0, 0, 0, 0, 0, march(10)));
}

/// 10,000 an hour, 66.67 % for three days and the rest on another concept, each topped up to the salary and given a
/// bonus of 10 % of it: 24 hours make 160,008 with 79,992 of adjustment and 24,000 of bonus; 16 hours 106,672 with
/// 53,328 and 16,000. What is stored and exported is what all of those rows paid, 440,000, not the last of each kind.
TEST_F(Incapacities, ReportAndStoreWhatAllTheirRowsPaid) {
    go_unattended();
    set_for("INC", "Ine:TopeDias", "3");
    set_for("INC", "Ine:CptAdc", "ADIC");
    record({.porcent = 66.67, .ajuste_b = "S", .porc_bonf = 10, .tp_bonf = "S"}, {ill(2, 6)});

    EXPECT_THAT(amounts(generate(ogen_tnic)), ElementsAre("INC 24 160008", "BONO 0 24000", "AJUS 0 79992",
                                                          "ADIC 16 106672", "BONO 0 16000", "AJUS 0 53328"));
    EXPECT_THAT(contents_of("ogen_tnicana.txt"),
                HasSubstr("\r\nE1|Ríos Ana|CORTE||02.03.2026|06.03.2026|EG|||000000000080000|000000000000005|"
                          "000000000266680|000000000133320|000000000040000|000000000000000|000000000440000|||\r\n"));
    const Ine stored = db.find<Ine>(1).value();
    EXPECT_EQ(std::tuple(stored.vlr_inc, stored.vlr_aju, stored.vlr_rec, stored.vlr_prim),
              std::tuple(266'680, 133'320, 40'000, 0));
}

/// 10,000 an hour at 50 % from 29 March, in a period that ends on the 30th, so that the 31st is paid apart (mode "R").
/// The first day is unpaid, and the floor of 5,000 an hour makes it worth 40,000; the 30th is paid 40,000 and the 31st
/// 40,000 on its own concept. The 31st is shown with the incapacity pay, 80,000, and the unpaid day with the first
/// days: the total is 120,000, what the rows paid. Where unpaid hours are not valued, their row pays nothing, and
/// the total is 80,000.
TEST_F(Incapacities, ReportTheir31stWithThePayAndTheirUnpaidDaysWithTheFirstDays) {
    go_unattended();
    for (const auto& [valoriza_npag, npag, v_cpto_p, valor_t] :
         {std::tuple("S", "NPAG 8 40000", "000000000040000", "000000000120000"),
          std::tuple("N", "NPAG 8 0", "000000000000000", "000000000080000")}) {
        configure(std::string("Inc:AjusteMin=S; Inc:CtrolMinimo=VSY; 1000/Inc:CptPaga31=D31; INC/Inc:Paga31=R; "
                              "Inc:ValorizaNpag=") +
                  valoriza_npag);
        record({.porcent = 50, .dias_npag = 1}, {ill(29, 35)});

        EXPECT_THAT(amounts(generate(ogen_tnic)), ElementsAre(npag, "INC 8 40000", "D31 8 40000"));
        EXPECT_THAT(contents_of("ogen_tnicana.txt"),
                    HasSubstr(std::string("\r\nE1|Ríos Ana|CORTE||29.03.2026|04.04.2026|EG|||000000000080000|"
                                          "000000000000003|000000000080000|000000000000000|000000000000000|") +
                              v_cpto_p + "|" + valor_t + "|||\r\n"));
        const Ine stored = db.find<Ine>(1).value();
        EXPECT_EQ(std::tuple(stored.vlr_inc, stored.vlr_aju, stored.vlr_rec, stored.vlr_prim),
                  std::tuple(80'000, 0, 0, valoriza_npag == std::string_view("S") ? 40'000 : 0))
            << valoriza_npag;
    }
}

/// A bar or a line break inside a text would move every later column of the export file, so it becomes a blank.
TEST_F(Incapacities, KeepTheExportFilesColumnsWhateverTheirTextsHold) {
    go_unattended();
    hire({.empleado = "E2", .apellido = "Paz|Gil", .nombre = "Eva\nMar"});
    Ine ine = of("E2", ill(5, 5));
    ine.n_incapc = "C|1\r";
    record({.descripcion = "Gripe|A", .porcent = 50}, {ine});
    generate(ogen_tnic);
    EXPECT_THAT(contents_of("ogen_tnicana.txt"),
                HasSubstr("\r\nE2|Paz Gil Eva Mar||C 1 |05.03.2026|05.03.2026|EG|Gripe A||"));
}

/// Other programs read the amounts by position: fifteen places, a sign taking the first, and none cut short.
TEST(IncapacityExportLine, GivesEachAmountFifteenPlaces) {
    const ReportLine line{.empleado = "E9",
                          .amounts = {.salario = 80'000, .v_cpto_i = -1'234, .v_cpto_a = 1'234'567'890'123'456}};
    EXPECT_EQ(exporta_inc(line),
              "E9|||||||||000000000080000|000000000000000|-00000000001234|1234567890123456|000000000000000|"
              "000000000000000|1234567890122222|||");
}

TEST_F(Incapacities, ArePaidBySurnameToThoseOfTheRun) {
    hire({.empleado = "A", .apellido = "Zea"});
    hire({.empleado = "Z", .apellido = "Abad"});
    hire({.empleado = "GONE", .apellido = "Mesa", .estado = "R"});
    hire({.empleado = "AWAY", .clase_nom = "02"});
    Ine of_this_payroll = of("A", ill(3, 3));
    of_this_payroll.tipo_nom = "MS";
    of_this_payroll.clase_nom = "01";
    record({.porcent = 50}, {of_this_payroll, of("A", ill(1, 1)), of("Z", ill(1, 1)), of("GONE", ill(1, 1)),
                             of("AWAY", ill(1, 1)), of("NOBODY", ill(1, 1))});

    EXPECT_THAT(each(pay(), &Nvn::n_prestamo), ElementsAre("3", "2", "1"));
    ASSERT_EQ(summary.size(), 1);
    EXPECT_EQ(std::pair(summary[0].cptliq.str(), summary[0].vlrliq), std::pair(std::string("INC"), Whole{120'000}));

    configure("Inc:IncRet=s");
    EXPECT_THAT(each(pay(), &Nvn::n_prestamo), ElementsAre("3", "4", "2", "1"));
    configure("INE:CtrlNomina=DOS");
    EXPECT_THAT(each(pay(), &Nvn::n_prestamo), ElementsAre("1"));
}

/// Another program may store an episode's employee in small letters, with a blank after it, or beside episodes under
/// the code itself: upper-cased, the code names the employee, who is paid under the code as the employee has it, his
/// episodes by date. A code that names nobody, a leading blank or an unknown one, leaves its episode out with a line.
TEST_F(Incapacities, StoredUnderACodeInSmallLettersArePaidToItsEmployee) {
    hire({.empleado = "E2", .apellido = "B"});
    hire({.empleado = "E3", .apellido = "C"});
    hire({.empleado = "E4", .apellido = "D"});
    record({.porcent = 50}, {of("e2", ill(5, 5)), of("e3", ill(6, 7)), of("E4", ill(9, 9)), of("e4", ill(2, 3)),
                             of(" E2", ill(4, 4)), of("NOBODY", ill(8, 8))});
    db.execute(Sql("UPDATE INE SET EMPLEADO = 'e3 ' WHERE CNSINE = 2"));

    const std::vector<Nvn> rows = pay();
    EXPECT_THAT(amounts(rows), ElementsAre("INC 8 40000", "INC 16 80000", "INC 16 80000", "INC 8 40000"));
    EXPECT_THAT(each(rows, &Nvn::empleado), ElementsAre("E2", "E3", "E4", "E4"));
    EXPECT_THAT(each(rows, &Nvn::n_prestamo), ElementsAre("1", "2", "4", "3"));
    EXPECT_THAT(each(lines, &ReportLine::empleado), ElementsAre("E2", "E3", "E4", "E4"));
    EXPECT_EQ(db.find<Ine>(2).value().vlr_inc, 80'000);
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado  E2 registro 5: INE:EMPLEADO no existe\n"
                                    "NO PROCESADO - Empleado NOBODY registro 6: INE:EMPLEADO no existe\n"));
    EXPECT_EQ(outcome, Outcome::done);
}

/// The progress runs over the employees of the run who have episodes: one step each, however many episodes, and the
/// retired among them too, though they are not paid.
TEST_F(Incapacities, ShowTheirProgressOverTheEmployeesOfTheRunWithEpisodes) {
    hire({.empleado = "Z", .apellido = "Abad"});
    hire({.empleado = "GONE", .apellido = "Mesa", .estado = "R"});
    hire({.empleado = "AWAY", .clase_nom = "02"});
    record({.porcent = 50}, {ill(1, 1), ill(3, 3), of("Z", ill(1, 1)), of("GONE", ill(1, 1)), of("AWAY", ill(1, 1)),
                             of("NOBODY", ill(1, 1))});
    std::vector<Whole> shown;
    prompts.on_progress = [&] { shown.push_back(glo.treg); };
    pay();
    EXPECT_THAT(shown, ElementsAre(33, 66, 100));
}

/// A large payroll's history is read a few thousand employees at a time; the surname order runs across them.
TEST_F(Incapacities, ArePaidBySurnameAcrossAWholePayroll) {
    constexpr int staff = 12'000;
    std::vector<Ine> episodes;
    std::vector<std::string> by_surname(staff);
    Transaction hiring(db);
    for (int number = 0; number < staff; ++number) {
        const std::string code = fmt::format("P{:05}", number);
        hire({.empleado = code, .apellido = fmt::format("S{:05}", staff - 1 - number)});
        episodes.push_back(of(code, ill(1, 1)));
        by_surname[staff - 1 - number] = code;
    }
    record({.porcent = 50}, episodes);
    hiring.commit();
    pay();
    EXPECT_THAT(each(lines, &ReportLine::empleado), ElementsAreArray(by_surname));
}

TEST_F(Incapacities, ThatCannotBePaidSayWhyAndLeaveNothing) {
    hire({.empleado = "NONE"}, 0);
    hire({.empleado = "WILD"}, 1e300);
    Ine untyped = ill(1, 5);
    untyped.incapc = "ZZ";
    Inc salaryless_first_days = illness;
    salaryless_first_days.sal_prim = "N";
    const std::pair<Ine, const char*> cases[] = {
        {untyped, "Por windos Empleado E1 TIPO INCAPACIDAD indefinido  INE:INCAPC ZZ QINC:INCAPC ZZ\n"},
        {of("NONE", ill(1, 5)), "NO PROCESADO - NONEEMP:F_ULT_SALAR 01.01.2020 sin salario definido \n"},
        {of("WILD", ill(1, 5)), "NO PROCESADO - Empleado WILD registro 1: VALOR fuera de rango\n"},
        {ill(5, 1), " Saldo Negativo emp:empleado E1 HorasInc$ -24 Ine:acum_pag 0 Saldo$ -24\n"},
    };
    for (const auto& [ine, line] : cases) {
        record(salaryless_first_days, {ine});
        EXPECT_THAT(pay(), IsEmpty()) << line;
        EXPECT_THAT(traced(), HasSubstr(line));
        EXPECT_THAT(prompts.messages, ElementsAre("Incapacidades no generadas|"));
        EXPECT_EQ(db.find<Ine>(1).value().dias_pag, 0);
    }
}

TEST_F(Incapacities, SayWhenThereAreNoneAtAll) {
    pay();
    EXPECT_THAT(prompts.messages, ElementsAre("NO HAY incapacidades disponibles|", "Incapacidades no generadas|"));
    go_unattended();
    generate(ogen_tnic);
    EXPECT_EQ(traced(), "NO HAY incapacidades disponibles\n");
    EXPECT_EQ(contents_of("ogen_tnicana.txt"), "");
}

TEST_F(Incapacities, AreUndoneWholeWhenARowIsRefused) {
    go_unattended();
    record(illness, {ill(5, 9)});
    refuse_writes_to(Nvn::table());
    store_run_rows();

    EXPECT_EQ(launch_directly(suite, ogen_tnic), Outcome::failed);

    EXPECT_THAT(traced(), HasSubstr("\n ERROR GRABANDO NVN EMPLEADO E1 INE:f_INI 05.03.2026 W_HORAS$ grabadas 16 "));
    EXPECT_EQ(db.find<Ine>(1).value().dias_pag, 0);
    EXPECT_FALSE(std::filesystem::exists("ogen_tnicana.txt"));
}

TEST_F(Incapacities, NeedTheRight) {
    add(Qrtder{.aplicacion = "DEZOR", .procedimiento = "ogen_tnic", .usuario = "luis", .a_adi = 1});
    record(illness, {ill(5, 9)});
    EXPECT_THAT(generate(ogen_tnic), IsEmpty());
}

TEST_F(Incapacities, CanBeDebuggedForOneEmployee) {
    configure("Inc:DebugEmp=HALF");
    record(illness, {ill(5, 9), of("HALF", ill(5, 9))});
    pay();
    EXPECT_THAT(traced(), HasSubstr(" ---INICIA OGEN_TNIC NOMINA MS 01"));
    EXPECT_THAT(traced(), HasSubstr("----En Inicio lei el empleado HALF"));
    EXPECT_THAT(traced(), Not(HasSubstr("E1")));
}

}  // namespace
}  // namespace dezor::incapacity

namespace dezor::incapacity {
namespace {

/// Counted from no date, an episode would be paid from 1900; it is left out with a line that names it and the date.
/// A late stretch or the episode an extension extends may be empty, but not hold a text that is no date.
TEST_F(Incapacities, LeaveOutAnEpisodeWithoutItsDatesAndSayWhichDate) {
    const Inc half_pay{.porcent = 50};
    for (const char* column : {"F_INI", "F_FIN", "FINIR", "FFINR", "FECHA_ANT"}) {
        const bool needed = std::string_view(column).starts_with("F_");
        for (const BadDate& bad : bad_dates()) {
            const std::string reason = fmt::format("{} {}", column, bad.stored.value_or("NULL"));
            record(half_pay, {really(5, 6, ill(5, 6)), ill(12, 12)});
            spoil(Ine::table(), column, bad, Sql(" WHERE CNSINE = 1"));
            const std::string line =
                fmt::format("NO PROCESADO - Empleado E1 registro 1: INE:{} {}", column, bad.reason);

            const std::vector<Nvn> rows = pay();

            if (needed || !bad.left_empty()) {
                EXPECT_THAT(amounts(rows), ElementsAre("INC 8 40000")) << reason;
                EXPECT_THAT(traced(), HasSubstr(line)) << reason;
            } else {
                EXPECT_THAT(amounts(rows), ElementsAre("INC 16 80000", "INC 8 40000")) << reason;
                EXPECT_THAT(traced(), Not(HasSubstr("NO PROCESADO"))) << reason;
            }
            EXPECT_EQ(outcome, Outcome::done) << reason;
            trace.clear();
        }
    }
}

/// An episode's own row that holds a figure that is no number, or a text with a NUL byte, is left out with a line that
/// names the column, and the next episode is still paid. Hours paid so far of NaN paid a late episode of 20 days a
/// whole month of 30 days, and -50 hours 210 hours; a code cut at its NUL byte named no stored episode, which went
/// unpaid without a word.
TEST_F(Incapacities, LeaveOutAnEpisodeWhoseRowHoldsBadDataAndSayWhichColumn) {
    struct Spoilt {
        const char* reason;
        Sql spoil;  ///< episode 1
        const char* line;
        bool on_sqlite_only = false;
    };
    const Spoilt cases[] = {
        {"hours paid so far of NaN", Sql("UPDATE INE SET ACUM_PAG = 'NaN' WHERE CNSINE = 1"),
         "INE:ACUM_PAG no es un numero"},
        {"no kind", Sql("UPDATE INE SET TIPO_I = NULL WHERE CNSINE = 1"), "INE:TIPO_I no existe"},
        {"a kind that is none of at home, in hospital or an extension",
         Sql("UPDATE INE SET TIPO_I = 'Z' WHERE CNSINE = 1"), "INE:TIPO_I no existe"},
        {"hours paid so far below nothing", Sql("UPDATE INE SET ACUM_PAG = -50 WHERE CNSINE = 1"),
         "INE:ACUM_PAG es negativo"},
        {"an agreement's number that is a word", Sql("UPDATE INE SET CNSEMPZ = 'siete' WHERE CNSINE = 1"),
         "INE:CNSEMPZ no es un numero", true},
        {"a NUL byte in the certificate", Sql("UPDATE INE SET N_INCAPC = 'A' || char(0) || 'B' WHERE CNSINE = 1"),
         "INE:N_INCAPC contiene bytes nulos", true},
        {"a NUL byte in the employee's code", Sql("UPDATE INE SET EMPLEADO = 'E1' || char(0) || 'x' WHERE CNSINE = 1"),
         "INE:EMPLEADO contiene bytes nulos", true},
    };
    const Inc half_pay{.porcent = 50};
    for (const Spoilt& one : cases) {
        if (one.on_sqlite_only && on_postgresql()) continue;
        configure("Inc:IneAcumPag=S");
        record(half_pay, {ill(-9, 10), ill(12, 12)});
        ASSERT_THAT(amounts(pay()), ElementsAre("INC 160 800000", "INC 8 40000")) << one.reason;
        trace.clear();
        db.execute(one.spoil);

        EXPECT_THAT(amounts(pay()), ElementsAre("INC 8 40000")) << one.reason;
        EXPECT_THAT(traced(), HasSubstr(fmt::format("NO PROCESADO - Empleado E1 registro 1: {}\n", one.line)))
            << one.reason;
        EXPECT_EQ(outcome, Outcome::done) << one.reason;
        trace.clear();
    }
}

/// A number typed as no number ("16h", "1.200.000") must not pay as though it were not set: the episodes that it
/// values are left out with a line that names it, while HALF's episode of another type is still paid, 4 hours at 50 %
/// of 10,000. Left blank, or holding the number it should, it pays as that blank or number does. A setting of the whole
/// run cannot be read for one episode alone: the run fails and writes nothing.
TEST_F(Incapacities, ANumberTypedAsNoNumberIsNamedAndPaysNoneOfWhatItValues) {
    // E1 was paid 3,600,000 on 28 February: 15,000 an hour over a month of 30 days, 1,250 over a year of 360.
    add(Tim{0, "LONG", 1, 90, 60, 0, 10}, Tim{0, "LONG", 91, 180, 50, 0, 0, "HALF"},
        Tim{0, "LONG", 181, 360, 0, 0, 0, "NONE"}, Tim{0, "LONG", 361, 540, 100, 0, 0, "", "M"}, Cad{"PAY", "1000"},
        Acu{0, "E1", "MS", "01", "1000", march(0), 0, 3'600'000});
    const Inc plain{.porcent = 50};
    const Inc first_days{.porcent = 50, .dias_prim = 2, .porc_prim = 100};
    const Inc adjusted{.porcent = 60, .ajuste_b = "S"};
    const Inc bonused{.porcent = 50, .porc_bonf = 20, .tp_bonf = "S"};
    const Inc tabled{.porcent = 80, .ctlprorroga = 1, .tim_prorroga = "LONG"};
    const Inc classed{.porcent = 50, .cns_faces = 4};
    const Inc on_closed_months{.porcent = 100, .sal_inc = "M", .agrup_cpt_v = "PAY", .n_dias = 30};
    /// A closed first episode and an extension that ends on the chain's day `last`.
    const auto ending_on = [](int last) { return std::vector{ill(11 - last, 0, "2"), extension(1, 10, 11 - last)}; };
    const std::string control = "Kvic:CtlProrroga=90; Kvic:PrcProrroga=50; ";
    const std::string by_days = "AJUS/PagAjuDia=S; AJUS/TipAjuDia=";

    /// Where the text is typed: in the settings, where they hold {}, or in a column of the source rows.
    enum class In { settings, ine_estado, faces_codigo, cpr_ano };
    const struct {
        const char* reason;
        std::string settings;
        Inc type;
        std::vector<Ine> episodes;
        const char* typed;
        const char* sound;              ///< blank, or a number
        std::vector<std::string> rows;  ///< that the sound text pays
        std::string line;               ///< for the typed one; none when the run fails
        In in = In::settings;
    } cases[] = {
        {"the hours of the first days' second cap",
         "PRIM/Ine:CtlOtroTope=S; PRIM/Ine:CptOtroTope=OTRO; PRIM/Ine:HrsOtroTope={}",
         first_days,
         {ill(5, 9)},
         "16h",
         "",
         {"PRIM 16 160000", "INC 24 120000"},
         "registro 1: Ine:HrsOtroTope '16h' no es un numero"},
        {"the days of the remaining days' cap",
         "INC/Ine:CptAdc=ADIC; INC/Ine:TopeDias={}",
         plain,
         {ill(5, 9)},
         "3 d",
         "",
         {"INC 40 200000"},
         "registro 1: Ine:TopeDias '3 d' no es un numero"},
        {"the first days that an adjustment leaves out",
         by_days + "C; AJUS/Inc:MenosAjus={}",
         adjusted,
         {ill(1, 10)},
         "cuatro",
         "",
         {"INC 80 480000", "AJUS 0 320000"},
         "registro 1: Inc:MenosAjus 'cuatro' no es un numero"},
        {"or a number of them",
         by_days + "C; AJUS/Inc:MenosAjus={}",
         adjusted,
         {ill(1, 10)},
         "cuatro",
         "4",
         {"INC 80 480000", "AJUS 0 192000"},
         "registro 1: Inc:MenosAjus 'cuatro' no es un numero"},
        {"the bonus's cap",
         "BONO/Ine:TopeDias={}",
         bonused,
         {ill(1, 10)},
         "10,",
         "",
         {"INC 80 400000", "BONO 0 160000"},
         "registro 1: Ine:TopeDias '10,' no es un numero"},
        {"the day from which the bonus at the end pays",
         "BONO/Ine:DiasPagar=I; BONO/Ine:TopeDias=10; BONO/INE:DiasApartir={}",
         bonused,
         {ill(1, 12)},
         "3o",
         "",
         {"INC 96 480000", "BONO 0 192000"},
         "registro 1: INE:DiasApartir '3o' no es un numero"},
        {"the days an average is taken over",
         by_days + "A; AJUS/SalAjus=P; AJUS/INE:Agrup_Cpt_AC=PAY; AJUS/INE:Dias_Acu={}",
         adjusted,
         {ill(1, 10)},
         "30 d",
         "30",
         {"INC 80 480000", "AJUS 0 720000"},
         "registro 1: INE:Dias_Acu '30 d' no es un numero"},
        {"the percentage of a range's substitute, cut to four characters first",
         control + "INC/INE:PagaProLmt=C; Inc:CtrolMinimo=VSY; NONE/Ine:CptInc180=SUBS; NONE/Ine:PorcInc180={}",
         tabled,
         ending_on(362),
         "30 %",
         "",
         {"INC 16 80000", "NONE 64 0"},
         "registro 2: Ine:PorcInc180 '30 %' no es un numero"},
        {"which keeps its first four",
         control + "INC/INE:PagaProLmt=C; Inc:CtrolMinimo=VSY; "
                   "NONE/Ine:CptInc180=SUBS; NONE/Ine:PorcInc180={}",
         tabled,
         ending_on(362),
         "30 %",
         "30.5 %",
         {"INC 16 80000", "NONE 64 0", "SUBS 64 195200"},
         "registro 2: Ine:PorcInc180 '30 %' no es un numero"},
        {"a type's own extension percent",
         control + "INC/Kvic:PrcProrroga={}",
         {.porcent = 80},
         ending_on(91),
         "25%",
         "",
         {"INC 80 320000"},
         "registro 2: Kvic:PrcProrroga '25%' no es un numero"},
        {"a type's own minimum",
         "Inc:CtrolMinimo=CVR; INC/Inc:Sal_min_legal={}",
         plain,
         {ill(5, 5)},
         "1.200.000",
         "",
         {"INC 8 40000"},
         "registro 1: Inc:Sal_min_legal '1.200.000' no es un numero"},
        {"the state of an episode",
         "",
         plain,
         {ill(5, 5)},
         "X",
         "",
         {"INC 8 40000"},
         "registro 1: INE:ESTADO no es un numero",
         In::ine_estado},
        {"the class of its type",
         "",
         classed,
         {ill(5, 5)},
         "25-A",
         "259",
         {"INC 8 40000"},
         "registro 1: FACES:CODIGO no es un numero",
         In::faces_codigo},
        {"the year of a closed period averaged",
         "",
         on_closed_months,
         {ill(10, 10)},
         "2O26",
         "2026",
         {"INC 8 120000"},
         "registro 1: CPR:ANO no es un numero",
         In::cpr_ano},
        {"the run's factor", "Inc:Factor={}", plain, {ill(5, 5)}, "2,5", "", {"INC 8 40000"}, ""},
        {"the run's control of chains", "Kvic:CtlProrroga={}", plain, {ill(5, 5)}, "90 dias", "", {"INC 8 40000"}, ""},
        {"the run's extension percent, where chains are controlled",
         "Kvic:CtlProrroga=90; Kvic:PrcProrroga={}",
         {.porcent = 80},
         ending_on(91),
         "50%",
         "",
         {"INC 80 640000"},
         ""},
        {"the run's minimum",
         "Inc:CtrolMinimo=VAR; Inc:VarCtrolMinimo={}",
         plain,
         {ill(5, 5)},
         "1.200.000",
         "",
         {"INC 8 40000"},
         ""},
    };
    const std::string others = "ZZC 4 20000";
    for (const auto& one : cases) {
        for (const bool sound : {false, true}) {
            const char* text = sound ? one.sound : one.typed;
            std::string settings = one.settings;
            if (const std::size_t at = settings.find("{}"); at != std::string::npos) settings.replace(at, 2, text);
            configure(settings);
            std::vector<Ine> episodes = one.episodes;
            if (one.in == In::ine_estado) episodes.back().estado = text;
            record(one.type, episodes);
            add_another_paid_episode();
            empty<Faces, Cpr>();
            if (one.in == In::faces_codigo) add(Faces{.cns = 4, .codigo = text});
            if (one.in == In::cpr_ano) {
                add(Cpr{.tipo_nom = "MS",
                        .clase_nom = "01",
                        .ano = text,
                        .mes = "2",
                        .periodo = "1",
                        .f_ini = march(-27),
                        .f_fin = march(0),
                        .estado = "C"});
            }

            const std::vector<std::string> rows = amounts(pay());
            std::string said = traced();
            for (const std::string& stop : prompts.stops) said += stop;
            if (sound) {
                std::vector<std::string> all = one.rows;
                all.push_back(others);
                EXPECT_THAT(rows, UnorderedElementsAreArray(all)) << one.reason << ", sound";
                EXPECT_THAT(said, Not(HasSubstr("no es un numero"))) << one.reason;
                EXPECT_EQ(outcome, Outcome::done) << one.reason;
            } else if (one.line.empty()) {
                EXPECT_THAT(rows, IsEmpty()) << one.reason;
                EXPECT_THAT(said, HasSubstr(fmt::format("'{}' no es un numero", text))) << one.reason;
                EXPECT_EQ(outcome, Outcome::failed) << one.reason;
            } else {
                EXPECT_THAT(rows, ElementsAre(others)) << one.reason;
                EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 " + one.line)) << one.reason;
                EXPECT_EQ(outcome, Outcome::done) << one.reason;
            }
        }
    }
}

/// Where chains are not controlled no extension is paid at a percent, so a percent typed as no number there stops
/// nothing and pays as a blank one does.
TEST_F(Incapacities, AnExtensionPercentIsReadOnlyWhereChainsAreControlled) {
    const auto paid_with = [&](std::string_view percent) {
        configure(fmt::format("Kvic:CtlProrroga=0; Kvic:PrcProrroga={0}; INC/Kvic:PrcProrroga={0}", percent));
        record({.porcent = 80}, {ill(-80, 0, "2"), extension(1, 10, -80)});
        return amounts(pay());
    };
    const std::vector<std::string> blank = paid_with("");
    EXPECT_THAT(blank, Not(IsEmpty()));
    EXPECT_EQ(paid_with("50%"), blank);
    EXPECT_EQ(outcome, Outcome::done);
    EXPECT_THAT(traced(), Not(HasSubstr("no es un numero")));
}

}  // namespace
}  // namespace dezor::incapacity

namespace dezor::incapacity {
namespace {

/// No day of illness is paid twice: an episode typed again, over days that one typed before it holds, whether that one
/// is paid in this run or was closed, is left out with a line that names both; the one typed first is paid. So is one
/// over days that an episode typed after it has been paid for to the end: one typed under a type not yet defined,
/// typed again under its own and paid, once its type is defined. Back to back they are both paid.
TEST_F(Incapacities, LeaveOutAnEpisodeOverDaysThatOneTypedBeforeItHolds) {
    const struct {
        const char* reason;
        std::vector<Ine> episodes;
        std::vector<std::string> rows;
        const char* line;
    } cases[] = {
        {"typed twice",
         {ill(5, 9), ill(5, 9)},
         {"INC 40 200000"},
         "registro 2: INE:F_INI a INE:F_FIN cruzan el registro 1"},
        {"typed again over days a closed one paid",
         {ill(1, 9, "2"), ill(5, 12)},
         {},
         "registro 2: INE:F_INI a INE:F_FIN cruzan el registro 1"},
        {"typed before one that was paid for its days to the end",
         {ill(5, 9), ill(1, 12, "2")},
         {},
         "registro 1: INE:F_INI a INE:F_FIN cruzan el registro 2"},
        {"typed again from an earlier day",
         {ill(5, 9), ill(3, 6)},
         {"INC 40 200000"},
         "registro 2: INE:F_INI a INE:F_FIN cruzan el registro 1"},
        {"an extension from the last day of what it extends",
         {ill(1, 10), extension(10, 20, 1)},
         {"INC 80 400000"},
         "registro 2: INE:F_INI a INE:F_FIN cruzan el registro 1"},
        {"back to back", {ill(1, 10), extension(11, 20, 1)}, {"INC 80 400000", "INC 80 400000"}, nullptr},
    };
    for (const auto& one : cases) {
        record({.porcent = 50}, one.episodes);
        EXPECT_THAT(amounts(pay()), ElementsAreArray(one.rows)) << one.reason;
        if (one.line) {
            EXPECT_THAT(traced(), HasSubstr(fmt::format("NO PROCESADO - Empleado E1 {}\n", one.line))) << one.reason;
        } else {
            EXPECT_THAT(traced(), Not(HasSubstr("NO PROCESADO"))) << one.reason;
        }
        EXPECT_EQ(outcome, Outcome::done) << one.reason;
    }
}

/// An extension goes on with the illness of the episode it names, whose days count towards the control of long
/// chains: past 90 days the extension is paid at half. Where the employee has no episode that begins on that day,
/// because it was deleted, or typed under another employee, or the day was mistyped, the extension is paid as an
/// episode of no chain, outside that control, and that went without a word: the trace log now names it. So it does
/// where the day is that of another extension, the one before it, rather than the chain's first episode.
TEST_F(Incapacities, NameAnExtensionOfNoEpisodeOfTheEmployeeAndPayItOutsideAnyChain) {
    hire({.empleado = "E2", .apellido = "B"});
    const std::string line =
        "Empleado E1 registro {}: INE:FECHA_ANT {} no inicia ninguna incapacidad del empleado - se paga sin prorroga\n";
    const std::string of_an_extension =
        "Empleado E1 registro {}: INE:FECHA_ANT {} inicia la prorroga del registro 2, no una incapacidad - se paga "
        "sin prorroga\n";
    const struct {
        const char* reason;
        std::vector<Ine> episodes;
        std::vector<std::string> rows;
        int named;  ///< the number of the extension, or 0
        int day = -99;
        const std::string* words = nullptr;
    } cases[] = {
        {"of an episode of the employee", {ill(-99, 0, "2"), extension(1, 10, -99)}, {"INC 80 200000"}, 0},
        {"of one begun in an earlier year", {ill(-400, 0, "2"), extension(1, 10, -400)}, {"INC 80 200000"}, 0},
        {"of one deleted", {extension(1, 10, -99)}, {"INC 80 400000"}, 1},
        {"of another employee's", {of("E2", ill(-99, 0, "2")), extension(1, 10, -99)}, {"INC 80 400000"}, 2},
        {"of a mistyped day", {ill(-100, 0, "2"), extension(1, 10, -99)}, {"INC 80 400000"}, 2},
        {"of the extension before it",
         {ill(-99, -50, "2"), extension(-49, 0, -99, "2"), extension(1, 10, -49)},
         {"INC 80 400000"},
         3,
         -49,
         &of_an_extension},
    };
    for (const auto& one : cases) {
        configure("Kvic:CtlProrroga=90; Kvic:PrcProrroga=50");
        record({.porcent = 50}, one.episodes);
        EXPECT_THAT(amounts(pay()), ElementsAreArray(one.rows)) << one.reason;
        if (one.named) {
            const std::string& words = one.words ? *one.words : line;
            EXPECT_THAT(traced(), HasSubstr(fmt::format(fmt::runtime(words), one.named, dotted(march(one.day)))))
                << one.reason;
        } else {
            EXPECT_THAT(traced(), Not(HasSubstr("INE:FECHA_ANT"))) << one.reason;
        }
        EXPECT_THAT(traced(), Not(HasSubstr("NO PROCESADO"))) << one.reason;
        EXPECT_EQ(outcome, Outcome::done) << one.reason;
    }
}

/// A row under a concept that does not exist, in small letters too, is paid by no payroll: an episode with such a row
/// is left out whole with a line that names the concept, where it went to payroll under it without a word, and HALF's
/// episode of another type is still paid.
TEST_F(Incapacities, LeaveOutAnEpisodeWithARowUnderAConceptThatDoesNotExist) {
    const struct {
        const char* reason;
        Inc type;
        Sql spoil;
        const char* concepto;
    } cases[] = {
        {"its own in small letters",
         {.porcent = 50},
         Sql("UPDATE INC SET CONCEPTO = 'inc' WHERE INCAPC = 'EG'"),
         "inc"},
        {"the first days'",
         {.porcent = 50, .dias_prim = 2, .porc_prim = 100},
         Sql("UPDATE INC SET CPTO_PRIM = 'PRX' WHERE INCAPC = 'EG'"),
         "PRX"},
        {"the bonus's in small letters",
         {.porcent = 50, .porc_bonf = 10, .tp_bonf = "S"},
         Sql("UPDATE INC SET CPTO_BONF = 'bono' WHERE INCAPC = 'EG'"),
         "bono"},
    };
    for (const auto& one : cases) {
        record(one.type, {ill(5, 9)});
        add_another_paid_episode();
        db.execute(one.spoil);
        EXPECT_THAT(amounts(pay()), ElementsAre("ZZC 4 20000")) << one.reason;
        EXPECT_THAT(traced(),
                    HasSubstr(fmt::format("NO PROCESADO - Empleado E1 registro 1: CPT:CONCEPTO '{}' no existe\n",
                                          one.concepto)))
            << one.reason;
        EXPECT_EQ(db.find<Ine>(1).value().dias_pag, 0) << one.reason;
        EXPECT_EQ(outcome, Outcome::done) << one.reason;
    }
}

/// A grouping of the concepts paid in whole units that does not exist, such as one typed in small letters, or that
/// takes in no concept, left the cents of a concept asked to be paid in whole units (133,333.20 for 133,333) without a
/// word.
TEST_F(Incapacities, LeaveOutAnEpisodePaidInWholeUnitsOverAGroupingOfNoConcept) {
    add(Cad{"RED", "INC"}, Cad{"EMPT", ""});
    set_for("INC", "Nvn:TpRedondeoNvn", "S");
    const auto pay_over = [&](const char* grouping) {
        record({.porcent = 33.3333}, {ill(5, 9)});
        add_another_paid_episode();
        vsy.agrup_redondeo = grouping;
        return amounts(pay());
    };
    EXPECT_THAT(pay_over("RED"), ElementsAre("ZZC 4 20000", "INC 40 133333"));
    for (const char* grouping : {"red", "NOPE", "EMPT"}) {
        EXPECT_THAT(pay_over(grouping), ElementsAre("ZZC 4 20000")) << grouping;
        EXPECT_THAT(traced(),
                    HasSubstr(fmt::format("NO PROCESADO - Empleado E1 registro 1: VSY:AGRUP_REDONDEO {} no existe\n",
                                          grouping)));
        EXPECT_EQ(db.find<Ine>(1).value().dias_pag, 0) << grouping;
    }
}

/// Unpaid days below nothing can only be a stored fault, and read as none: the episode's first two days, which go
/// unpaid, were paid at half, 80,000, without a word. It is left out with a line instead.
TEST_F(Incapacities, LeaveOutAnEpisodeOfATypeWithUnpaidDaysBelowNothing) {
    record({.porcent = 50, .dias_npag = 2}, {ill(1, 5)});
    ASSERT_THAT(amounts(pay()), ElementsAre("NPAG 16 0", "INC 24 120000"));
    db.execute(Sql("UPDATE INC SET DIAS_NPAG = -2"));
    EXPECT_THAT(amounts(pay()), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro 1: INC:DIAS_NPAG es negativo\n"));
    EXPECT_EQ(outcome, Outcome::done);
}

}  // namespace
}  // namespace dezor::incapacity
