#include "generators/absence/incapacity/day_vector.h"
#include "incapacity_test.h"
#include "platform/dictionary/history.h"
#include "platform/dictionary/ranges.h"

namespace dezor::incapacity {
namespace {

using IncapacityBonus = IncapacityTest;

/// The bonus of an hour is 2,000.
const Inc on_salary{.porcent = 50, .porc_bonf = 20, .tp_bonf = "S"};

TEST_F(IncapacityBonus, FollowsEachRow) {
    hire({.empleado = "VARY", .var_tra_01 = 1'440'000});
    const Inc on_variable{.porcent = 50, .sal_inc = "P", .n_var_trab = 1, .porc_bonf = 20, .tp_bonf = "A"};
    const Inc with_first_day{.porcent = 50, .dias_prim = 1, .porc_prim = 100, .porc_bonf = 20, .tp_bonf = "S"};
    const std::string up_to_ten = "BONO/Ine:DiasPagar=A; BONO/Ine:TopeDias=10";
    const std::string control = "; Kvic:CtlProrroga=90; Kvic:PrcProrroga=50";
    const std::vector chain{ill(-6, 0, "2"), extension(1, 5, -6)};
    const std::vector day{ill(1, 1)};
    check({
        {"of the salary", "", on_salary, day, {"INC 8 40000", "BONO 0 16000"}},
        {"of the row", "", {.porcent = 50, .porc_bonf = 20}, day, {"INC 8 40000", "BONO 0 8000"}},
        {"divided by the factor", "Inc:Factor=2", on_salary, day, {"INC 8 20000", "BONO 0 8000"}},
        {"of the episode's salary", "", on_variable, day, {"INC 8 24000", "BONO 0 9600"}, "VARY"},
        {"or the basic", "BONO/Ine:TipSal=C", on_variable, day, {"INC 8 24000", "BONO 0 16000"}, "VARY"},
        {"above a floor",
         "Inc:AjusteMin=S; Inc:CtrolMinimo=VSY",
         on_variable,
         day,
         {"INC 8 40000", "BONO 0 8000"},
         "VARY"},
        {"not for part time", "BONO/INC:CTROL_PAR=S", on_salary, day, {"INC 4 20000"}, "HALF"},
        {"up to a cap, all days", "BONO/Ine:TopeDias=10", on_salary, {ill(1, 10)}, {"INC 80 400000", "BONO 0 160000"}},
        {"past it, those beyond", "BONO/Ine:TopeDias=10", on_salary, {ill(1, 12)}, {"INC 96 480000", "BONO 0 32000"}},
        {"T: first days too",
         "BONO/Ine:DiasPagar=T",
         with_first_day,
         {ill(1, 2)},
         {"PRIM 8 80000", "INC 8 40000", "BONO 0 32000"}},
        {"A: what the cap has left", up_to_ten, on_salary, {ill(-7, 5, "1")}, {"INC 40 200000", "BONO 0 32000"}},
        {"nothing once past it", up_to_ten, on_salary, {ill(-10, 5, "1")}, {"INC 40 200000"}},
        {"nor without one", "BONO/Ine:DiasPagar=A", on_salary, day, {"INC 8 40000"}},
        {"nor for a controlled chain", up_to_ten + control, on_salary, chain, {"INC 40 200000"}},
        {"unless asked",
         up_to_ten + control + "; BONO/PagAconCtlP=S",
         on_salary,
         chain,
         {"INC 40 200000", "BONO 0 48000"}},
    });
}

/// Mode "T" gives the bonus of all the episode's hours with its first part, so the days past the type's cap, which
/// have a part of their own, have theirs already.
TEST_F(IncapacityBonus, OnAllTheRunsHoursArePaidOnceThoughTheDaysPastACapHaveAPartOfTheirOwn) {
    const std::string capped = "INC/Ine:TopeDias=5; INC/Ine:CptAdc=ADIC";
    check({
        {"within the cap", "BONO/Ine:DiasPagar=T", on_salary, {ill(1, 5)}, {"INC 40 200000", "BONO 0 80000"}},
        {"past it",
         "BONO/Ine:DiasPagar=T; " + capped,
         on_salary,
         {ill(1, 10)},
         {"INC 40 200000", "BONO 0 160000", "ADIC 40 200000"}},
        {"each part its own hours otherwise",
         capped,
         on_salary,
         {ill(1, 10)},
         {"INC 40 200000", "BONO 0 80000", "ADIC 40 200000", "BONO 0 80000"}},
        {"each part a share of its own value, which is on no other's hours",
         "BONO/Ine:DiasPagar=T; " + capped,
         {.porcent = 50, .porc_bonf = 20},
         {ill(1, 10)},
         {"INC 40 200000", "BONO 0 40000", "ADIC 40 200000", "BONO 0 40000"}},
    });
}

/// The cap of mode "A" is the illness's: the days of its chain before a part count whether they are closed or paid in
/// this run, and so do those of the extension itself that earlier runs paid.
TEST_F(IncapacityBonus, UpToACapCountEveryDayOfTheIllnessBeforeThePart) {
    const std::string up_to_ten = "BONO/Ine:DiasPagar=A; BONO/Ine:TopeDias=10";
    const std::string control = "; Kvic:CtlProrroga=90; Kvic:PrcProrroga=50; BONO/PagAconCtlP=S";
    const std::vector in_one_run{ill(1, 5), extension(6, 15, 1)};
    const std::vector half_paid{ill(-6, -5, "2"), extension(-4, 5, -6, "1")};
    check({
        {"an episode and its extension",
         up_to_ten,
         on_salary,
         in_one_run,
         {"INC 40 200000", "BONO 0 80000", "INC 80 400000", "BONO 0 80000"}},
        {"the same under control",
         up_to_ten + control,
         on_salary,
         in_one_run,
         {"INC 40 200000", "BONO 0 80000", "INC 80 400000", "BONO 0 80000"}},
        {"an extension paid in part before", up_to_ten, on_salary, half_paid, {"INC 40 200000", "BONO 0 48000"}},
        {"one whose last day was typed before its first holds none, rather than taking days off",
         up_to_ten,
         on_salary,
         {ill(-6, -5, "2"), extension(-4, -40, -6, "2"), extension(1, 5, -6), extension(6, 15, -6)},
         {"INC 40 200000", "BONO 0 80000", "INC 80 400000", "BONO 0 48000"}},
    });
}

/// The average is 15,000 an hour for February and 12,000 for January.
TEST_F(IncapacityBonus, MakesALongUnbrokenIllnessUpToItsAverage) {
    add(Cad{"PAY", "1000"}, Acu{0, "E1", "MS", "01", "1000", march(-5), 0, 3'600'000},
        Acu{0, "E1", "MS", "01", "1000", march(-35), 0, 2'880'000}, Tim{0, "LONG", 25, 99, 50, 0, 100});
    const std::string terms =
        "Kvic:CtlProrroga=90; Kvic:PrcProrroga=50; BONO/Ine:DiasPagar=P; BONO/Ine:TopeDias=30; "
        "BONO/INE:Agrup_Cpt_AC=PAY; BONO/INE:Dias_Acu=30; ";
    const Inc type{.porcent = 50, .porc_bonf = 100, .paga_bonf = 1};
    const Inc tabled{.porcent = 40, .porc_bonf = 1, .ctlprorroga = 1, .tim_prorroga = "LONG", .paga_bonf = 1};
    const std::vector thirty{ill(-19, 0, "2"), extension(1, 10, -19)};
    const std::vector two_extensions{ill(-19, -5, "2"), extension(-4, 0, -19, "2"), extension(1, 10, -19)};
    check({
        {"at the cap", terms, type, thirty, {"INC 80 400000", "BONO 80 400000"}},
        {"a day short", terms, type, {ill(-19, 0, "2"), extension(1, 9, -19)}, {"INC 72 360000"}},
        {"a day missing",
         terms,
         type,
         {two_extensions[0], two_extensions[1], extension(2, 11, -19)},
         {"INC 80 400000"}},
        {"earlier extensions catch up",
         terms,
         type,
         two_extensions,
         {"INC 80 400000", "BONO 80 400000", "BONO 40 80000"}},
        {"at the same percentage",
         terms + "Inc:Factor=2",
         type,
         two_extensions,
         {"INC 80 200000", "BONO 80 200000", "BONO 40 40000"}},
        {"once for all the hours of the run, not again with the days past the type's cap",
         terms + "INC/Ine:TopeDias=5; INC/Ine:CptAdc=ADIC",
         type,
         two_extensions,
         {"INC 40 200000", "BONO 80 400000", "BONO 40 80000", "ADIC 40 200000"}},
        {"a top-up needs a table", terms + "BONO/INE:BonIBC=S", type, thirty, {"INC 80 400000"}},
        {"and covers the days outside it",
         terms + "BONO/INE:BonIBC=S; Kvic:CtlProrroga=20",
         tabled,
         thirty,
         {"INC 48 240000", "INC 32 128000", "BONO 80 832000"}},
    });
}

/// When top-ups wait for a table, the days outside it are still incapacity pay: their row keeps its base, and the
/// report counts it with the pay, not with the bonus.
TEST_F(IncapacityBonus, LeaveTheDaysOutsideATableAsPay) {
    add(Cad{"PAY", "1000"}, Acu{0, "E1", "MS", "01", "1000", march(-5), 0, 3'600'000},
        Tim{0, "LONG", 25, 99, 50, 0, 100});
    const Inc tabled{.porcent = 40, .porc_bonf = 1, .ctlprorroga = 1, .tim_prorroga = "LONG", .paga_bonf = 1};
    check({{"6 days in the table, 4 outside, and the top-up to an average of 15,000 an hour",
            "Kvic:CtlProrroga=20; Kvic:PrcProrroga=50; BONO/Ine:DiasPagar=P; BONO/Ine:TopeDias=30; "
            "BONO/INE:Agrup_Cpt_AC=PAY; BONO/INE:Dias_Acu=30; BONO/INE:BonIBC=S",
            tabled,
            {ill(-19, 0, "2"), extension(1, 10, -19)},
            {"INC 48 240000", "INC 32 128000", "BONO 80 832000"}}});
    EXPECT_EQ(novelties().at(1).base, 2'400'000);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(std::tuple(lines[0].amounts.v_cpto_i, lines[0].amounts.v_cpto_r), std::tuple(368'000, 832'000));
}

TEST_F(IncapacityBonus, MayWaitForTheEmployeesLastEpisode) {
    const std::string m = "BONO/Ine:DiasPagar=M; BONO/Ine:TopeDias=10";
    const std::string i = "BONO/Ine:DiasPagar=I; BONO/Ine:TopeDias=10; BONO/INE:DiasApartir=3";
    const std::string control = "; Kvic:CtlProrroga=900; Kvic:PrcProrroga=50; BONO/PagAconCtlP=S";
    const auto after = [](int days) { return std::vector{ill(1 - days, 0, "2"), extension(1, 20, 1 - days)}; };
    Ine of_next_employee = ill(-20, 0, "1");
    of_next_employee.empleado = "E1";
    check({
        {"from the tenth day", m, on_salary, {ill(1, 12)}, {"INC 96 480000", "BONO 0 48000"}},
        {"too few days", m, on_salary, {ill(1, 9)}, {"INC 72 360000"}},
        {"of the longest episode",
         m,
         on_salary,
         {ill(1, 2), ill(5, 15)},
         {"INC 16 80000", "INC 88 440000", "BONO 0 32000"}},
        {"all of a chain that had reached it", m + control, on_salary, after(12), {"INC 160 800000", "BONO 0 320000"}},
        {"no further than its 90th day", m + control, on_salary, after(85), {"INC 160 800000", "BONO 0 80000"}},
        {"I: earlier days catch up", i + control, on_salary, after(5), {"INC 160 800000", "BONO 0 368000"}},
        {"once, for whoever earned it",
         m,
         on_salary,
         {ill(1, 12), of_next_employee},
         {"INC 48 240000", "BONO 0 24000"},
         "HALF"},
    });
}

/// What one part or episode leaves of its bonus does not reach the next. With a bonus of 20 % of the salary on each
/// row, 2,000 an hour, and the first days at 80 %.
TEST_F(IncapacityBonus, CarryNothingFromOnePartOrEpisodeToTheNext) {
    const Inc counts_the_bonus{.porcent = 50,
                               .dias_prim = 1,
                               .porc_prim = 80,
                               .ajuste_b = "S",
                               .porc_bonf = 20,
                               .tp_ajuste = "R",
                               .tp_bonf = "S"};
    check({{"the bonus of a part starts at nothing: first days adjusted always count no earlier bonus",
            "Inc:AjusteSiem=S",
            counts_the_bonus,
            {ill(1, 2), ill(5, 5)},
            {"PRIM 8 64000", "INC 8 40000", "BONO 0 16000", "AJUS 0 24000", "PRIM 8 64000", "AJUS 0 16000"}}});

    check({{"the additional-concept row carries the part's base",
            "INC/Ine:TopeDias=1; INC/Ine:CptAdc=ADIC",
            on_salary,
            {ill(1, 2)},
            {"INC 8 40000", "BONO 0 16000", "ADIC 8 40000", "BONO 0 16000"}}});
    EXPECT_THAT(each(novelties(), &Nvn::base), ElementsAre(2'400'000, 0, 2'400'000, 0));

    Ine of_no_kind = ill(20, 25);
    of_no_kind.tipo_i = "Z";
    check({{"the end-bonus row carries the dates of the last part written",
            "BONO/Ine:DiasPagar=M; BONO/Ine:TopeDias=10",
            on_salary,
            {ill(1, 12), of_no_kind},
            {"INC 96 480000", "BONO 0 48000"}}});
    const Nvn end_bonus = novelties().back();
    EXPECT_EQ(std::pair(end_bonus.fecha_inicio.date, end_bonus.fecha_final.date), std::pair(march(1), march(12)));

    // Longer than the first, an episode of no kind lent it its 16 days, and 7 past the cap took the bonus, unpaid.
    check({{"an episode of no kind lends the end bonus none of its days",
            "BONO/Ine:DiasPagar=M; BONO/Ine:TopeDias=10",
            on_salary,
            {ill(1, 12), Ine{.f_ini = march(15), .f_fin = march(30), .tipo_i = "Z"}},
            {"INC 96 480000", "BONO 0 48000"}}});
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro 2: INE:TIPO_I no existe\n"));
}

/// The day from which mode "I" pays goes with the other terms of the end bonus, from the part that set them: a later
/// episode whose bonus concept names another day but has no cap to set terms with leaves it alone. Days 3 to 12 of
/// the first episode earn 2,000 an hour.
TEST_F(IncapacityBonus, KeepTheDayFromWhichTheyArePaidWithTheTermsOfTheEndBonus) {
    configure(
        "BONO/Ine:DiasPagar=I; BONO/Ine:TopeDias=10; BONO/INE:DiasApartir=3; BON2/Ine:DiasPagar=I; "
        "BON2/INE:DiasApartir=9");
    Ine later = ill(20, 20);
    later.incapc = "OT";
    record(on_salary, {ill(1, 12), later});
    add(Inc{.incapc = "OT", .porcent = 50, .concepto = "INC", .porc_bonf = 20, .cpto_bonf = "BON2", .tp_bonf = "S"});
    EXPECT_THAT(amounts(pay()), ElementsAre("INC 96 480000", "INC 8 40000", "BONO 0 160000"));
}

/// An episode left out for bad data pays nothing, so none of its days or terms may reach the bonus paid after the
/// employee's last episode: it is paid as though that episode had not been there. The episode of type ZZ is left
/// out where the type's cap is no number, before any of it is paid; where its value cannot be stored, after its part
/// has set the terms of the end bonus; where it holds a 31st that an episode typed before it holds, before it lengthens
/// the window that the bonus counts days in; and where it extends a
/// chain, after the vector has been rebuilt from the chain. Nor does a later extension, whose vector is rebuilt from
/// its chain, take back the days of one left out before it.
TEST_F(IncapacityBonus, AtTheEndCountNothingOfAnEpisodeLeftOutForBadData) {
    const std::string from_first = "BONO/Ine:DiasPagar=I; BONO/Ine:TopeDias=10; BONO/INE:DiasApartir=1; ";
    const std::string at_end = "BONO/Ine:DiasPagar=M; BONO/Ine:TopeDias=10; ";
    const std::string control = "Kvic:CtlProrroga=900; Kvic:PrcProrroga=50; BONO/PagAconCtlP=S; ";
    const auto of_zz = [](Ine ine) {
        ine.incapc = "ZZ";
        return ine;
    };
    const Inc capped{.incapc = "ZZ", .porcent = 50, .concepto = "ZZC"};
    const Inc unstorable{
        .incapc = "ZZ", .porcent = 1e300, .concepto = "ZZC", .porc_bonf = 50, .cpto_bonf = "BONO", .tp_bonf = "S"};
    const struct {
        const char* reason;
        std::string settings;
        Inc zz;
        std::vector<Ine> episodes;
        std::vector<std::string> rows;
        const char* line;
        const char* bonus_of = "";  ///< the episode that the end bonus names, where there is one
    } cases[] = {
        {"a cap that is no number",
         from_first + "ZZC/Ine:CptAdc=ADIC; ZZC/Ine:TopeDias=x",
         capped,
         {of_zz(ill(1, 8)), ill(9, 11)},
         {"INC 24 120000"},
         "registro 1: Ine:TopeDias 'x' no es un numero"},
        {"a value out of range, after its own terms",
         at_end,
         unstorable,
         {ill(1, 12), of_zz(ill(20, 22))},
         {"INC 96 480000", "BONO 0 48000"},
         "registro 2: VALOR fuera de rango",
         "1"},
        {"a window that it would lengthen to take in another's 31st",
         at_end + "ZZC/Inc:Paga31=E",
         unstorable,
         {ill(19, 31), of_zz(ill(31, 31))},
         {"INC 96 480000", "BONO 0 48000"},
         "registro 2: INE:F_INI a INE:F_FIN cruzan el registro 1",
         "1"},
        {"an extension whose chain was entered",
         at_end + control,
         unstorable,
         {of_zz(ill(-30, 0, "2")), ill(1, 3), of_zz(extension(5, 20, -30))},
         {"INC 24 120000"},
         "registro 3: VALOR fuera de rango"},
        {"an extension of a chain that a later one continues",
         at_end + control,
         unstorable,
         {ill(-30, 0, "2"), of_zz(extension(1, 10, -30)), extension(11, 20, -30)},
         {"INC 80 400000", "BONO 0 160000"},
         "registro 2: VALOR fuera de rango",
         "3"},
        {"the same, of a type that pays below nothing",
         at_end + control,
         {.incapc = "ZZ", .porcent = -50, .concepto = "ZZC"},
         {ill(-30, 0, "2"), of_zz(extension(1, 10, -30)), extension(11, 20, -30)},
         {"INC 80 400000", "BONO 0 160000"},
         "registro 2: INC:PORCENT es negativo",
         "3"},
    };
    for (const auto& one : cases) {
        configure(one.settings);
        record(on_salary, one.episodes);
        add(one.zz);
        trace.clear();
        EXPECT_THAT(amounts(pay()), ElementsAreArray(one.rows)) << one.reason;
        EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 " + std::string(one.line))) << one.reason;
        EXPECT_EQ(outcome, Outcome::done) << one.reason;
        if (*one.bonus_of != '\0') {
            EXPECT_EQ(novelties().back().n_prestamo, one.bonus_of) << one.reason;
        }
    }
}

/// The end bonus counts each day of incapacity once, and only the first 90 of them, whatever order the stretches of
/// the episodes come in.
TEST(IncapacityBonusDays, AreEachEnteredOnceUpToNinety) {
    const auto day = [](int offset) { return Date(2026, 3, 1) + offset; };
    const struct {
        const char* reason;
        std::vector<std::pair<int, int>> stretches;
        std::size_t entered;
        int last;  ///< the last day entered
    } cases[] = {
        {"one after another", {{0, 4}, {5, 7}}, 8, 7},
        {"an overlap once", {{0, 4}, {2, 8}}, 9, 8},
        {"before the days held", {{10, 12}, {0, 11}}, 13, 9},
        {"within the days held, nothing", {{0, 8}, {2, 3}}, 9, 8},
        {"a stretch that ends before it begins, nothing", {{0, 4}, {9, 6}}, 5, 4},
        {"no more than ninety", {{0, 99}}, 90, 89},
        {"nor after others", {{0, 4}, {10, 200}}, 90, 94},
        {"nor with an overlap", {{0, 84}, {80, 100}}, 90, 89},
    };
    for (const auto& [reason, stretches, entered, last] : cases) {
        DayVector inev;
        for (Whole cns = 1; const auto& [first, final] : stretches) {
            inev.llena_vecinev({day(first), day(final)}, {.cns = cns++}, Debug());
        }
        ASSERT_EQ(inev.days.size(), entered) << reason;
        EXPECT_EQ(std::prev(inev.days.end())->fecha, day(last)) << reason;
        std::vector<int> numbers;
        for (const DayVector::Day& held : inev.days) numbers.push_back(held.fecha.number());
        std::ranges::sort(numbers);
        EXPECT_EQ(std::ranges::adjacent_find(numbers), numbers.end()) << reason;
    }
}

}  // namespace
}  // namespace dezor::incapacity
