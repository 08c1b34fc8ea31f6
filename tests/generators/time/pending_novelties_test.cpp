#include "generators/time/pending_novelties.h"

#include "platform/dictionary/adjustments.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

using PendingNovelties = PayrollTest;

TEST_F(PendingNovelties, AreCarriedOnceDueUnderTheEmployeesPresentCodes) {
    hire({.empleado = "E1", .org = {.dpto = "NOW"}});
    hire({.empleado = "GONE", .estado = "R"});
    add_concept("A");
    add_concept("B");
    generate(ogen_tnnp);
    EXPECT_THAT(prompts.messages, ElementsAre("NO HAY NOVEDADES PENDIENTES DISPONIBLES|"));

    for (Nvp nvp : {Nvp{.numero = "1", .empleado = "E1", .concepto = "B", .valor = 7, .f_p_liq = cpr.f_fin},
                    Nvp{.numero = "2",
                    .empleado = "E1",
                    .concepto = "A",
                    .horas = 3,
                    .referencia = "REF",
                    .org = {.dpto = "OLD"}},
                    Nvp{.empleado = "E1", .concepto = "A", .f_p_liq = cpr.f_fin + 1},
                    Nvp{.empleado = "E1", .concepto = "A", .estado = "X"}, Nvp{.empleado = "NONE", .concepto = "A"},
                    Nvp{.empleado = "GONE", .concepto = "B"}, Nvp{.empleado = "E1", .concepto = "C"}}) {
        nvp.tipo_nom = "MS";
        nvp.clase_nom = "01";
        add(nvp);
    }
    const std::vector<Nvn> rows = generate(ogen_tnnp);

    ASSERT_THAT(amounts(rows), ElementsAre("A 3 0", "B 0 7"));
    EXPECT_THAT((std::vector<std::string_view>{rows[0].operacion, rows[0].n_prestamo, rows[0].numeronvp,
                                               rows[0].org.dpto, rows[0].mes_contable}),
                ElementsAre("2", "2", "REF", "NOW", ""));
    EXPECT_EQ(traced(), "Empleado no existe  NONE\nEmpleado no activo GONE\nConcepto no existe C\n");
}

/// Payroll marks a pending novelty it has paid "X"; one marked "x" by hand, or stored with a blank after the mark by
/// another program, was paid all the same, and carried again it would be paid twice.
TEST_F(PendingNovelties, MarkedPaidInSmallLettersAreNotCarriedAgain) {
    hire({.empleado = "E1"});
    add_concept("A");
    const Sql marks[] = {Sql("UPDATE NVP SET ESTADO = 'x' WHERE NUMERO = '1'"),
                         Sql("UPDATE NVP SET ESTADO = 'X ' WHERE NUMERO = '1'"),
                         Sql("UPDATE NVP SET ESTADO = 'x ' WHERE NUMERO = '1'")};
    for (const Sql& marked : marks) {
        SCOPED_TRACE(marked.shown());
        empty<Nvp>();
        add(Nvp{.tipo_nom = "MS", .clase_nom = "01", .numero = "1", .empleado = "E1", .concepto = "A", .valor = 50'000},
            Nvp{.tipo_nom = "MS", .clase_nom = "01", .numero = "2", .empleado = "E1", .concepto = "A", .valor = 7});
        db.execute(marked);
        EXPECT_THAT(amounts(generate(ogen_tnnp)), ElementsAre("A 0 7"));
    }
}

/// A figure that was never entered reads as none: a novelty of a value alone whose value was never entered was carried
/// as a novelty of nothing, paid nothing and marked paid, without a word. One that carries the other figure is carried.
TEST_F(PendingNovelties, CarryingNothingForAFigureNeverEnteredAreNamedAndNotCarried) {
    hire({.empleado = "E1"});
    add_concept("A");
    const struct {
        Nvp nvp;
        const char* column;
        const char* row;  ///< none where it is named
    } cases[] = {
        {{.numero = "1", .valor = 50'000}, "VALOR", nullptr},
        {{.numero = "2", .horas = 8}, "HORAS", nullptr},
        {{.numero = "3", .horas = 8}, "VALOR", "A 8 0"},
        {{.numero = "4", .valor = 50'000}, "HORAS", "A 0 50000"},
    };
    for (const Sql& none : never_entered()) {
        for (const auto& [nvp, column, row] : cases) {
            SCOPED_TRACE(fmt::format("{} in {} of {}", none.text(), column, nvp.numero));
            empty<Nvp>();
            Nvp pending = nvp;
            pending.tipo_nom = "MS";
            pending.clase_nom = "01";
            pending.empleado = "E1";
            pending.concepto = "A";
            add(pending);
            db.execute(Sql("UPDATE NVP SET ") + Sql(*Nvp::table().column(column)) + Sql(" = ") + none);
            const std::vector<Nvn> rows = generate(ogen_tnnp);
            if (row) {
                EXPECT_THAT(amounts(rows), ElementsAre(row));
                EXPECT_EQ(traced(), "");
            } else {
                EXPECT_THAT(amounts(rows), IsEmpty());
                EXPECT_EQ(traced(), fmt::format("NO PROCESADO - Empleado E1 registro {}: NVP:{} en blanco\n",
                                                nvp.numero, column));
            }
        }
    }
}

TEST_F(PendingNovelties, FollowTheirOwnPayrollNotTheOneTheEmployeeMovedTo) {
    hire({.empleado = "E1", .clase_nom = "02"});
    add_concept("A");
    add(Nvp{.tipo_nom = "MS", .clase_nom = "01", .numero = "1", .empleado = "E1", .concepto = "A", .horas = 3},
        Nvp{.tipo_nom = "MS", .clase_nom = "02", .numero = "2", .empleado = "E1", .concepto = "A", .horas = 5});
    EXPECT_THAT(amounts(generate(ogen_tnnp)), ElementsAre("A 3 0"));
}

}  // namespace
}  // namespace dezor
