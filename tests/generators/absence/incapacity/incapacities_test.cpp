#include "generators/absence/incapacity/export_file.h"
#include "incapacity_test.h"
#include "platform/dictionary/security.h"

namespace dezor::incapacity {
namespace {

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

}  // namespace
}  // namespace dezor::incapacity
