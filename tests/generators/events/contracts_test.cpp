#include "generators/events/contracts.h"

#include "platform/dictionary/contracts.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

class Contracts : public PayrollTest {
protected:
    Contracts() {
        hire({.empleado = "E1", .nrocontrato = "C-7", .org = {.dpto = "PRO", .area = "OPER", .cdg_ccf = "CF"}});
        add_concept("A1");
        add_concept("B2");
        add(Cad{"HALF", "b2", 50}, Cad{"HALF", "A1", 50}, Cad{"HALF", "", 50});
        add(Cad{"FULL", "A1", 100}, Cad{"FULL", "B2", 100});
    }

    /// Forty hours for each run, with thirty left, at E1's 10,000 an hour.
    std::vector<Nvn> pay(const std::function<void(Ecnc&)>& change, const Sql& then = Sql()) {
        Ecnc ecnc{.empleado = "E1",
                  .f_vcmt_contr = Date(2026, 3, 1),
                  .nrocontrato = "K1",
                  .hrs_contratadas = 100,
                  .horasxliq = 40,
                  .hrs_liquidadas = 70,
                  .agrupacion = "HALF",
                  .pagahoras = "1"};
        change(ecnc);
        empty<Ecnc>();
        add(ecnc);
        if (!then.text().empty()) db.execute(then);
        return generate(ogen_ecnc);
    }
};

TEST_F(Contracts, PayTheirPendingHoursThroughTheirGrouping) {
    hire({.empleado = "NONE"}, 0);
    hire({.empleado = "GONE", .estado = "R"});
    const struct {
        const char* reason;
        void (*change)(Ecnc&);
        std::vector<std::string> rows;
    } cases[] = {
        {"shared by percentage", [](Ecnc&) {}, {"A1 20 200000", "B2 20 200000"}},
        {"each concept has the whole balance",
         [](Ecnc& c) { c.agrupacion = "FULL"; },
         {"A1 30 300000", "B2 30 300000"}},
        {"its own value needs no salary",
         [](Ecnc& c) { c.empleado = "NONE", c.tipo_valor = "p", c.valor = 1'200'000; },
         {"A1 20 100000", "B2 20 100000"}},
        {"no salary", [](Ecnc& c) { c.empleado = "NONE"; }, {}},
        {"retired", [](Ecnc& c) { c.empleado = "GONE"; }, {}},
        {"used up", [](Ecnc& c) { c.hrs_liquidadas = 100; }, {}},
        {"expired", [](Ecnc& c) { c.f_vcmt_contr = Date(2026, 2, 28); }, {}},
        {"not by hours", [](Ecnc& c) { c.pagahoras = "0"; }, {}},
    };
    for (const auto& [reason, change, rows] : cases) EXPECT_EQ(amounts(pay(change)), rows) << reason;
    EXPECT_THAT(prompts.messages, ElementsAre("Novedades de CONTRATOS no generadas|Revise"));
}

TEST_F(Contracts, AreBookedUnderTheirOwnCodesAtThePeriodsEnd) {
    const Nvn nvn = pay([](Ecnc& c) { c.org = {.dpto = "ADM", .tp_contr = "HC", .cdg_ccf = "X"}; }).at(0);
    EXPECT_EQ(nvn.org, (Organisation{.dpto = "ADM", .tp_contr = "HC"}));
    EXPECT_EQ(nvn.f_novedad, Date(2026, 3, 30));
    EXPECT_EQ(nvn.mes_contable, "");
    EXPECT_EQ(nvn.n_prestamo, "K1");
    EXPECT_EQ(nvn.nrocontrato, "C-7");
}

TEST_F(Contracts, SayWhenThereAreNone) {
    generate(ogen_ecnc);
    EXPECT_THAT(prompts.messages, ElementsAre("NO HAY Contratos GRABADOS|Revise"));
}

TEST_F(Contracts, LeaveOutWithALineOneWhoseRateCannotBeWorkedOut) {
    tnm.dias_p = 0;
    EXPECT_THAT(pay([](Ecnc&) {}), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro K1"));
}

TEST_F(Contracts, DeductNoHoursToLiquidateBelowNothingNorPayABalanceOfNoise) {
    EXPECT_THAT(pay([](Ecnc& c) { c.horasxliq = -8; }), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro K1: ECNC:HORASXLIQ es negativo"));

    // Liquidated in two runs, 0.3 and 0.6 hours add up to a hair below the 0.9 contracted.
    EXPECT_THAT(pay([](Ecnc& c) { c.hrs_contratadas = 0.9, c.hrs_liquidadas = 0.3 + 0.6; }), IsEmpty());
    EXPECT_EQ(amounts(pay([](Ecnc& c) { c.hrs_liquidadas = 99; })),
              (std::vector<std::string>{"A1 1 10000", "B2 1 10000"}))
        << "one hour is pending";
}

TEST_F(Contracts, LeaveOutWithALineOneWhoseValueShareOrHoursLiquidatedAreBelowNothing) {
    add(Cad{"MINUS", "A1", 100}, Cad{"MINUS", "B2", -50});
    const struct {
        const char* reason;
        void (*change)(Ecnc&);
        std::string line;
    } cases[] = {
        {"a value below nothing would deduct the hours worked",
         [](Ecnc& c) { c.tipo_valor = "P", c.valor = -1'200'000; }, "ECNC:VALOR es negativo"},
        {"a share below nothing would deduct its hours, and the others are not paid without it",
         [](Ecnc& c) { c.agrupacion = "MINUS"; }, "CAD:PORCENTAJE es negativo"},
        {"hours liquidated below nothing would pay 40 hours of a contract of 20",
         [](Ecnc& c) { c.hrs_contratadas = 20, c.hrs_liquidadas = -10; }, "ECNC:HRS_LIQUIDADAS es negativo"},
    };
    for (const auto& [reason, change, line] : cases) {
        EXPECT_THAT(amounts(pay(change)), IsEmpty()) << reason;
        EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro K1: " + line)) << reason;
    }
    EXPECT_EQ(amounts(pay([](Ecnc& c) { c.valor = -1; })), (std::vector<std::string>{"A1 20 200000", "B2 20 200000"}))
        << "a value that does not rate the hours leaves them as they are";
}

/// A concept typed once in small letters and once in capitals is one concept: paid for each, its hours went twice.
/// One that does not exist is paid by no payroll: its share of the hours went unpaid.
TEST_F(Contracts, LeaveOutWithALineOneWhoseGroupingHoldsAConceptTwiceOrOneThatDoesNotExist) {
    add(Cad{"DUPL", "A1", 50}, Cad{"DUPL", "a1", 50}, Cad{"GONE", "A1", 50}, Cad{"GONE", "Z9", 50});
    const struct {
        const char* grouping;
        std::string line;
    } cases[] = {
        {"DUPL", "CAD:CONCEPTO A1 repetido en DUPL"},
        {"GONE", "CAD:CONCEPTO Z9 no existe"},
    };
    for (const auto& [grouping, line] : cases) {
        EXPECT_THAT(pay([grouping](Ecnc& c) { c.agrupacion = grouping; }), IsEmpty()) << grouping;
        EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro K1: " + line + "\n")) << grouping;
    }
}

/// A share of no percentage carries none of the hours: whatever its concept, the contract's hours are paid through the
/// others, once, beside its row of nothing.
TEST_F(Contracts, PayTheirHoursWhateverTheConceptOfAShareOfNothing) {
    add(Cad{"NOTH", "A1", 100}, Cad{"NOTH", "Z9", 0}, Cad{"TWIC", "A1", 100}, Cad{"TWIC", "a1", 0});
    const struct {
        const char* grouping;
        std::vector<std::string> rows;
    } cases[] = {{"NOTH", {"A1 30 300000", "Z9 0 0"}}, {"TWIC", {"A1 30 300000", "A1 0 0"}}};
    for (const auto& [grouping, rows] : cases) {
        EXPECT_EQ(amounts(pay([grouping](Ecnc& c) { c.agrupacion = grouping; })), rows) << grouping;
        EXPECT_THAT(traced(), Not(HasSubstr("NO PROCESADO"))) << grouping;
    }
}

/// A figure that was never entered reads as none: a contract rated on its value paid its hours at nothing, one whose
/// hours to pay each run were never entered paid none of them, and one whose hours contracted were never entered was
/// taken for used up, every period, without a word. Hours liquidated never entered are none liquidated yet.
TEST_F(Contracts, LeaveOutWithALineOneWhoseValueOrHoursWereNeverEntered) {
    const std::vector<std::string> paid{"A1 20 200000", "B2 20 200000"};
    const struct {
        const char* column;
        void (*change)(Ecnc&);
        bool is_named;
    } cases[] = {
        {"VALOR", [](Ecnc& c) { c.tipo_valor = "P"; }, true},
        {"HORASXLIQ", [](Ecnc&) {}, true},
        {"HRS_CONTRATADAS", [](Ecnc&) {}, true},
        {"VALOR", [](Ecnc&) {}, false},
        {"HRS_LIQUIDADAS", [](Ecnc&) {}, false},
    };
    for (const Sql& none : never_entered()) {
        for (const auto& [column, change, is_named] : cases) {
            SCOPED_TRACE(fmt::format("{} in {}", none.text(), column));
            const Sql unentered = Sql("UPDATE ECNC SET ") + Sql(*Ecnc::table().column(column)) + Sql(" = ") + none;
            EXPECT_EQ(amounts(pay(change, unentered)), is_named ? std::vector<std::string>{} : paid);
            const std::string named = fmt::format("NO PROCESADO - Empleado E1 registro K1: ECNC:{} en blanco", column);
            EXPECT_EQ(traced().find(named) != std::string::npos, is_named);
        }
        // An expired contract is not paid, whatever it holds.
        EXPECT_THAT(
            pay([](Ecnc& c) { c.f_vcmt_contr = Date(2026, 2, 28); }, Sql("UPDATE ECNC SET HRS_CONTRATADAS = ") + none),
            IsEmpty());
        EXPECT_THAT(traced(), Not(HasSubstr("NO PROCESADO"))) << none.text();
    }
}

}  // namespace
}  // namespace dezor
