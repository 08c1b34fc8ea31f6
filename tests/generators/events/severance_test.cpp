#include "generators/events/severance.h"

#include <thread>

#include "platform/dictionary/severance.h"
#include "platform/dictionary/treasury.h"
#include "support/lock_wait.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

class Severance : public PayrollTest {
protected:
    Severance() {
        vsy.rel_cesnvo = "LEY50";
        hire({.empleado = "OLD", .f_antiguedad = Date(2026, 3, 10), .org = {.nivel = "3", .producto = "P"}});
        for (const char* code : {"C", "I", "CP", "IP", "CN", "IN", "CPN", "IPN", "AN"}) add_concept(code);
        add(Pce{0, "C", "I", "CP", "IP", "CN", "IN", "CPN", "IPN"});
    }

    /// A severance of 1,000 with 120 of interest, of which 400 and 48 are to be paid now.
    static Ces due(std::string_view employee, std::string_view kind, int day = 10) {
        return {employee, Date(2026, 3, day), 1000, 120, 400, 48, "2", kind};
    }

    std::vector<Nvn> pay(const Text<3>& option = "AAE") {
        glo.tipopagoces = characters(option, 0, 1);
        glo.pagarces = characters(option, 1, 1);
        return generate([&](dezor::Run& run) { ogen_ces(run, option); });
    }
};

TEST_F(Severance, IsPaidByKindRegimeAndOption) {
    hire({.empleado = "NEW", .org = {.rel_laboral = "LEY50"}});
    add(due("OLD", "P"), due("OLD", "C", 11), due("NEW", "P"), due("NEW", "C", 11));
    set("Kvps:CptoAnual", "AN");
    const struct {
        const char* option;
        std::vector<Text<4>> concepts;
    } cases[] = {
        {"AIE", {"CPN", "IPN", "CN", "IN", "AN", "CP", "IP", "C", "I", "AN"}},
        {"CIE", {"CN", "IN", "AN", "C", "I", "AN"}},
        {"PAE", {"CPN", "IPN", "CP", "IP"}},
        {"piE", {"IPN", "IP"}},
        {"PC", {"CPN", "CP"}},
    };
    for (const auto& [option, concepts] : cases) EXPECT_EQ(each(pay(option), &Nvn::concepto), concepts) << option;
}

TEST_F(Severance, OfAKindTypedInSmallLettersIsPaidAsThatKind) {
    add(due("OLD", "p"), due("OLD", "c", 11));
    set("Kvps:CptoAnual", "AN");
    const struct {
        const char* option;
        std::vector<std::string> rows;
    } cases[] = {
        {"AAE", {"CP 0 400", "IP 0 48", "C 0 400", "I 0 48", "AN 0 600"}},
        {"PIE", {"IP 0 48"}},
        {"CAE", {"C 0 400", "I 0 48", "AN 0 600"}},
    };
    for (const auto& [option, rows] : cases) EXPECT_THAT(amounts(pay(option)), ElementsAreArray(rows)) << option;
}

/// An annual concept that does not exist, such as one typed in small letters, wrote the difference not paid now under a
/// concept that no payroll pays (600 under "an") without a word. The consolidation is left out whole and named; a
/// partial payment, which owes no difference, is still paid.
TEST_F(Severance, WithAnAnnualConceptThatDoesNotExistIsNamedAndLeftOut) {
    add(due("OLD", "C"), due("OLD", "P", 11));
    for (const char* concepto : {"an", "ZZ"}) {
        set("Kvps:CptoAnual", concepto);
        EXPECT_THAT(amounts(pay()), ElementsAre("CP 0 400", "IP 0 48")) << concepto;
        EXPECT_THAT(traced(), HasSubstr(fmt::format("NO PROCESADO - Empleado OLD registro CES: Kvps:CptoAnual '{}' no "
                                                    "existe\n",
                                                    concepto)));
    }
}

TEST_F(Severance, RowsCarryCentsAndTheInterestPercentage) {
    set("Kvps:CptoAnual", "AN");
    add(Ces{"OLD", Date(2026, 3, 10), 3000, 100, 1000.005, 33.333, "2", "C"},
        Ces{"OLD", Date(2026, 3, 11), 0, 100, 0, 5, "2", "P"}, Ces{"OLD", Date(2026, 3, 12), 50, 0, 0, 6, "2", "P"});

    const std::vector<Nvn> rows = pay();

    EXPECT_THAT(each(rows, &Nvn::valor), ElementsAre(1000.01, 33.33, 2000, 5, 6));
    EXPECT_THAT(each(rows, &Nvn::porcentaje), ElementsAre(0, 3.33, 0, 1, 1));
    EXPECT_THAT(each(rows, &Nvn::numero), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(rows[0].f_novedad, Date(2026, 3, 10));
    EXPECT_EQ(rows[0].org, Organisation{.nivel = "3"});
}

TEST_F(Severance, InterestOnNoSeveranceCarriesOnePercent) {
    add(Ces{"OLD", Date(2026, 3, 11), 0, 100, 0, 5, "2", "P"});
    EXPECT_THAT(amounts(pay()), ElementsAre("IP 0 5"));
    EXPECT_THAT(each(novelties(), &Nvn::porcentaje), ElementsAre(1));
}

TEST_F(Severance, PaidNowBeyondTheRowsSeveranceIsNamedAndPaysNothingOfTheRow) {
    const std::string named = "NO PROCESADO - Empleado OLD registro CES: CES:VLR_CES_PAGO mayor que CES:VLR_CESANTIA\n";
    const struct {
        const char* reason;
        const char* kind;
        double paid_now;
        const char* option;
        const char* cnsfct;
        std::vector<std::string> rows;
        bool is_named;
        double severance = 1000;
    } cases[] = {
        {"a partial payment", "P", 1500, "AAE", "", {}, true},
        {"a consolidation", "C", 1500, "AAE", "", {}, true},
        {"the whole severance", "C", 1000, "AAE", "", {"C 0 1000", "I 0 48"}, false},
        {"a run that pays only interest", "P", 1500, "PIE", "", {"IP 0 48"}, false},
        {"a severance paid by treasury", "P", 1500, "AAE", "F-9", {}, false},
        // Worked out by days, the severance keeps its fractions of a cent, and its figure to pay is it to the cent.
        {"the whole severance to the cent",
         "C",
         685'870.56,
         "AAE",
         "",
         {"C 0 685870.56", "I 0 48"},
         false,
         685'870.5556},
        {"a cent beyond it", "C", 685'870.57, "AAE", "", {}, true, 685'870.5556},
    };
    set("Kvps:CptoAnual", "AN");
    for (const auto& [reason, kind, paid_now, option, cnsfct, rows, is_named, severance] : cases) {
        empty<Ces>();
        Ces ces = due("OLD", kind);
        ces.vlr_cesantia = severance;
        ces.vlr_ces_pago = paid_now;
        ces.cnsfct = cnsfct;
        add(ces);
        EXPECT_THAT(amounts(pay(option)), ElementsAreArray(rows)) << reason;
        EXPECT_EQ(traced().find(named) != std::string::npos, is_named) << reason;
    }
}

/// An advance whose severance to pay was never entered reads as none: its interest was paid alone and its severance by
/// no run, without a word. It is named and left out whole until its amount is entered, as treasury leaves it out; a
/// run that pays no severance of it, or an advance that treasury pays, has nothing to name.
TEST_F(Severance, APartialPaymentWhoseSeveranceToPayWasNeverEnteredIsNamedAndLeftOut) {
    hire({.empleado = "TWO"});
    const std::string named = "NO PROCESADO - Empleado OLD registro CES: CES:VLR_CES_PAGO en blanco\n";
    const struct {
        const char* option;
        const char* cnsfct;
        std::vector<std::string> rows;
        bool is_named;
    } cases[] = {
        {"AAE", "", {"CP 0 400", "IP 0 48"}, true},
        {"PIE", "", {"IP 0 48", "IP 0 48"}, false},
        {"AAE", "F-9", {"CP 0 400", "IP 0 48"}, false},
    };
    for (const Sql& none : never_entered()) {
        for (const auto& [option, cnsfct, rows, is_named] : cases) {
            SCOPED_TRACE(fmt::format("{} in {} linked to '{}'", none.text(), option, cnsfct));
            empty<Ces>();
            Ces unentered = due("OLD", "P");
            unentered.cnsfct = cnsfct;
            add(unentered, due("TWO", "P"));
            db.execute(Sql("UPDATE CES SET VLR_CES_PAGO = ") + none + Sql(" WHERE EMPLEADO = 'OLD'"));
            EXPECT_THAT(amounts(pay(option)), ElementsAreArray(rows));
            EXPECT_EQ(traced().find(named) != std::string::npos, is_named) << traced();
        }
    }
}

/// A figure to pay that was never entered reads as none, on a consolidation as on an advance: a consolidation paid its
/// interest alone and its severance by no run (or whole as the difference not paid now), and a row whose interest to
/// pay was never entered paid its severance alone and its interest by no run, without a word; so did a consolidation
/// whose severance was never entered with its difference not paid now. Each is named and left out whole until its
/// figure is entered; a run that pays none of that figure, or an advance whose interest treasury pays, has nothing to
/// name.
TEST_F(Severance, AFigureToPayThatWasNeverEnteredIsNamedAndLeftOutWhereverTheRunPaysIt) {
    hire({.empleado = "TWO"});
    const Sql severance("UPDATE CES SET VLR_CES_PAGO = ");
    const Sql interest("UPDATE CES SET VLR_INT_PAGO = ");
    const Sql owed("UPDATE CES SET VLR_CESANTIA = ");
    const struct {
        const Sql& spoilt;
        const char* named;
        const char* kind;
        const char* annual_concept;
        const char* option;
        const char* cnsfct;
        std::vector<std::string> rows;
        bool is_named;
    } cases[] = {
        {severance, "CES:VLR_CES_PAGO", "C", "", "AAE", "", {"CP 0 400", "IP 0 48"}, true},
        {severance, "CES:VLR_CES_PAGO", "C", "AN", "AAE", "", {"CP 0 400", "IP 0 48"}, true},
        {severance, "CES:VLR_CES_PAGO", "C", "AN", "PAE", "", {"CP 0 400", "IP 0 48"}, false},
        {interest, "CES:VLR_INT_PAGO", "C", "AN", "AAE", "", {"CP 0 400", "IP 0 48"}, true},
        {interest, "CES:VLR_INT_PAGO", "P", "", "AAE", "", {"CP 0 400", "IP 0 48"}, true},
        {interest, "CES:VLR_INT_PAGO", "P", "", "PCE", "", {"CP 0 400", "CP 0 400"}, false},
        {interest, "CES:VLR_INT_PAGO", "P", "", "AAE", "F-9", {"CP 0 400", "IP 0 48"}, false},
        {owed, "CES:VLR_CESANTIA", "C", "AN", "AAE", "", {"CP 0 400", "IP 0 48"}, true},
        {owed, "CES:VLR_CESANTIA", "C", "", "AAE", "", {"C 0 400", "I 0 48", "CP 0 400", "IP 0 48"}, false},
        {owed, "CES:VLR_CESANTIA", "P", "AN", "AAE", "", {"CP 0 400", "IP 0 48", "CP 0 400", "IP 0 48"}, false},
    };
    for (const Sql& none : never_entered()) {
        for (const auto& [spoilt, column, kind, annual_concept, option, cnsfct, rows, is_named] : cases) {
            SCOPED_TRACE(fmt::format("{} in {} of kind {} in {} linked to '{}' with annual concept '{}'", none.text(),
                                     column, kind, option, cnsfct, annual_concept));
            set("Kvps:CptoAnual", annual_concept);
            empty<Ces>();
            Ces unentered = due("OLD", kind);
            unentered.cnsfct = cnsfct;
            add(unentered, due("TWO", "P"));
            db.execute(spoilt + none + Sql(" WHERE EMPLEADO = 'OLD'"));
            EXPECT_THAT(amounts(pay(option)), ElementsAreArray(rows));
            const std::string named = fmt::format("NO PROCESADO - Empleado OLD registro CES: {} en blanco\n", column);
            EXPECT_EQ(traced().find(named) != std::string::npos, is_named) << traced();
        }
    }
}

TEST_F(Severance, ThatIsNotOwedByThisPayrollIsPassedOver) {
    hire({.empleado = "GONE", .estado = "R"});
    hire({.empleado = "AWAY", .clase_nom = "02"});
    Ces paid = due("OLD", "P", 11);
    paid.estado = "3";
    add(due("OLD", "P", 9), paid, due("GONE", "P"), due("AWAY", "P"), due("NOBODY", "P"));
    EXPECT_THAT(pay(), IsEmpty());
    // Only a code that names no employee at all is named: its severance is owed, but to no one the suite knows.
    EXPECT_EQ(traced(),
              "NO PROCESADO - Empleado NOBODY registro CES: CES:EMPLEADO no existe\nCesantias no generadas\n");
    EXPECT_THAT(prompts.messages, ElementsAre("Cesantias no generadas|Revise"));

    Ces committed = due("OLD", "P", 12);
    committed.cnsfct = "F-9";
    add(committed, due("OLD", "X", 13));
    EXPECT_THAT(amounts(pay()), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("Ya generado CES:CNSFCT F-9\nConceCUTIVO DE Cuentas por Pagar - Ya generado "
                                    "CES:CNSFCT F-9 - CES:VLR_INT_PAGO no se paga en nomina\nConceptos de Cesantias "
                                    "mal definidos"));
}

TEST_F(Severance, LinkedByATreasuryBatchOfAnotherWorkstationWhileTheRunReadsItIsPaidOnlyThere) {
    if (!on_postgresql()) GTEST_SKIP() << "a file has one writer at a time";
    add(due("OLD", "P"));
    // The batch has linked the advance and not yet committed when the run begins.
    Database workstation(connect(database.address()));
    Transaction batch(workstation, treasury_lock);
    Ces linked = due("OLD", "P");
    linked.cnsfct = "F-9";
    workstation.update(linked, linked.cnsfct);
    std::thread committing = commit_once_another_waits(workstation, batch);
    const std::vector<Nvn> rows = pay();
    committing.join();
    EXPECT_THAT(rows, IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("Ya generado CES:CNSFCT F-9 - CES:VLR_INT_PAGO no se paga en nomina"));
}

/// A batch sends the fund an advance with its interest, and links it: paid here too, the interest was paid twice, 48 to
/// the fund and 48 in payroll. Sent without it, the interest was paid by a run before the batch.
TEST_F(Severance, TheInterestOfAnAdvanceLinkedToACommitmentIsNotPaidInPayroll) {
    Ces sent = due("OLD", "P", 12);
    sent.cnsfct = "F-9";
    add(due("OLD", "P"), sent);
    const struct {
        const char* option;
        std::vector<std::string> rows;
    } cases[] = {
        {"AAE", {"CP 0 400", "IP 0 48"}},
        {"PIE", {"IP 0 48"}},
    };
    for (const auto& [option, rows] : cases) {
        EXPECT_THAT(amounts(pay(option)), ElementsAreArray(rows)) << option;
        EXPECT_THAT(traced(), HasSubstr("Ya generado CES:CNSFCT F-9 - CES:VLR_INT_PAGO no se paga en nomina\n"))
            << option;
    }
    EXPECT_THAT(amounts(pay("AAf")), IsEmpty());
    EXPECT_EQ(
        traced(),
        "OLD,CP,400,2026,03,1\nOLD,IP,48,2026,03,1\n"
        "ConceCUTIVO DE Cuentas por Pagar - Ya generado CES:CNSFCT F-9\n"
        "ConceCUTIVO DE Cuentas por Pagar - Ya generado CES:CNSFCT F-9 - CES:VLR_INT_PAGO no se paga en nomina\n");
}

TEST_F(Severance, PaidByAFundIsListedAndCountedButNotStored) {
    add(due("OLD", "P"));
    EXPECT_THAT(pay("AAf"), IsEmpty());
    EXPECT_EQ(traced(), "OLD,CP,400,2026,03,1\nOLD,IP,48,2026,03,1\n");
    EXPECT_EQ(glo.numero, 2);
    EXPECT_EQ(glo.valores, 448);
}

TEST_F(Severance, NeedsRowsAndAllEightConcepts) {
    const std::string verdict = "Conceptos de Cesantias mal definidos Revise Parametros de Cesantias\n";
    pay();
    EXPECT_EQ(traced(), "NO HAY cesantias DISPONIBLES \n" + verdict);

    add(due("OLD", "P"));
    db.execute(Sql("UPDATE PCE SET CPTO_INTNVO = 'NONE'"));
    EXPECT_THAT(pay(), IsEmpty());
    EXPECT_EQ(traced(), verdict);

    db.execute(Sql("UPDATE PCE SET CPTO_INTNVO = ''"));
    pay();
    EXPECT_THAT(traced(), HasSubstr("pce:cpto_intnvo Revise Parametros de Cesantias\n" + verdict));
}

}  // namespace
}  // namespace dezor
