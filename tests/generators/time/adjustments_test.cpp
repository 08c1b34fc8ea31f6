#include "generators/time/adjustments.h"

#include "platform/dictionary/adjustments.h"
#include "platform/dictionary/history.h"
#include "platform/dictionary/ranges.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

using Lines = std::vector<std::string>;

/// A January run, so that the previous month is of the year before and has a 31st.
class Adjustments : public PayrollTest {
protected:
    Adjustments() {
        hire({.empleado = "E1", .org = {.dpto = "PRO", .cdg_ccf = "CF"}});
        for (const char* concepto : {"ADJ", "CON", "PLN", "DED", "EXT", "EXD", "PAY", "REST"}) add_concept(concepto);
        cpr.f_ini = Date(2026, 1, 1);
    }

    std::vector<Nvn> adjust(Aje aje) {
        if (aje.empleado.blank()) aje.empleado = "E1";
        if (aje.periodo_act.blank()) aje.periodo_act = "1";
        aje.concepto = "ADJ";
        aje.ano_act = "2026";
        aje.mes_act = "03";
        empty<Aje>();
        add(aje);
        return generate(ogen_tnaj);
    }

    /// Last month's pay on a concept that is also a grouping of its own, between pay of other months.
    void was_paid(const char* concepto, double hours, double value) {
        if (!db.find<Cad>(std::string_view(concepto), std::string_view(concepto))) add(Cad{concepto, concepto});
        for (const Date day : {Date(2025, 11, 30), Date(2025, 12, 31), Date(2026, 1, 1)}) {
            add(Acu{0, "E1", "MS", "01", concepto, day, hours, value});
        }
    }

    void define(const char* concepto, std::initializer_list<std::pair<const char*, const char*>> variables) {
        for (const auto& [name, value] : variables) set_for(concepto, name, value);
    }

    /// Ten hours were paid for 500 last month, and eight of overtime at time and three quarters. Up to 12 hours an
    /// hour is worth 50, from 13 it is worth 20.
    void by_range() {
        define("ADJ", {{"Aje:TipoAjuste", "t"},
                       {"Aje:TpBase", "th"},
                       {"Aje:TABLAIMP", "RATES"},
                       {"Aje:CptDeduce", "DED"},
                       {"Aje:Agrtemplario", "HRS"},
                       {"Aje:AgrHextras", "EXT"}});
        define("EXT", {{"Aje:AgrH", "EXT"}, {"Aje:CPTHdeduc", "EXD"}, {"Aje:FactorH", "175"}});
        was_paid("HRS", 10, 500);
        was_paid("EXT", 8, 1);
        add(Tim{0, "RATES", 0, 12, 5000}, Tim{0, "RATES", 13, 20, 2000});
    }

    /// From no grouping, variable or earlier pay, an adjustment by range, or by a commission paid 600 last month.
    void start_over(bool range) {
        empty<Cvr>();
        empty<Cad>();
        empty<Acu>();
        if (range) return by_range();
        by_commission();
        was_paid("COM", 0, 600);
    }

    /// The commission's pay concept PAY is followed by the concepts D1 to D3, each deducted under REST. Each is a
    /// grouping of its own, paid nothing until said otherwise.
    void by_commission() {
        add(Cad{"COM", "COM"});
        define("ADJ", {{"Aje:TipoAjuste", "T"},
                       {"Aje:TpBase", "CO"},
                       {"Aje:CptPagoAj", "PAY"},
                       {"Aje:CptDeduceAj", "DED"},
                       {"Aje:AgrComision", "COM"}});
        define("PAY", {{"Aje:AgrAjustar", "DEP"}});
        for (const char* dependant : {"D1", "D2", "D3"}) {
            add(Cad{"DEP", dependant}, Cad{dependant, dependant});
            define(dependant, {{"Aje:AgrV", dependant}, {"Aje:CPTVdeduc", "REST"}});
        }
    }
};

TEST_F(Adjustments, ThatArePlainKeepTheirSignsAndGetAPositiveCounterpart) {
    const std::vector<Nvn> rows = adjust({.n_ajuste = "A7",
                                          .ano = "2025",
                                          .mes = "11",
                                          .periodo = "2",
                                          .horas = -2,
                                          .valor = -100,
                                          .cpto_contra = "CON",
                                          .ind_contra = "S"});

    ASSERT_THAT(amounts(rows), ElementsAre("ADJ -2 -100", "CON 2 100"));
    EXPECT_THAT(each(rows, &Nvn::operacion), ElementsAre("5", "2"));
    EXPECT_THAT(each(rows, &Nvn::mes_aj), ElementsAre("11", ""));
    EXPECT_THAT(each(rows, &Nvn::n_prestamo), ElementsAre("A7", "A7"));
    EXPECT_EQ(rows[0].org, Organisation{.dpto = "PRO"});
    EXPECT_THAT(amounts(adjust({.cpto_contra = "CON"})), ElementsAre("ADJ 0 0"));
    // The counterpart's mark is read as the run's other letters are.
    for (const auto& [mark, operacion] : {std::pair{"s", "2"}, {"N", ""}, {"", ""}}) {
        const std::vector<Nvn> marked = adjust({.valor = 100, .cpto_contra = "CON", .ind_contra = mark});
        EXPECT_THAT(each(marked, &Nvn::operacion), ElementsAre("5", operacion)) << mark;
    }
}

TEST_F(Adjustments, ThatNameAConceptThatDoesNotExistAreNamedAndWriteNothing) {
    // No payroll pays or deducts a concept it does not know: the correction would be booked and made nowhere.
    const struct {
        const char* reason;
        const char* missing;  ///< the concept taken out of the table
        Aje aje;
        Lines rows;
        std::string named;
    } cases[] = {
        {"an unknown concept", "ADJ", {.n_ajuste = "A7", .valor = -100, .cpto_contra = "CON"}, {}, "AJE:CONCEPTO"},
        {"an unknown counterpart leaves out the correction too",
         "CON",
         {.n_ajuste = "A7", .valor = -100, .cpto_contra = "CON"},
         {},
         "AJE:CPTO_CONTRA"},
        {"a counterpart of nothing is not written", "CON", {.n_ajuste = "A7", .cpto_contra = "CON"}, {"ADJ 0 0"}, ""},
    };
    for (const auto& [reason, missing, aje, rows, named] : cases) {
        empty<Cpt>();
        for (const char* concepto : {"ADJ", "CON"}) {
            if (concepto != std::string_view(missing)) add_concept(concepto);
        }
        EXPECT_EQ(amounts(adjust(aje)), rows) << reason;
        const std::string line = "NO PROCESADO - Empleado E1 registro A7: " + named + " no existe\n";
        EXPECT_EQ(traced().find(named.empty() ? "NO PROCESADO" : line) != std::string::npos, !named.empty()) << reason;
    }
    // A commission with nothing to compare is carried by its counterpart alone.
    by_commission();
    empty<Cpt>();
    add_concept("ADJ");
    EXPECT_THAT(adjust({.n_ajuste = "A7", .valor = 700, .cpto_contra = "CON"}), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro A7: AJE:CPTO_CONTRA no existe\n"));
}

/// A difference booked under a concept that does not exist is one that no payroll pays or deducts: the adjustment was
/// made nowhere without a word. Each concept named for a computed row is required, and the adjustment is left out
/// whole.
TEST_F(Adjustments, ThatAreComputedUnderAConceptThatDoesNotExistAreNamedAndWriteNothing) {
    const struct {
        const char* reason;
        bool by_range;
        double horas;
        double valor;
        const char* missing;  ///< the concept taken out of the table
        Lines rows;
        const char* named;  ///< what names the missing concept; none: every row is written
    } cases[] = {
        {"a range difference and its overtime", true, 2, 0, "", {"ADJ 2 100", "EXT 2 5.83"}, nullptr},
        {"paid under the adjustment's own concept", true, 2, 0, "ADJ", {}, "AJE:CONCEPTO"},
        {"overtime of the grouping", true, 2, 0, "EXT", {}, "CAD:CONCEPTO"},
        {"a range deduction", true, 3, 0, "DED", {}, "Aje:CptDeduce"},
        {"overtime after a deduction", true, 3, 0, "EXD", {}, "Aje:CPTHdeduc"},
        {"a commission and what follows it", false, 0, 700, "", {"PAY 0 100", "REST 0 40"}, nullptr},
        {"a commission's pay", false, 0, 700, "PAY", {}, "Aje:CptPagoAj"},
        {"what follows a commission", false, 0, 700, "REST", {}, "Aje:CPTVdeduc"},
        {"a commission's deduction", false, 0, 450, "DED", {}, "Aje:CptDeduceAj"},
        {"a concept of no row written is not required", false, 0, 450, "PAY", {"DED 0 150"}, nullptr},
    };
    for (const auto& [reason, range, horas, valor, missing, rows, named] : cases) {
        SCOPED_TRACE(reason);
        start_over(range);
        if (!range) was_paid("D1", 0, 40);
        empty<Cpt>();
        for (const char* concepto : {"ADJ", "DED", "EXT", "EXD", "PAY", "REST"}) {
            if (concepto != std::string_view(missing)) add_concept(concepto);
        }
        EXPECT_EQ(amounts(adjust({.n_ajuste = "A7", .horas = horas, .valor = valor})), rows);
        if (named) {
            EXPECT_THAT(traced(),
                        HasSubstr(fmt::format("NO PROCESADO - Empleado E1 registro A7: {} no existe\n", named)));
        } else {
            EXPECT_THAT(traced(), Not(HasSubstr("NO PROCESADO")));
        }
    }
}

/// A grouping that does not exist, such as one typed in small letters, found nothing paid last month: the range
/// difference and the overtime it reprices, or what follows a commission, went unwritten, and a commission compared
/// with nothing was carried whole by its counterpart (700 for a difference of 100), without a word.
TEST_F(Adjustments, OverAGroupingThatDoesNotExistAreNamedAndWriteNothing) {
    const struct {
        bool by_range;
        const char* concepto;  ///< whose variable names the grouping
        const char* variable;
        const char* grouping;
    } cases[] = {
        {true, "ADJ", "Aje:Agrtemplario", "hrs"}, {true, "ADJ", "Aje:AgrHextras", "ext"},
        {true, "EXT", "Aje:AgrH", "NOPE"},        {false, "ADJ", "Aje:AgrComision", "com"},
        {false, "PAY", "Aje:AgrAjustar", "dep"},  {false, "D1", "Aje:AgrV", "d1"},
    };
    for (const auto& [range, concepto, variable, grouping] : cases) {
        SCOPED_TRACE(variable);
        start_over(range);
        if (!range) was_paid("D1", 0, 40);
        set_for(concepto, variable, grouping);
        const Aje aje{.n_ajuste = "A7", .horas = range ? 2.0 : 0.0, .valor = range ? 0.0 : 700.0, .cpto_contra = "CON"};
        EXPECT_THAT(amounts(adjust(aje)), IsEmpty());
        EXPECT_THAT(traced(), HasSubstr(fmt::format("NO PROCESADO - Empleado E1 registro A7: {} {} no existe\n",
                                                    variable, grouping)));
    }
}

/// A concept typed once in small letters and once in capitals is one concept: read once for each, the overtime it
/// reprices, or what follows a commission, was paid twice.
TEST_F(Adjustments, WhoseGroupingHoldsAConceptTwiceAreNamedAndWriteNothing) {
    const struct {
        bool by_range;
        Cad twice;
        std::string line;
    } cases[] = {
        {true, {"EXT", "ext"}, "CAD:CONCEPTO EXT repetido en EXT"},
        {false, {"DEP", "d1"}, "CAD:CONCEPTO D1 repetido en DEP"},
    };
    for (const auto& [range, twice, line] : cases) {
        SCOPED_TRACE(twice.concepto.str());
        start_over(range);
        if (!range) {
            for (const char* dependant : {"D1", "D2", "D3"}) was_paid(dependant, 0, 40);
        }
        add(twice);
        EXPECT_THAT(adjust({.n_ajuste = "A7", .horas = range ? 2.0 : 0.0, .valor = range ? 0.0 : 700.0}), IsEmpty());
        EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro A7: " + line + "\n"));
    }
}

TEST_F(Adjustments, ThatAreNotOfThisRunAreLeft) {
    hire({.empleado = "GONE", .estado = "R"});
    for (const Aje& aje : {Aje{.estado = "P"}, Aje{.periodo_act = "2"}, Aje{.empleado = "GONE"}}) {
        EXPECT_THAT(adjust(aje), IsEmpty());
        EXPECT_EQ(traced(), "Novedades de AJUSTES no generadas  Revise\n");
        EXPECT_THAT(prompts.messages, ElementsAre("Novedades de AJUSTES no generadas|Revise"));
    }
}

TEST_F(Adjustments, ByRangeRepriceLastMonthsHoursAndItsOvertime) {
    by_range();

    EXPECT_EQ(amounts(adjust({.horas = 2})), (Lines{"ADJ 2 100", "EXT 2 5.83"}));
    EXPECT_EQ(amounts(adjust({.horas = 3})), (Lines{"DED 3 240", "EXD 3 14"}));
    EXPECT_THAT(adjust({.horas = 11, .cpto_contra = "CON"}), IsEmpty()) << "no range holds 21 hours";
}

TEST_F(Adjustments, ByRangeWithOvertimeThatAMonthWithoutHoursCannotValueAreLeftOutWhole) {
    by_range();
    tnm.hors_por_mes = 0;
    EXPECT_THAT(adjust({.horas = 2}), IsEmpty()) << "not the range row without its overtime";
    EXPECT_THAT(traced(), HasSubstr("TNM:HORS_POR_MES es cero"));
}

/// A range adjustment that has no table, or no range for the month's hours, cannot be valued: it was lost without a
/// word. One of an employee paid no hours last month has nothing to reprice.
TEST_F(Adjustments, ByRangeThatCannotBeValuedAreNamed) {
    by_range();
    const struct {
        const char* reason;
        const char* table;
        double hours;
        const char* line;  ///< none: no line at all
    } cases[] = {
        {"no range holds 21 hours", "RATES", 11,
         "NO PROCESADO - Empleado E1 registro A7: TIM RATES sin rango para 21 horas\n"},
        {"no table", "", 2, "NO PROCESADO - Empleado E1 registro A7: Aje:TABLAIMP en blanco\n"},
        {"a table of no range", "NONE", 2.5,
         "NO PROCESADO - Empleado E1 registro A7: TIM NONE sin rango para 12.5 horas\n"},
    };
    for (const auto& [reason, table, hours, line] : cases) {
        set_for("ADJ", "Aje:TABLAIMP", table);
        EXPECT_THAT(adjust({.n_ajuste = "A7", .horas = hours, .cpto_contra = "CON"}), IsEmpty()) << reason;
        EXPECT_THAT(traced(), HasSubstr(line)) << reason;
    }

    empty<Acu>();
    EXPECT_THAT(adjust({.n_ajuste = "A7", .horas = 11}), IsEmpty());
    EXPECT_THAT(traced(), Not(HasSubstr("NO PROCESADO"))) << "no hours were paid last month";
}

TEST_F(Adjustments, OfACommissionBookTheDifference) {
    by_commission();
    EXPECT_EQ(amounts(adjust({.valor = 700, .cpto_contra = "CON"})), Lines{"CON 0 700"}) << "nothing was paid";

    was_paid("COM", 0, 600);
    was_paid("D1", 0, 40);
    was_paid("D3", 0, 50);
    EXPECT_EQ(amounts(adjust({.valor = 700})), (Lines{"PAY 0 100", "REST 0 40"})) << "the walk ends at D2's nothing";
    EXPECT_EQ(amounts(adjust({.valor = 450})), Lines{"DED 0 150"});
}

/// With no commission paid last month, only the counterpart carries the adjustment: without one it was lost without a
/// word. One of nothing is owed nothing.
TEST_F(Adjustments, OfACommissionWithNothingToCompareAndNoCounterpartAreNamed) {
    by_commission();
    EXPECT_THAT(adjust({.n_ajuste = "A8", .valor = 700}), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro A8: AJE:CPTO_CONTRA en blanco y sin comision "
                                    "el mes anterior\n"));

    EXPECT_THAT(adjust({.n_ajuste = "A8"}), IsEmpty());
    EXPECT_THAT(traced(), Not(HasSubstr("NO PROCESADO")));
}

TEST_F(Adjustments, ADeductionWithoutItsConceptIsLeftOutButItsOvertimeStillComes) {
    by_range();
    set_for("ADJ", "Aje:CptDeduce", "");

    // 13 hours at 20 are 260 against the 500 paid: 240 to deduct; the overtime is 240 / 240 x 1.75 x 8 hours.
    EXPECT_EQ(amounts(adjust({.n_ajuste = "A9", .horas = 3})), Lines{"EXD 3 14"});
    EXPECT_EQ(traced(), "Ajuste A9 Empleado E1 deduccion de 240 no grabada: Aje:CptDeduce en blanco\n");

    by_commission();
    set_for("ADJ", "Aje:CptDeduceAj", "");
    was_paid("COM", 0, 600);
    EXPECT_THAT(adjust({.n_ajuste = "A9", .valor = 450}), IsEmpty());
    EXPECT_EQ(traced(),
              "Ajuste A9 Empleado E1 deduccion de 150 no grabada: Aje:CptDeduceAj en blanco\n"
              "Novedades de AJUSTES no generadas  Revise\n");
}

TEST_F(Adjustments, ASettledAccountIsNoDeductionForTheLastBitsOfItsSums) {
    define("ADJ", {{"Aje:TipoAjuste", "T"},
                   {"Aje:TpBase", "TH"},
                   {"Aje:TABLAIMP", "RATES"},
                   {"Aje:CptDeduce", "DED"},
                   {"Aje:Agrtemplario", "HRS"}});
    add(Cad{"HRS", "HRS"}, Tim{0, "RATES", 0, 20, 10});
    for (int day = 1; day <= 12; ++day) add(Acu{0, "E1", "MS", "01", "HRS", Date(2025, 12, day), 1, 0.1});

    // Twelve hours at 0.10 were due and paid; added one by one the payments come to 1.2000000000000002.
    EXPECT_THAT(adjust({}), IsEmpty()) << "no deduction of 0.0000000000000002";
}

TEST_F(Adjustments, AnOvertimeFactorTypedAsNoNumberIsNamedAndLeavesOutItsAdjustmentWhole) {
    // A1 reprices last month's hours and overtime as by_range() says; A2, a plain one, values no overtime.
    by_range();
    const std::vector<Aje> pending{
        {.n_ajuste = "A1", .empleado = "E1", .concepto = "ADJ", .horas = 2},
        {.n_ajuste = "A2", .empleado = "E1", .concepto = "PLN", .horas = 1, .valor = 10},
    };
    const struct {
        const char* reason;
        std::vector<std::pair<const char*, const char*>> variables;
        Lines rows;
        std::string line;
    } cases[] = {
        {"a factor in percent", {}, {"ADJ 2 100", "EXT 2 5.83", "PLN 1 10"}, ""},
        {"a factor with a comma",
         {{"Aje:FactorH", "1,75"}},
         {"PLN 1 10"},
         "NO PROCESADO - Empleado E1 registro A1: Aje:FactorH '1,75' no es un numero\n"},
        {"a blank factor reprices no overtime", {{"Aje:FactorH", ""}}, {"ADJ 2 100", "PLN 1 10"}, ""},
        {"overtime without its grouping reads no factor",
         {{"Aje:AgrH", ""}, {"Aje:FactorH", "abc"}},
         {"ADJ 2 100", "PLN 1 10"},
         ""},
    };
    for (const auto& [reason, variables, rows, line] : cases) {
        SCOPED_TRACE(reason);
        define("EXT", {{"Aje:AgrH", "EXT"}, {"Aje:FactorH", "175"}});
        for (const auto& [name, value] : variables) set_for("EXT", name, value);
        empty<Aje>();
        for (Aje aje : pending) {
            aje.ano_act = "2026";
            aje.mes_act = "03";
            aje.periodo_act = "1";
            add(aje);
        }
        EXPECT_EQ(amounts(generate(ogen_tnaj)), rows);
        EXPECT_EQ(traced(), line);
    }
}

}  // namespace
}  // namespace dezor
