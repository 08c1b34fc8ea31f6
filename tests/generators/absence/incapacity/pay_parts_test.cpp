#include "incapacity_test.h"

namespace dezor::incapacity {
namespace {

using IncapacityParts = IncapacityTest;

const Inc two_first{.porcent = 50, .dias_prim = 2, .porc_prim = 100};
const Inc first_and_unpaid{.porcent = 50, .dias_prim = 2, .porc_prim = 100, .dias_npag = 3};
const Inc five_first{.porcent = 50, .dias_prim = 5, .porc_prim = 100};

TEST_F(IncapacityParts, TakeTheHoursInTurn) {
    const std::string second_cap = "PRIM/Ine:CtlOtroTope=S; PRIM/Ine:HrsOtroTope=16; PRIM/Ine:CptOtroTope=TOPE";
    const Inc three_at_half{.porcent = 50, .dias_prim = 3, .porc_prim = 50};
    const std::string capped = "INC/Ine:TopeDias=10; INC/Ine:CptAdc=ADIC";
    Ine unknown_kind = ill(1, 2);
    unknown_kind.tipo_i = "Z";
    check({
        {"all three", "", first_and_unpaid, {ill(1, 6)}, {"PRIM 16 160000", "NPAG 24 0", "INC 8 40000"}},
        {"too short for more", "", first_and_unpaid, {ill(1, 1)}, {"PRIM 8 80000"}},
        {"first days without salary",
         "",
         {.dias_prim = 1, .sal_prim = "N", .porc_prim = 100},
         {ill(1, 3)},
         {"PRIM 8 0"}},
        {"an earlier run paid one",
         "",
         first_and_unpaid,
         {ill(0, 5, "1")},
         {"PRIM 8 80000", "NPAG 24 0", "INC 8 40000"}},
        {"or all of them", "", first_and_unpaid, {ill(-4, 2, "1")}, {"INC 16 80000"}},
        {"a kind that does not exist", "", two_first, {unknown_kind}},
        {"a type that pays nothing", "", {}, {ill(1, 2)}},
        {"may leave its hours", "Inc:GrabVlrCero=S", {}, {ill(1, 2)}, {"INC 16 0"}},
        {"the factor divides percentages", "Inc:Factor=2.9", two_first, {ill(1, 3)}, {"PRIM 16 80000", "INC 8 20000"}},
        {"whole units", "", {.porcent = 33.3331}, {ill(1, 1)}, {"INC 8 26666"}},
        {"or cents", "Inc:RedondeaVlr=t", {.porcent = 33.3331}, {ill(1, 1)}, {"INC 8 26666.48"}},
        {"beyond a second cap", second_cap, three_at_half, {ill(1, 3)}, {"TOPE 8 40000", "PRIM 24 240000"}},
        {"within it", second_cap, three_at_half, {ill(1, 2)}, {"PRIM 16 160000"}},
        {"within it, in an extension",
         second_cap,
         three_at_half,
         {ill(0, 0, "2"), extension(1, 1, 0)},
         {"TOPE 16 80000", "PRIM 8 80000"}},
        {"days past the cap", capped, {.porcent = 50}, {ill(1, 15)}, {"INC 80 400000", "ADIC 40 200000"}},
        {"stay without a concept for them", "INC/Ine:TopeDias=10", {.porcent = 50}, {ill(1, 15)}, {"INC 120 600000"}},
    });
}

/// The days past the type's cap are valued by the type's own salary kind, even after a bonus whose concept states
/// another. LOW's worked variable makes 5,000 an hour, against a basic 10,000.
TEST_F(IncapacityParts, ValueDaysPastTheCapOnTheTypesOwnSalaryKindEvenAfterABonus) {
    hire({.empleado = "LOW", .var_tra_03 = 1'200'000});
    const Inc bonused{.porcent = 100, .sal_inc = "P", .n_var_trab = 3, .porc_bonf = 10, .tp_bonf = "S"};
    check({{"the type asks for no less than the basic, the bonus concept for nothing",
            "INC/Ine:TopeDias=1; INC/Ine:CptAdc=ADIC; INC/Ine:TipSal=C",
            bonused,
            {ill(10, 11)},
            {"INC 8 40000", "BONO 0 4000", "ADIC 8 80000", "BONO 0 4000"},
            "LOW"}});
}

TEST_F(IncapacityParts, OfAnExtensionOweOnlyTheOpeningDaysThatTheChainHasLeft) {
    const std::vector chain{ill(-2, -1, "2"), extension(0, 0, -2, "2"), extension(1, 4, -2)};
    const std::vector straddling{ill(-1, 2, "2"), extension(3, 8, -1)};
    check({
        {"none", "", two_first, {ill(-1, 0, "2"), extension(1, 2, -1)}, {"INC 16 80000"}},
        {"one", "", two_first, {ill(0, 0, "2"), extension(1, 2, 0)}, {"PRIM 8 80000", "INC 8 40000"}},
        {"another extension takes a day", "", five_first, chain, {"PRIM 16 160000", "INC 16 80000"}},
        {"unless they are ignored", "Inc:IneProrroga=N", five_first, chain, {"PRIM 24 240000", "INC 8 40000"}},
        {"days before the window count", "", five_first, straddling, {"PRIM 24 240000", "INC 24 120000"}},
        {"or all", "Ine:RevPrimDia=S", five_first, straddling, {"PRIM 8 80000", "INC 40 200000"}},
        {"its own earlier days too",
         "",
         five_first,
         {ill(-2, -1, "2"), extension(0, 4, -2, "1")},
         {"PRIM 16 160000", "INC 16 80000"}},
        {"with nothing to extend", "", two_first, {extension(1, 2, -9)}, {"INC 16 80000"}},
        {"an extended episode whose last day was typed before its first covers none, rather than owing more",
         "",
         two_first,
         {ill(-1, -31, "2"), extension(1, 5, -1)},
         {"PRIM 16 160000", "INC 24 120000"}},
    });
}

/// Three first days at half of 10,000 an hour past a second cap of 16 hours: the 8 hours beyond it make 40,000 on
/// their own concept, and the first days at the full salary 240,000. Both are first days: the report shows 280,000.
TEST_F(IncapacityParts, ReportTheRowPastTheSecondCapWithTheFirstDays) {
    configure("PRIM/Ine:CtlOtroTope=S; PRIM/Ine:HrsOtroTope=16; PRIM/Ine:CptOtroTope=TOPE");
    record({.porcent = 50, .dias_prim = 3, .porc_prim = 50}, {ill(1, 3)});

    EXPECT_THAT(amounts(pay()), ElementsAre("TOPE 8 40000", "PRIM 24 240000"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(std::pair(lines[0].amounts.v_cpto_p, lines[0].amounts.valor_t()),
              std::pair(Whole{280'000}, Whole{280'000}));
}

/// An extension whose dates cannot be read is left out of its chain as well as unpaid: the chain of five first days
/// then holds only the episode, so the last extension owes three of them, not two as with its sibling counted.
TEST_F(IncapacityParts, OfAnExtensionLeftOutForItsDatesDoNotCountInTheChain) {
    record(five_first, {ill(-2, -1, "2"), extension(0, 0, -2, "2"), extension(1, 4, -2)});
    spoil(Ine::table(), "FINIR", {"1899-12-31", "no es una fecha"}, Sql(" WHERE CNSINE = 2"));

    EXPECT_THAT(amounts(pay()), ElementsAre("PRIM 24 240000", "INC 8 40000"));
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro 2: INE:FINIR no es una fecha\n"));
}

TEST_F(IncapacityParts, AreRaisedToTheMinimum) {
    const std::string floor = "Inc:AjusteMin=S; Inc:CtrolMinimo=VSY; ";
    const Inc low{.porcent = 25};
    const Inc low_first{.dias_prim = 1, .porc_prim = 25};
    const Inc unpaid{.dias_npag = 1};
    check({
        {"the legal one", floor, low, {ill(1, 1)}, {"INC 8 40000"}},
        {"only for a capital S", "Inc:AjusteMin=s; Inc:CtrolMinimo=VSY", low, {ill(1, 1)}, {"INC 8 20000"}},
        {"and with a source", "Inc:AjusteMin=S", low, {ill(1, 1)}, {"INC 8 20000"}},
        {"a stated one, rounded",
         floor + "Inc:CtrolMinimo=VAR; Inc:VarCtrolMinimo=1250000",
         low,
         {ill(1, 1)},
         {"INC 8 41667"}},
        {"the type's", floor + "Inc:CtrolMinimo=CVR; INC/Inc:Sal_min_legal=1500000", low, {ill(1, 1)}, {"INC 8 50000"}},
        {"or else the legal one", floor + "Inc:CtrolMinimo=CVR", low, {ill(1, 1)}, {"INC 8 40000"}},
        {"a concept declines it", floor + "INC/Inc:CtlMin=N", low, {ill(1, 1)}, {"INC 8 20000"}},
        {"half a day gets a day's", floor + "Inc:ApliJornada=X", low, {ill(1, 1)}, {"INC 4 40000"}, "HALF"},
        {"or its own", floor + "Inc:ApliJornada=X; INC/Inc:CtlMin=X", low, {ill(1, 1)}, {"INC 4 20000"}, "HALF"},
        {"unpaid days too", floor, unpaid, {ill(1, 1)}, {"NPAG 8 40000"}},
        {"unless they have no value", floor + "Inc:ValorizaNpag=N", unpaid, {ill(1, 1)}, {"NPAG 8 0"}},
        {"or zeros are kept", floor + "Inc:GrabVlrCero=S", unpaid, {ill(1, 1)}, {"NPAG 8 0"}},
        {"first days have their own, unrounded",
         "Inc:CtrolMinimo=VAR; Inc:VarCtrolMinimo=1250000; PRIM/Inc:CtlMinPrimDias=S",
         low_first,
         {ill(1, 1)},
         {"PRIM 8 41666.67"}},
    });
}

/// A concept's letters typed in small letters by another program: "n" and "x" left the floor on a concept that
/// declined it (40,000 for 20,000); "s" left the first days and the 31st without their floors (20,000 for 41,666.67
/// and 40,000) and paid the bonus to part time (a row of 8,000 too many); "c" valued the days past the cap below the
/// basic salary (40,000 for 80,000).
TEST_F(IncapacityParts, ReadTheConceptsLettersInSmallLettersAsTheirCapitals) {
    hire({.empleado = "LOW", .var_tra_03 = 1'200'000});
    const std::string floor = "Inc:AjusteMin=S; Inc:CtrolMinimo=VSY; ";
    const std::string day_31 = "1000/Inc:CptPaga31=D31; INC/Inc:Paga31=R; Inc:CtrolMinimo=VSY; ";
    const Inc low{.porcent = 25};
    const Inc bonused{.porcent = 50, .porc_bonf = 20, .tp_bonf = "S"};
    check({
        {"a concept declines the floor", floor + "INC/Inc:CtlMin=n", low, {ill(1, 1)}, {"INC 8 20000"}},
        {"or its scaling", floor + "Inc:ApliJornada=X; INC/Inc:CtlMin=x", low, {ill(1, 1)}, {"INC 4 20000"}, "HALF"},
        {"first days have their own",
         "Inc:CtrolMinimo=VAR; Inc:VarCtrolMinimo=1250000; PRIM/Inc:CtlMinPrimDias=s",
         {.dias_prim = 1, .porc_prim = 25},
         {ill(1, 1)},
         {"PRIM 8 41666.67"}},
        {"and so has a 31st", day_31 + "D31/Inc:CtlMin31=s", low, {ill(30, 35)}, {"INC 8 20000", "D31 8 40000"}},
        {"no bonus for part time", "BONO/INC:CTROL_PAR=s", bonused, {ill(1, 1)}, {"INC 4 20000"}, "HALF"},
        {"days past the cap at no less than the basic",
         "INC/Ine:TopeDias=1; INC/Ine:CptAdc=ADIC; INC/Ine:TipSal=c",
         {.porcent = 100, .sal_inc = "P", .n_var_trab = 3},
         {ill(10, 11)},
         {"INC 8 40000", "ADIC 8 80000"},
         "LOW"},
    });
}

/// Asked in small letters to count whole the episode that an extension continues, the run counted only its days
/// before the period, and the extension owed its chain's first days again (240,000 as first days for 80,000).
TEST_F(IncapacityParts, OfAnExtensionCountWholeTheEpisodeItContinuesWhereTheRunAsksSoInSmallLetters) {
    const std::vector straddling{ill(-1, 2, "2"), extension(3, 8, -1)};
    check({{"s", "Ine:RevPrimDia=s", five_first, straddling, {"PRIM 8 80000", "INC 40 200000"}}});
}

}  // namespace
}  // namespace dezor::incapacity
