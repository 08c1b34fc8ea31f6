/*
 * Checks how many hours an incapacity pays in a payroll period and on which rows they land. Each
 * case gives settings, a type, episodes and the expected rows as concept, hours and value; a case
 * with no rows listed expects no payment. Days count from 1 March, so 0 and below fall in
 * February, and the period is days 1 to 30 unless a test moves it, which it must do before the
 * payroll runs.
 */
#include "incapacity_test.h"
#include "platform/dictionary/absences.h"

namespace dezor::incapacity {
namespace {

using IncapacityHours = IncapacityTest;

// At 10,000 an hour each paid hour is worth 5,000, so a row's value confirms its hours.
const Inc half_pay{.porcent = 50};

TEST_F(IncapacityHours, AreThoseOfTheWindowThatNoRunHasPaid) {
    // Days -9 to 10 make 160 hours; with 144 already paid, a balance of 16 is left.
    Ine nearly_paid = ill(-9, 10);
    nearly_paid.acum_pag = 144;
    // Days -9 to 30 are 320 hours, which mode S cuts to 240. HALF works 4 hours a day, so four
    // days make 16. The real days -2 to 0 precede the window and give 24 hours without value.
    check({
        {"a late certificate is paid from its first day", "", half_pay, {ill(-9, 10)}, {"INC 160 800000"}},
        {"one under way, from the window", "", half_pay, {ill(-9, 10, "1")}, {"INC 80 400000"}},
        {"or from its own start inside it", "", half_pay, {ill(6, 10, "1")}, {"INC 40 200000"}},
        {"the window cuts the end", "", half_pay, {ill(29, 40)}, {"INC 16 80000"}},
        {"over, closed or yet to come", "", half_pay, {ill(-9, 0, "1"), ill(1, 5, "2"), ill(31, 33)}},
        {"a late one may stop at its balance", "Inc:IneAcumPag=s", half_pay, {nearly_paid}, {"INC 16 80000"}},
        {"and at a full period", "Inc:IneAcumPag=S", half_pay, {ill(-9, 40)}, {"INC 240 1200000"}},
        {"part time halves the hours", "", half_pay, {ill(1, 4)}, {"INC 16 80000"}, "HALF"},
        {"unless whole days are asked for", "Inc:ApliJornada=D", half_pay, {ill(1, 4)}, {"INC 32 160000"}, "HALF"},
        {"which one under way ignores", "Inc:ApliJornada=D", half_pay, {ill(0, 4, "1")}, {"INC 16 80000"}, "HALF"},
        {"flexible parental leave", "", {.porcent = 50, .parental_flex = "1"}, {ill(1, 4)}, {"INC 16 80000"}},
        {"real days before the window",
         "INC/Ine:cptIncAtra=LATE",
         half_pay,
         {really(-2, 1, ill(1, 4))},
         {"LATE 24 0", "INC 32 160000"}},
        {"no real dates, no such days", "INC/Ine:cptIncAtra=LATE", half_pay, {ill(1, 4)}, {"INC 32 160000"}},
    });
}

TEST_F(IncapacityHours, OfALongMonthFollowTheCountingMode) {
    // With day 31 inside the period, an episode over all of it has 248 hours by the calendar,
    // against 240 for thirty days.
    cpr.f_fin = march(31);
    check({
        {"the payroll type's days", "", half_pay, {ill(0, 40, "1")}, {"INC 240 1200000"}},
        {"the calendar's", "Ausentismo=Calcular", half_pay, {ill(0, 40, "1")}, {"INC 248 1240000"}},
        {"the type's mode wins",
         "Ausentismo=Calcular; INC/Ausentismo=Aplicar",
         half_pay,
         {ill(0, 40, "1")},
         {"INC 240 1200000"}},
        {"and drops a 31st", "Ausentismo=Aplicar", half_pay, {ill(29, 31)}, {"INC 16 80000"}},
        {"the window has its 31st already", "INC/Inc:Paga31=E", half_pay, {ill(29, 40)}, {"INC 24 120000"}},
        {"but a commercial one grows",
         "INC/Inc:Paga31=E; INc:Calendario=C",
         half_pay,
         {ill(29, 40)},
         {"INC 32 160000"}},
    });
}

TEST_F(IncapacityHours, OfFebruaryAreMadeUpToThirtyDays) {
    cpr.f_ini = march(-27);
    cpr.f_fin = march(0);
    // February lacks two days here, and they are added whole or not at all: 224 hours become 240,
    // but 232 stay as they are, since 248 would pass the full period.
    check({
        {"not by default", "", half_pay, {ill(-27, 0)}, {"INC 224 1120000"}},
        {"A: on reaching its end", "Inc:MesFebrero=A", half_pay, {ill(-27, 0)}, {"INC 240 1200000"}},
        {"not a day short of it", "Inc:MesFebrero=A", half_pay, {ill(-2, -1)}, {"INC 16 80000"}},
        {"never beyond a full period", "Inc:MesFebrero=A", half_pay, {ill(-28, 0)}, {"INC 232 1160000"}},
        {"one under way too", "Inc:MesFebrero=A", half_pay, {ill(-40, 0, "1")}, {"INC 240 1200000"}},
        {"S: not when it ends there", "Inc:MesFebrero=S", half_pay, {ill(-1, 0)}, {"INC 16 80000"}},
        {"but when it runs on", "INC/Inc:MesFebrero=S", half_pay, {ill(-1, 3)}, {"INC 32 160000"}},
        {"C: starting on the last day", "Inc:MesFebrero=C", half_pay, {ill(0, 3)}, {"INC 24 120000"}},
        {"and no earlier", "Inc:MesFebrero=C", half_pay, {ill(-1, 3)}, {"INC 16 80000"}},
        {"nor part time", "Inc:MesFebrero=C", half_pay, {ill(0, 3)}, {"INC 4 20000"}, "HALF"},
    });
}

/// Each type takes its February mode from its own concept or else from the run, never from the type or the employee
/// paid before it. HALF, who has no surname, comes first.
TEST_F(IncapacityHours, TakeNoFebruaryModeFromAnotherTypeOrEmployee) {
    cpr.f_ini = march(-27);
    cpr.f_fin = march(0);
    // The mode is set for INC alone: HALF's two days of 4 hours gain two more and make 16 hours,
    // while E1's single day under ACC stays at 8. A mode carried over would make it 24.
    configure("INC/Inc:MesFebrero=A");
    Ine of_other_type = ill(0, 0);
    of_other_type.empleado = "E1";
    of_other_type.incapc = "AT";
    record(half_pay, {ill(-1, 0), of_other_type}, "HALF");
    add(Inc{.incapc = "AT", .porcent = 50, .concepto = "ACC"});
    EXPECT_THAT(amounts(pay()), ElementsAre("INC 16 80000", "ACC 8 40000"));
}

/// A late certificate that has had more hours paid than it holds pays nothing, rather than negative days and values.
TEST_F(IncapacityHours, OfALateEpisodeWithANegativeBalancePayNothing) {
    Ine overpaid = ill(-9, 10);
    overpaid.acum_pag = 200;
    check({{"160 hours less 200 paid", "Inc:IneAcumPag=S", half_pay, {overpaid}}});
    EXPECT_THAT(traced(), HasSubstr(" Saldo Negativo emp:empleado E1 HorasInc$ 160 Ine:acum_pag 200 Saldo$ -40\n"));
    // The episode keeps its report line although it pays no row.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].amounts.dias_p, 0);
    EXPECT_EQ(db.find<Ine>(1).value().dias_pag, 0);
}

TEST_F(IncapacityHours, OfA31stGetARowOfTheirOwn) {
    // Left open at the end so that each case appends its mode letter. The two concepts differ to
    // show which setting named the row: T uses OWN, the other modes D31.
    const std::string mode = "1000/Inc:CptPaga31=D31; INC/Inc:CptPaga31=OWN; INC/Inc:Paga31=";
    // Mode E counts the 31st in the INC hours and again on its own row; R keeps it out of them. In
    // the floor case INC stays at 2,500 an hour, while D31 is raised to 5,000.
    check({
        {"E: on top", mode + "E", half_pay, {ill(29, 35)}, {"INC 24 120000", "D31 8 40000"}},
        {"only if it is ill then", mode + "E", half_pay, {ill(29, 30)}, {"INC 16 80000"}},
        {"R: apart", mode + "R", half_pay, {ill(29, 35)}, {"INC 16 80000", "D31 8 40000"}},
        {"even as the only day", mode + "R", half_pay, {ill(31, 35)}, {"D31 8 40000"}},
        {"T: on the type's concept", mode + "T", half_pay, {ill(29, 35)}, {"INC 24 120000", "OWN 8 40000"}},
        {"unless it is counted away", mode + "T; Ausentismo=Aplicar", half_pay, {ill(29, 35)}, {"INC 16 80000"}},
        {"S: not in a part of the period", mode + "S", half_pay, {ill(29, 35)}, {"INC 24 120000"}},
        {"and without value in a whole one", mode + "S", half_pay, {ill(1, 35)}, {"INC 248 1240000", "D31 8 0"}},
        {"part time",
         mode + "E; INC/Inc:FactorDia31=S",
         half_pay,
         {ill(31, 35)},
         {"INC 4 20000", "D31 4 20000"},
         "HALF"},
        {"its own floor",
         mode + "R; Inc:CtrolMinimo=VSY; D31/Inc:CtlMin31=S",
         {.porcent = 25},
         {ill(30, 35)},
         {"INC 8 20000", "D31 8 40000"}},
    });
}

TEST_F(IncapacityHours, RunToTheEveOfAVacationPaidInAdvance) {
    // The later departure is stored first, so taking the first row would pay up to day 49. The
    // nearer one ends payment on day 34: five days, 40 hours.
    for (const int departure : {50, 35}) {
        add(Vac{.empleado = "E1",
                .cns = departure,
                .f_sal_r = march(departure),
                .anop = "2026",
                .mesp = "03",
                .prdp = "1"});
    }
    check({{"asked for", "Liq:AnticipaAus=S", half_pay, {ill(30, 60)}, {"INC 40 200000"}},
           {"or not", "", half_pay, {ill(30, 60)}, {"INC 8 40000"}}});
}

}  // namespace
}  // namespace dezor::incapacity
