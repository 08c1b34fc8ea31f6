#include "generators/time/piece_work.h"

#include "platform/dictionary/calendars.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

class PieceWork : public PayrollTest {
protected:
    PieceWork() {
        hire({.empleado = "E1", .estado = "R", .org = {.dpto = "PRO", .ccosto = "OWN"}});
        add(Cpt{.concepto = "SEW", .tipo = "1", .valor = 100, .pol_period = "LQ014"},
            Cpt{.concepto = "FREE", .tipo = "2", .pol_period = "LQ014"},
            Cpt{.concepto = "ORD", .tipo = "1", .valor = 9}, Cpt{.concepto = "NOC", .tipo = "1"},
            Cpt{.concepto = "DOM", .tipo = "1"}, Dnh{"01", sunday, "DO"}, Dnh{"01", sunday + 1, ""});
        set("DEST:EnvioProc", "MA");
    }

    /// Sewing pays 25 % more on the night shift T3 and doubles on the days of the classes listed.
    void surcharge_shift_and(std::string_view day_classes) {
        for (const auto& [name, value] : {std::pair<std::string_view, std::string_view>{"Turno", "T3"},
                                          {"CptAdicRec", "NOC"},
                                          {"FactorRec", "2500"},
                                          {"TipoDia", day_classes},
                                          {"CptAdicDom", "DOM"},
                                          {"FactorDom", "10000"}}) {
            set_for("SEW", name, value);
        }
    }

    /// What the generator adds when `work`, E1's sewing unless it says otherwise, is the only novelty recorded.
    std::vector<Nvn> price(Nvn work) {
        if (work.empleado.blank()) work.empleado = "E1";
        if (work.concepto.blank()) work.concepto = "SEW";
        RunKey{"MS", "01", "2026", "03", "1", work.envio.blank() ? "MA" : work.envio}.stamp(work);
        return generate([&](dezor::Run& run) {
            add(work);
            ogen_dest(run);
            db.execute(Sql("DELETE FROM NVN WHERE ENVIO <> 'XX'"));
        });
    }

    const Date sunday{2026, 3, 8};
};

TEST_F(PieceWork, IsPricedByTheUnitWithItsSurcharges) {
    surcharge_shift_and("fedo");
    add(Cpt{.concepto = "HEM", .tipo = "1", .valor = 50, .pol_period = "lq014"});
    const struct {
        const char* reason;
        Nvn work;
        std::vector<std::string> rows;
    } cases[] = {
        {"the recorded value does not count", {.horas = 2, .valor = 7}, {"SEW 2 200"}},
        {"the shift matches in any case", {.horas = 2, .turno = "t3"}, {"SEW 2 200", "NOC 2 50"}},
        {"both surcharges start from the base",
         {.horas = 2, .turno = "T3", .f_novedad = sunday},
         {"SEW 2 200", "NOC 2 50", "DOM 2 200"}},
        {"a blank day class is on no list", {.horas = 2, .f_novedad = sunday + 1}, {"SEW 2 200"}},
        {"no hours", {.turno = "T3"}, {}},
        {"no price", {.concepto = "FREE", .horas = 2}, {}},
        {"no piece-work concept", {.concepto = "ORD", .horas = 2}, {}},
        // Passed over, its work went unpaid without a word.
        {"the policy in small letters", {.concepto = "HEM", .horas = 2}, {"HEM 2 100"}},
        {"no employee", {.empleado = "NONE", .horas = 2}, {}},
    };
    for (const auto& [reason, work, rows] : cases) {
        EXPECT_EQ(amounts(price(work)), rows) << reason;
        EXPECT_EQ(prompts.messages.empty(), !rows.empty()) << reason;
    }
}

/// Piece-work that has no price, or that is recorded under a code that names no one, would go unpaid without a word;
/// work that is no piece-work, or of no hours, is not this run's to name.
TEST_F(PieceWork, WorkOfNoPriceOrOfNoOneIsNamed) {
    add(Cpt{.concepto = "LOSS", .tipo = "1", .valor = -5, .pol_period = "LQ014"});
    const struct {
        const char* reason;
        Nvn work;
        const char* line;  ///< none: no line at all
    } cases[] = {
        {"no price", {.cnsnvn = 7, .concepto = "FREE", .horas = 2}, "Empleado E1 registro 7: CPT:VALOR es cero"},
        {"a price below nothing",
         {.cnsnvn = 7, .concepto = "LOSS", .horas = 2},
         "Empleado E1 registro 7: CPT:VALOR es negativo"},
        {"no one", {.cnsnvn = 7, .empleado = "NONE", .horas = 2}, "Empleado NONE registro 7: NVN:EMPLEADO no existe"},
        {"no price and no hours", {.cnsnvn = 7, .concepto = "FREE"}, nullptr},
        {"no one, and no piece-work", {.cnsnvn = 7, .empleado = "NONE", .concepto = "ORD", .horas = 2}, nullptr},
    };
    for (const auto& [reason, work, line] : cases) {
        EXPECT_THAT(price(work), IsEmpty()) << reason;
        if (line) {
            EXPECT_THAT(traced(), HasSubstr(fmt::format("NO PROCESADO - {}\n", line))) << reason;
        } else {
            EXPECT_THAT(traced(), Not(HasSubstr("NO PROCESADO"))) << reason;
        }
    }
}

TEST_F(PieceWork, ASurchargeFactorIsReadWholeSo10000IsAllOfThePay) {
    set_for("SEW", "TipoDia", "DO");
    set_for("SEW", "CptAdicDom", "DOM");
    set_for("SEW", "FactorDom", "10000");
    // Cut to four characters, 10000 would be 1000 ten-thousandths: 20 of the 200, not all of it.
    EXPECT_THAT(amounts(price({.horas = 2, .f_novedad = sunday})), ElementsAre("SEW 2 200", "DOM 2 200"));

    set_for("SEW", "FactorDom", "12500");
    EXPECT_THAT(amounts(price({.horas = 2, .f_novedad = sunday})), ElementsAre("SEW 2 200", "DOM 2 250"));
}

TEST_F(PieceWork, ASurchargeFactorTypedAsNoNumberIsNamedAndLeavesOutItsWorkWhole) {
    // Work 41 is on the surcharged shift and day, at 100 a unit; work 42 earns no surcharge, so reads no factor.
    const Nvn surcharged{
        .cnsnvn = 41, .empleado = "E1", .concepto = "SEW", .horas = 2, .turno = "T3", .f_novedad = sunday};
    const Nvn plain{
        .cnsnvn = 42, .empleado = "E1", .concepto = "SEW", .horas = 3, .turno = "T1", .f_novedad = sunday + 1};
    const char* const skipped = "NO PROCESADO - Empleado E1 registro 41: ";
    const struct {
        const char* reason;
        std::vector<std::pair<const char*, const char*>> variables;
        std::vector<std::string> rows;
        std::string line;
    } cases[] = {
        {"both factors read", {}, {"SEW 2 200", "NOC 2 50", "DOM 2 200", "SEW 3 300"}, ""},
        {"a shift factor with its sign",
         {{"FactorRec", "25%"}},
         {"SEW 3 300"},
         std::string(skipped) + "FactorRec '25%' no es un numero\n"},
        {"a day factor with a comma, after a sound shift factor",
         {{"FactorDom", "1,5"}},
         {"SEW 3 300"},
         std::string(skipped) + "FactorDom '1,5' no es un numero\n"},
        {"a blank factor pays no surcharge", {{"FactorRec", ""}}, {"SEW 2 200", "DOM 2 200", "SEW 3 300"}, ""},
        {"a surcharge without concept reads no factor",
         {{"CptAdicRec", ""}, {"FactorRec", "abc"}},
         {"SEW 2 200", "DOM 2 200", "SEW 3 300"},
         ""},
    };
    for (const auto& [reason, variables, rows, line] : cases) {
        SCOPED_TRACE(reason);
        surcharge_shift_and("DO");
        for (const auto& [name, value] : variables) set_for("SEW", name, value);
        const std::vector<Nvn> written = generate([&](dezor::Run& run) {
            for (Nvn work : {surcharged, plain}) {
                RunKey{"MS", "01", "2026", "03", "1", "MA"}.stamp(work);
                add(work);
            }
            ogen_dest(run);
            db.execute(Sql("DELETE FROM NVN WHERE ENVIO = 'MA'"));
        });
        EXPECT_EQ(amounts(written), rows);
        EXPECT_EQ(traced(), line);
        EXPECT_EQ(glo.numero, std::ssize(rows)) << "the totals count only the rows written";
    }
}

TEST_F(PieceWork, PointsBackAtTheRecordedRow) {
    const Nvn row = price({.cnsnvn = 41,
                           .horas = 2,
                           .turno = "T1",
                           .horario = "H1",
                           .labor = "NOT",
                           .f_novedad = sunday,
                           .org = {.dpto = "NOT", .ccosto = "LINE"}})
                        .at(0);

    EXPECT_EQ(row.n_prestamo, "41");
    EXPECT_EQ(row.org, (Organisation{.dpto = "PRO", .ccosto = "LINE"}));
    EXPECT_THAT((std::vector{row.turno, row.labor, row.horario}), ElementsAre("T1", "H1", ""));
    EXPECT_THAT((std::vector{row.f_p_liq, row.f_novedad}), ElementsAre(sunday, sunday));
}

/// Work of no cost centre at all (NULL), as another module may record it, comes before that of a cost centre and
/// beside that of a blank one on either engine, so that both number the same novelties alike.
TEST_F(PieceWork, WorkOfNoCostCentreComesFirstOnEitherEngine) {
    const std::vector<Nvn> rows = generate([&](dezor::Run& run) {
        for (const Whole cnsnvn : {41, 42, 43, 44}) {
            Nvn work{.cnsnvn = cnsnvn, .empleado = "E1", .concepto = "SEW", .horas = 1, .org = {.ccosto = "LINE"}};
            RunKey{"MS", "01", "2026", "03", "1", "MA"}.stamp(work);
            add(work);
        }
        db.execute(Sql("UPDATE NVN SET CCOSTO = NULL WHERE CNSNVN = 43"));
        db.execute(Sql("UPDATE NVN SET CCOSTO = '' WHERE CNSNVN = 42"));
        db.execute(Sql("UPDATE NVN SET CCOSTO = ' ' WHERE CNSNVN = 44"));
        ogen_dest(run);
        db.execute(Sql("DELETE FROM NVN WHERE ENVIO <> 'XX'"));
    });

    EXPECT_THAT(each(rows, &Nvn::n_prestamo), ElementsAre("43", "42", "44", "41"));
}

/// A surcharge booked under a concept that does not exist is a novelty that no payroll pays: the work is left out whole
/// and named by the variable that names the concept.
TEST_F(PieceWork, ASurchargeUnderAConceptThatDoesNotExistIsNamedAndLeavesOutItsWorkWhole) {
    for (const char* variable : {"CptAdicRec", "CptAdicDom"}) {
        surcharge_shift_and("DO");
        set_for("SEW", variable, "NONE");
        EXPECT_THAT(amounts(price({.cnsnvn = 41, .horas = 2, .turno = "T3", .f_novedad = sunday})), IsEmpty())
            << variable;
        EXPECT_THAT(traced(),
                    HasSubstr(fmt::format("NO PROCESADO - Empleado E1 registro 41: {} no existe\n", variable)))
            << variable;
    }
}

/// A quantity that is no number cannot be priced: the work is left out with a line that names the quantity, not the
/// value that could not be worked out from it.
TEST_F(PieceWork, AQuantityTypedAsNoNumberIsNamed) {
    if (on_postgresql()) GTEST_SKIP() << "PostgreSQL holds only numbers there";
    const Sql typed[] = {Sql("UPDATE NVN SET HORAS = 'abc' WHERE CNSNVN = 9"),
                         Sql("UPDATE NVN SET HORAS = '8,5' WHERE CNSNVN = 9")};
    for (const Sql& update : typed) {
        const std::vector<Nvn> rows = generate([&](dezor::Run& run) {
            for (Nvn work : {Nvn{.cnsnvn = 9, .horas = 2}, Nvn{.cnsnvn = 10, .horas = 1}}) {
                work.empleado = "E1", work.concepto = "SEW";
                RunKey{"MS", "01", "2026", "03", "1", "MA"}.stamp(work);
                add(work);
            }
            db.execute(update);
            ogen_dest(run);
            db.execute(Sql("DELETE FROM NVN WHERE ENVIO <> 'XX'"));
        });
        EXPECT_THAT(amounts(rows), ElementsAre("SEW 1 100")) << update.shown();
        EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro 9: NVN:HORAS no es un numero\n"))
            << update.shown();
    }
}

TEST_F(PieceWork, SaysWhatIsMissing) {
    go_unattended();
    generate(ogen_dest);
    EXPECT_EQ(traced(), "No Hay Novedades Grabadas Revise Ausencias\n");

    for (const Nvn& no_work : {Nvn{.horas = 2, .operacion = "5"}, Nvn{.envio = "OT", .horas = 2}}) {
        price(no_work);
        EXPECT_EQ(traced(), "No Hay Novedades Grabadas para procesar Revise Novedades\n");
    }

    empty<Cpt>();
    price({.horas = 2});
    EXPECT_EQ(traced(), "No Hay Conceptos con politica LQ014 para liquidar Revise Ausencias\n");

    set("DEST:EnvioProc", "");
    price({.horas = 2});
    EXPECT_EQ(traced(), "No Esta definido Envio para generar Revise Variable de usuario DEST:EnvioProc\n");
}

}  // namespace
}  // namespace dezor
