/*
 * Checks how much an incapacity adjustment adds to reach the basic salary, or another target such
 * as an average or the row's whole value. The tests hand tables of cases to the fixture's check: a
 * name, settings, a type, the episodes and the rows expected, written as concept, hours and value,
 * with another employee where one is named. Case names read on from the one before, so their order
 * carries meaning. Tables, accumulated pay and employees that a case relies on are added before
 * check runs.
 */
#include "incapacity_test.h"
#include "platform/dictionary/history.h"
#include "platform/dictionary/ranges.h"

namespace dezor::incapacity {
namespace {

using IncapacityAdjustment = IncapacityTest;

// A full day is worth 80,000 for 8 hours, so 60 % pays 48,000 and leaves 32,000 to adjust.
// Expected values below follow from these figures.
const Inc adjusted{.porcent = 60, .ajuste_b = "S"};
// The first two days pay 75 %, or 60,000 each, so a run of one or two days has no row at 60 %.
const Inc with_first_days{.porcent = 60, .dias_prim = 2, .porc_prim = 75, .ajuste_b = "S"};

TEST_F(IncapacityAdjustment, MakesARowUpToTheBasicSalary) {
    // Ten earlier days and a one-day extension; the extension's third argument is the day the
    // first illness began, which links the two.
    const std::vector chain{ill(-9, 0, "2"), extension(1, 1, -9)};
    const Inc with_bonus{.porcent = 60, .ajuste_b = "S", .porc_bonf = 10, .tp_bonf = "S"};
    Inc bonus_counts = with_bonus;
    // With "R" the bonus counts towards the basic salary: 80,000 - 48,000 - 8,000 leaves 24,000.
    // Without it the adjustment stays at 32,000, as if no bonus were paid.
    bonus_counts.tp_ajuste = "R";
    check({
        {"without hours", "", adjusted, {ill(1, 1)}, {"INC 8 48000", "AJUS 0 32000"}},
        {"or with them", "AJUS/GrbHrsAju=S", adjusted, {ill(1, 1)}, {"INC 8 48000", "AJUS 8 32000"}},
        {"nothing is missing", "", {.porcent = 100, .ajuste_b = "S"}, {ill(1, 1)}, {"INC 8 80000"}},
        {"the concept declines", "AJUS/PagarAjus=NO", adjusted, {ill(1, 1)}, {"INC 8 48000"}},
        {"after a bonus", "", with_bonus, {ill(1, 1)}, {"INC 8 48000", "BONO 0 8000", "AJUS 0 32000"}},
        {"which may count", "", bonus_counts, {ill(1, 1)}, {"INC 8 48000", "BONO 0 8000", "AJUS 0 24000"}},
        {"not first days", "", with_first_days, {ill(1, 1)}, {"PRIM 8 60000"}},
        {"unless always", "Inc:AjusteSiem=S", with_first_days, {ill(1, 1)}, {"PRIM 8 60000", "AJUS 0 20000"}},
        {"not a controlled chain", "Kvic:CtlProrroga=90", adjusted, chain, {"INC 8 48000"}},
        {"unless asked", "Kvic:CtlProrroga=90; AJUS/PagAconCtlP=C", adjusted, chain, {"INC 8 48000", "AJUS 0 32000"}},
        {"or the type insists",
         "Kvic:CtlProrroga=90",
         {.porcent = 60, .ajuste_b = "S", .paga_ajuste = 1},
         chain,
         {"INC 8 48000", "AJUS 0 32000"}},
    });
}

/// A type's letters typed in small letters by another program: "r" left the bonus out of what the adjustment made up
/// to the basic salary, which paid 32,000 for 24,000; "s" adjusted by the table over this run's days alone, and gave
/// again the adjustment days that earlier runs or the chain's earlier episodes had been given: 160,000 for 96,000 and
/// for 144,000.
TEST_F(IncapacityAdjustment, ReadsTheTypesLettersInSmallLettersAsTheirCapitals) {
    // Ten, thirteen and fifteen days all fall in the second band, which gives 5 days of
    // adjustment; three or five earlier days fall in the first, which gives 2.
    add(Tim{0, "T", 1, 5, 200}, Tim{0, "T", 6, 20, 500});
    Inc bonus_counts{.porcent = 60, .ajuste_b = "s", .porc_bonf = 10, .tp_bonf = "S"};
    bonus_counts.tp_ajuste = "r";
    const Inc small{.porcent = 60, .ajuste_b = "s"};
    const std::string by_table = "AJUS/PagAjuDia=S; AJUS/TipAjuDia=T; AJUS/TabAju=T";
    // In the second case 5 days less the 2 already given leaves 3, or 96,000. In the chain those 3
    // are scaled by its 15 days over the run's 10, giving 144,000.
    check({
        {"the bonus counts", "", bonus_counts, {ill(1, 1)}, {"INC 8 48000", "BONO 0 8000", "AJUS 0 24000"}},
        {"less the table's days of earlier runs",
         by_table,
         small,
         {ill(-2, 10, "1")},
         {"INC 80 480000", "AJUS 0 96000"}},
        {"or of the chain",
         by_table,
         small,
         {ill(-4, 0, "2"), extension(1, 10, -4)},
         {"INC 80 480000", "AJUS 0 144000"}},
    });
}

/// A day lacks 32,000.
TEST_F(IncapacityAdjustment, ByDaysFollowsItsCount) {
    // The accumulated 3,600,000 over 30 days averages 120,000 a day, so the average case lacks
    // 72,000 a day, or 720,000 for ten. The Cad row ties concept 1000 to the group PAY that the
    // case names.
    add(Tim{0, "T", 1, 5, 200}, Tim{0, "T", 6, 20, 500}, Cad{"PAY", "1000"},
        Acu{0, "E1", "MS", "01", "1000", march(0), 0, 3'600'000});
    // The hire date puts the service at 179 days by one calendar and 180 by the other, so that the
    // two AN cases for this employee fall on either side of the threshold. Moving it would lose
    // that.
    hire({.empleado = "NEW", .f_antiguedad = Date(2025, 10, 2)});
    const std::string by = "AJUS/PagAjuDia=S; AJUS/TipAjuDia=";
    const std::string control = "; Kvic:CtlProrroga=90; Kvic:PrcProrroga=50; AJUS/PagAconCtlP=S";
    // The ten-day run is itself longer than the upper limit of 4 and is still paid for the 7 days
    // above 3, so the upper limit is not held against the run's own length. The chain, with 5 days
    // before the run, gets nothing.
    const std::string above = by + "E; AJUS/Inc:TopeDiasAjusInf=3; AJUS/Inc:TopeDiasAjusSup=4";
    const std::vector ten{ill(1, 10)};
    // Five earlier days and ten in this run make 15, which is why ceilings of 15 and 14 under mode
    // P give opposite results.
    const std::vector chain{ill(-4, 0, "2"), extension(1, 10, -4)};
    const std::string ten_days = "INC 80 480000";
    const std::string first = "PRIM 16 120000";
    const std::string eight_days = "INC 64 384000";
    check({
        {"any: all", by + "Z", adjusted, ten, {ten_days, "AJUS 0 320000"}},
        {"T: the table's", by + "T; AJUS/TabAju=T", adjusted, ten, {ten_days, "AJUS 0 160000"}},
        {"less those of earlier runs",
         by + "T; AJUS/TabAju=T",
         adjusted,
         {ill(-2, 10, "1")},
         {ten_days, "AJUS 0 96000"}},
        {"or of the chain, spread over it all", by + "T; AJUS/TabAju=T", adjusted, chain, {ten_days, "AJUS 0 144000"}},
        {"no table", by + "T", adjusted, ten, {ten_days}},
        {"P: under the ceiling",
         by + "P; AJUS/Inc:TopeDiasAjus=15" + control,
         adjusted,
         chain,
         {ten_days, "AJUS 0 320000"}},
        {"over it, though not the next illness",
         by + "P; AJUS/Inc:TopeDiasAjus=14" + control,
         adjusted,
         {chain[0], chain[1], ill(20, 20)},
         {ten_days, "INC 8 48000", "AJUS 0 32000"}},
        {"E: above the lower limit", above, adjusted, ten, {ten_days, "AJUS 0 224000"}},
        {"a chain past the upper one", above, adjusted, chain, {ten_days}},
        {"C: less the first", by + "C; AJUS/Inc:MenosAjus=4", adjusted, ten, {ten_days, "AJUS 0 192000"}},
        {"not of an extension", by + "C; AJUS/Inc:MenosAjus=4", adjusted, chain, {ten_days, "AJUS 0 320000"}},
        {"A: the remaining days", by + "A", with_first_days, ten, {first, eight_days, "AJUS 0 256000"}},
        {"I: against the run's average", by + "I", with_first_days, ten, {first, eight_days, "AJUS 0 332800"}},
        {"DT: the whole run", by + "DT", with_first_days, ten, {first, eight_days, "AJUS 0 320000"}},
        {"no hours to spread over", by + "Z; Inc:AjusteSiem=S", with_first_days, {ill(1, 2)}, {first}},
        {"no hours to spread over, but none needed for the whole basic value",
         by + "Z; Inc:AjusteSiem=S; AJUS/Ajus_Com=S",
         with_first_days,
         {ill(1, 2)},
         {first, "AJUS 0 160000"}},
        {"nor against the row's whole value",
         by + "Z; Inc:AjusteSiem=S; AJUS/SalAjus=I",
         with_first_days,
         {ill(1, 2)},
         {first, "AJUS 0 40000"}},
        {"AN: 179 days of service", by + "AN", adjusted, ten, {ten_days}, "NEW"},
        {"are 180 calendar days", by + "AN; INc:Calendario=J", adjusted, ten, {ten_days, "AJUS 0 320000"}, "NEW"},
        {"a run over the ceiling", by + "AN; AJUS/Inc:DiasTope=9", adjusted, ten, {ten_days}},
        {"a chain that nears it",
         by + "AN; AJUS/Inc:DiasTope=20" + control,
         adjusted,
         chain,
         {ten_days, "AJUS 0 192000"}},
        {"the whole basic value", by + "A; AJUS/Ajus_Com=S", adjusted, ten, {ten_days, "AJUS 0 800000"}},
        {"up to an average",
         by + "A; AJUS/SalAjus=P; AJUS/INE:Agrup_Cpt_AC=PAY; AJUS/INE:Dias_Acu=30",
         adjusted,
         ten,
         {ten_days, "AJUS 0 720000"}},
        {"the row's whole value is more", by + "C; AJUS/Inc:MenosAjus=5; AJUS/SalAjus=I", adjusted, ten, {ten_days}},
    });
}

}  // namespace
}  // namespace dezor::incapacity
