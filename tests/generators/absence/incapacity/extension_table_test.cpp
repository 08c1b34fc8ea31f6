#include "incapacity_test.h"
#include "platform/dictionary/ranges.h"

namespace dezor::incapacity {
namespace {

class IncapacityChains : public IncapacityTest {
protected:
    /// A closed episode and an extension of ten days that ends on the chain's day `last`.
    static std::vector<Ine> ending_on(int last) { return {ill(11 - last, 0, "2"), extension(1, 10, 11 - last)}; }

    IncapacityChains() {
        add(Tim{0, "LONG", 1, 90, 60, 0, 10}, Tim{0, "LONG", 91, 180, 50, 0, 0, "HALF"},
            Tim{0, "LONG", 181, 360, 0, 0, 0, "NONE"}, Tim{0, "LONG", 361, 540, 100, 0, 0, "", "M"});
    }

    const std::string control = "Kvic:CtlProrroga=90; Kvic:PrcProrroga=50; ";
    const std::string by_range = control + "INC/INE:PagaProLmt=C; ";
    const Inc simple{.porcent = 80};
    const Inc tabled{.porcent = 80, .ctlprorroga = 1, .tim_prorroga = "LONG"};
    /// Tabled, with an adjustment and a bonus of the range's percentage.
    const Inc with_extras{.porcent = 80,
                          .ajuste_b = "S",
                          .porc_bonf = 99,
                          .tp_bonf = "S",
                          .ctlprorroga = 1,
                          .tim_prorroga = "LONG",
                          .paga_bonf = 1};
};

TEST_F(IncapacityChains, PastTheControlDaysArePaidLess) {
    check({
        {"not up to them", control, simple, ending_on(90), {"INC 80 640000"}},
        {"one day more", control, simple, ending_on(91), {"INC 80 320000"}},
        {"the type's own cut", control + "INC/Kvic:PrcProrroga=25", simple, ending_on(91), {"INC 80 160000"}},
        {"no cut stated", "Kvic:CtlProrroga=90", tabled, ending_on(95), {"INC 80 640000"}},
        {"days after the window wait", control, simple, {ill(-59, 20, "2"), extension(21, 60, -59)}, {"INC 80 640000"}},
        {"closed extensions count",
         control,
         simple,
         {ill(-80, -21, "2"), extension(-20, 0, -80, "2"), extension(1, 10, -80)},
         {"INC 80 320000"}},
        {"no first episode", control, simple, {extension(-99, 0, -120, "2"), extension(1, 10, -99)}, {"INC 80 640000"}},
        {"one that ends before it begins, its last day typed a year early, holds none, rather than taking 344 off",
         control,
         simple,
         {ill(-110, -21, "2"), extension(-20, -365, -110, "2"), extension(1, 10, -110)},
         {"INC 80 320000"}},
        {"one typed twice, its copy left out, counts its days once",
         control,
         simple,
         {ill(-80, -21, "2"), extension(-20, 0, -80, "2"), extension(1, 5, -80), extension(1, 5, -80)},
         {"INC 40 320000"}},
        {"nor does a copy count for the extension after it",
         control,
         simple,
         {ill(-80, -21, "2"), extension(-20, -5, -80, "2"), extension(-4, 0, -80, "2"), extension(-4, 0, -80),
          extension(1, 5, -80)},
         {"INC 40 320000"}},
    });
}

TEST_F(IncapacityChains, ArePaidRangeByRange) {
    const std::string substitute = "NONE/Ine:CptInc180=SUBS; NONE/Ine:PorcInc180=30; ";
    check({
        {"latest first; a range without a concept of its own is written on the part's concept",
         by_range,
         tabled,
         ending_on(95),
         {"HALF 40 200000", "INC 40 240000"}},
        {"or all at the last", control + "INC/INE:PagaProLmt=S", tabled, ending_on(95), {"HALF 80 400000"}},
        {"a range's first day stops it", control, tabled, ending_on(91), {"INC 80 640000"}},
        {"beyond the table", by_range, tabled, ending_on(600), {"INC 80 640000"}},
        {"only a range marked M pays on the minimum",
         by_range + substitute + "Inc:CtrolMinimo=VSY",
         tabled,
         ending_on(362),
         {"INC 16 80000", "NONE 64 0", "SUBS 64 192000"}},
        {"a floor, but not under nothing",
         by_range + "Inc:AjusteMin=S; Inc:CtrolMinimo=VAR; Inc:VarCtrolMinimo=1440000",
         tabled,
         ending_on(185),
         {"NONE 40 0", "HALF 40 240000"}},
        {"the extension percent is the episode's for every part: additional days stay in a range of nothing",
         by_range + "ADIC/INE:PagaProLmt=C; INC/Ine:TopeDias=8; INC/Ine:CptAdc=ADIC",
         tabled,
         ending_on(200),
         {"NONE 64 0", "NONE 16 0"}},
        {"no adjustment where the insurer stops, and the substitute on the range's hours after its bonus",
         by_range + substitute + "AJUS/PagAconCtlP=C",
         with_extras,
         ending_on(200),
         {"NONE 80 0", "BONO 0 0", "SUBS 80 240000"}},
        {"each range with its extras, the adjustment on the range's hours after its bonus",
         by_range + "AJUS/PagAconCtlP=S",
         with_extras,
         ending_on(95),
         {"HALF 40 200000", "BONO 0 0", "AJUS 0 200000", "INC 40 240000", "BONO 0 40000", "AJUS 0 160000"}},
    });
    EXPECT_THAT(traced(), HasSubstr(" Porcentaje de Bonificacin en zero INC:PORC_BONF 0 "));
    EXPECT_THAT(each(novelties(), &Nvn::tasa), ElementsAre(0.5, 0.5, 0.5, 0.6, 0.6, 0.6));

    check({{"a 31st after a range table takes the range's fraction as the fraction it is",
            by_range + "INC/Inc:Paga31=R; 1000/Inc:CptPaga31=D31",
            tabled,
            {ill(-70, 29, "2"), extension(30, 35, -70)},
            {"HALF 8 40000", "D31 8 40000"}}});
}

/// The report and the stored episode add up the rows of every range, not only those of the last one.
/// A range marked "m" by another program paid its days on the employee's salary rather than the minimum (160,000 for
/// the 80,000 of the minimum), without a word.
TEST_F(IncapacityChains, PayOnTheMinimumARangeMarkedInSmallLetters) {
    add(Tim{0, "LOWM", 1, 90, 60, 0, 10}, Tim{0, "LOWM", 91, 180, 50, 0, 0, "HALF"},
        Tim{0, "LOWM", 181, 360, 0, 0, 0, "NONE"}, Tim{0, "LOWM", 361, 540, 100, 0, 0, "", "m"});
    check({{"m",
            by_range + "NONE/Ine:CptInc180=SUBS; NONE/Ine:PorcInc180=30; Inc:CtrolMinimo=VSY",
            {.porcent = 80, .ctlprorroga = 1, .tim_prorroga = "LOWM"},
            ending_on(362),
            {"INC 16 80000", "NONE 64 0", "SUBS 64 192000"}}});
}

TEST_F(IncapacityChains, ReportTheSumOfTheirRanges) {
    check({{"days 91 to 95 at 50 %, 86 to 90 at 60 %",
            by_range + "AJUS/PagAconCtlP=S",
            with_extras,
            ending_on(95),
            {"HALF 40 200000", "BONO 0 0", "AJUS 0 200000", "INC 40 240000", "BONO 0 40000", "AJUS 0 160000"}}});
    const Ine stored = db.find<Ine>(2).value();
    EXPECT_EQ(std::tuple(stored.vlr_inc, stored.vlr_rec, stored.vlr_aju), std::tuple(440'000, 40'000, 360'000));
    ASSERT_EQ(lines.size(), 1);
    const ReportAmounts& reported = lines[0].amounts;
    EXPECT_EQ(std::tuple(reported.v_cpto_i, reported.v_cpto_r, reported.v_cpto_a, reported.valor_t()),
              std::tuple(440'000, 40'000, 360'000, 840'000));
}

/// Each range and each part of a long chain is paid on its own terms: nothing that one range or part set is carried
/// into the next. MINF pays the chain's days 1 to 92 at 100 % on the minimum, later ones at 50 %; FLOOR its days 1 to
/// 92 at nothing, later ones at 40 % with a bonus of 50 %.
TEST_F(IncapacityChains, CarryNoTermsFromOneRangeOrPartToTheNext) {
    add(Tim{0, "MINF", 1, 92, 100, 0, 0, "", "M"}, Tim{0, "MINF", 93, 999, 50}, Tim{0, "FLOOR", 1, 92, 0},
        Tim{0, "FLOOR", 93, 999, 40, 0, 50});
    const std::string capped = "INC/Ine:TopeDias=8; INC/Ine:CptAdc=ADIC; ADIC/INE:PagaProLmt=C; ";
    const Inc minf{.porcent = 80, .ctlprorroga = 1, .tim_prorroga = "MINF"};
    const Inc floored{
        .porcent = 80, .porc_bonf = 1, .tp_bonf = "A", .ctlprorroga = 1, .tim_prorroga = "FLOOR", .paga_bonf = 1};
    check({
        {"the additional concept values its hours at the part's own salary and percent",
         by_range + capped + "Inc:CtrolMinimo=VSY",
         minf,
         ending_on(95),
         {"INC 24 120000", "INC 40 200000", "ADIC 16 80000"}},
        {"a range row that is not floored has no floor for its bonus",
         by_range + "Inc:AjusteMin=S; Inc:CtrolMinimo=VSY",
         floored,
         ending_on(95),
         {"INC 24 120000", "BONO 0 120000", "INC 56 0", "BONO 0 0"}},
    });

    const Inc first_days{.porcent = 80, .dias_prim = 100, .porc_prim = 100, .ctlprorroga = 1, .tim_prorroga = "LONG"};
    check({{"first days paid by the table report what the table paid",
            by_range,
            first_days,
            ending_on(95),
            {"HALF 40 200000", "PRIM 40 240000"}}});
    EXPECT_EQ(db.find<Ine>(2).value().vlr_prim, 440'000);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].amounts.v_cpto_p, 440'000);
}

/// The days that a chain has run are counted for its own extensions only: a later illness of the employee starts
/// again from none, so a ceiling on them does not deny it its adjustment.
TEST_F(IncapacityChains, LendNoCountOfDaysToTheEmployeesNextIllness) {
    const std::string ceiling =
        control + "AJUS/PagAjuDia=S; AJUS/TipAjuDia=P; AJUS/Inc:TopeDiasAjus=30; AJUS/PagAconCtlP=S";
    std::vector<Ine> episodes = ending_on(95);
    episodes.push_back(ill(20, 24));
    check({{"95 days of chain, then 5 days of a new illness",
            ceiling,
            {.porcent = 80, .ajuste_b = "S"},
            episodes,
            {"INC 80 320000", "INC 40 320000", "AJUS 0 80000"}}});
}

/// A range that the table pays has been adjusted with its row, so an adjustment asked for always is not made again.
TEST_F(IncapacityChains, AdjustTheRangesOfATableOnlyOnce) {
    const Inc first_days_by_table{
        .porcent = 80, .dias_prim = 100, .porc_prim = 100, .ajuste_b = "S", .ctlprorroga = 1, .tim_prorroga = "LONG"};
    check({{"the first days of a long chain, in two ranges",
            by_range + "Inc:AjusteSiem=S; AJUS/PagAconCtlP=S; AJUS/GrbHrsAju=S",
            first_days_by_table,
            ending_on(95),
            {"HALF 40 200000", "AJUS 40 200000", "PRIM 40 240000", "AJUS 40 160000"}}});
}

/// Two closed episodes whose first day is no date are left out with their line, and the chain is still found: sorted
/// where their text or, on PostgreSQL, an empty date falls, they hid its first episode from the extension, whose days
/// 91 to 95 were paid in full.
TEST_F(IncapacityChains, AreFoundWhereverAnEpisodeWithoutADateSorts) {
    for (const BadDate& bad : bad_dates()) {
        const std::string reason = bad.stored.value_or("NULL");
        std::vector<Ine> episodes = ending_on(95);
        episodes.insert(episodes.end(), {ill(-30, -30, "2"), ill(-20, -20, "2")});
        configure(by_range);
        record(tabled, episodes);
        spoil(Ine::table(), "F_INI", bad, Sql(" WHERE CNSINE > 2"));

        EXPECT_THAT(amounts(pay()), ElementsAre("HALF 40 200000", "INC 40 240000")) << reason;
        for (const char* row : {"3", "4"}) {
            EXPECT_THAT(traced(), HasSubstr(fmt::format("NO PROCESADO - Empleado E1 registro {}: INE:F_INI {}\n", row,
                                                        bad.reason)))
                << reason;
        }
        trace.clear();
    }
}

/// A range whose percent is below nothing, typed for 50 %, wrote the extension's days 91 to 95 as a deduction of
/// 200,000: the extension is left out with its line, and the employee's next illness is still paid.
TEST_F(IncapacityChains, LeaveOutAnExtensionWhoseRangeHasAPercentBelowNothing) {
    add(Tim{0, "NEG", 1, 90, 60}, Tim{0, "NEG", 91, 180, -50});
    std::vector<Ine> episodes = ending_on(95);
    episodes.push_back(ill(20, 20));
    configure(by_range);
    record({.porcent = 80, .ctlprorroga = 1, .tim_prorroga = "NEG"}, episodes);
    EXPECT_THAT(amounts(pay()), ElementsAre("INC 8 64000"));
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro 2: TIM:VAR_IMP_01 es negativo\n"));
    EXPECT_EQ(outcome, Outcome::done);
}

/// An extension left out for bad data paid none of the chain's first days, so a later extension of the chain does not
/// count it as one that did. The first episode, of two days, leaves one of its three first days to the chain; the
/// extension of type ZZ, whose value cannot be stored, is left out, and the next one pays that day.
TEST_F(IncapacityChains, CountNoExtensionLeftOutForBadData) {
    Ine unstorable = extension(1, 2, -1);
    unstorable.incapc = "ZZ";
    configure("");
    record({.porcent = 50, .dias_prim = 3, .porc_prim = 100}, {ill(-1, 0, "2"), unstorable, extension(3, 10, -1)});
    add(Inc{.incapc = "ZZ", .porcent = 1e300, .concepto = "ZZC"});
    EXPECT_THAT(amounts(pay()), ElementsAre("PRIM 8 80000", "INC 56 280000"));
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro 2: VALOR fuera de rango"));
}

}  // namespace
}  // namespace dezor::incapacity
