/*
 * Checks that ogen_tnk turns overtime typed in four tables, PUE, PDE, PHE and PTLQ, into NVN rows.
 * The fixture hires E1 and records template L, whose cells give PDE hours their concept; each test
 * types its rows in, runs the generator and compares the rows, the prompts or the trace. Hours
 * that cannot be paid are expected to be named in the trace while the remaining ones are still
 * written.
 */
#include "generators/time/overtime_templates.h"

#include "platform/dictionary/overtime.h"
#include "platform/dictionary/times.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

class OvertimeTemplates : public PayrollTest {
protected:
    OvertimeTemplates() {
        hire({.empleado = "E1",
              .turno = "T1",
              .org = {.dpto = "OWN", .ccosto = "OWN", .subdivision = "OWN", .producto = "OWN", .cdg_ccf = "OWN"}});
        add_concept("A", 1.75);
        add_concept("B");
        // Cell 5 names a concept that is never added, so hours typed in HORAS_5 of a PDE row have
        // nothing to be paid under.
        add(Pld{.plantilla = "L", .cpto_1 = "B", .cpto_3 = "A", .cpto_5 = "NONE", .cpto_9 = "B"});
    }

    // Takes the row by value and fills in the payroll key. Only employee and period can be chosen
    // by the caller; the other key fields are overwritten.
    void type_in(auto row) {
        if (row.empleado.blank()) row.empleado = "E1";
        if (row.periodo.blank()) row.periodo = "1";
        row.tipo_nom = "MS";
        row.clase_nom = "01";
        row.ano = "2026";
        row.mes = "03";
        add(row);
    }

    const Date day{2026, 3, 5};
    const Organisation typed{.dpto = "ROW", .ccosto = "ROW", .subdivision = "ROW", .producto = "ROW", .cdg_ccf = "ROW"};
};

TEST_F(OvertimeTemplates, GiveRowsSourceBySource) {
    type_in(Ptlq{.concepto = "A", .f_novedad = {day}, .horas = 6, .valor = 60, .turno = "T2", .org = typed});
    // An authorised row gives no novelty, so its 9 hours must not appear below.
    type_in(Ptlq{.concepto = "A", .horas = 9, .autorizado = 1});
    // Group 1 has a value but no hours and gives no row. Group 12 is rounded to two decimals:
    // 1.234 to 1.23 and 5.005 to 5.01.
    type_in(Phe{.cpto_1 = "A", .valor_1 = 9, .cpto_12 = "B", .horas_12 = 1.234, .valor_12 = 5.005});
    type_in(
        Pde{.plantilla = "L", .fecha = day, .horas_3 = 2.345, .horas_5 = 9, .horas_9 = 3, .salario = 9, .org = typed});
    type_in(Pde{.plantilla = "NO", .horas_3 = 9});
    type_in(Pue{.concepto = "A", .valor = 100, .ccosto = "ROW"});
    type_in(Pue{.concepto = "A", .horas = -1});
    type_in(Pue{.empleado = "NONE", .concepto = "A", .horas = 9});

    const std::vector<Nvn> rows = generate(ogen_tnk);

    // The rows follow the order PUE, PDE, PHE, PTLQ, not the order of typing. The PDE row gives
    // two of them, from cells 3 and 9.
    ASSERT_THAT(each(rows, &Nvn::horas), ElementsAre(0, 2.35, 3, 1.23, 6));
    EXPECT_THAT(each(rows, &Nvn::valor), ElementsAre(100, 0, 0, 5.01, 60));
    EXPECT_THAT(each(rows, &Nvn::concepto), ElementsAre("A", "A", "B", "B", "A"));
    EXPECT_THAT(each(rows, &Nvn::turno), ElementsAre("T1", "T1", "T1", "T1", "T2"));
    // A PDE row puts its day in f_p_liq and a PTLQ row in f_novedad; the other date is the end of
    // the period.
    EXPECT_THAT(each(rows, &Nvn::f_p_liq), ElementsAre(cpr.f_fin, day, day, cpr.f_fin, cpr.f_fin));
    EXPECT_THAT(each(rows, &Nvn::f_novedad), ElementsAre(cpr.f_fin, cpr.f_fin, cpr.f_fin, cpr.f_fin, day));
    // Only the cost centre is taken from the PDE row here; the rest is the employee's own. The
    // family fund code stays blank, though both carry one.
    EXPECT_EQ(rows[1].org, (Organisation{.dpto = "OWN", .ccosto = "ROW", .subdivision = "OWN", .producto = "OWN"}));
    EXPECT_EQ(rows[4].org, (Organisation{.dpto = "ROW", .ccosto = "ROW", .subdivision = "ROW", .producto = "OWN"}));
    EXPECT_THAT(prompts.messages, IsEmpty());
}

TEST_F(OvertimeTemplates, ValueADayFromItsOwnSalaryWhenAsked) {
    set("kvk:SalarioOSA", "s");
    type_in(Pde{.plantilla = "L", .horas_3 = 2, .salario = 2'400'000, .org = typed});

    const std::vector<Nvn> rows = generate(ogen_tnk);

    // An hour is worth 2,400,000 / 240 = 10,000, which at the factor 1.75 of concept A gives
    // 17,500, and 35,000 for two hours.
    ASSERT_THAT(amounts(rows), ElementsAre("A 2 35000"));
    // With the salary setting on, department and product also come from the typed row, unlike in
    // the test above.
    EXPECT_EQ(rows[0].org, (Organisation{.dpto = "ROW", .ccosto = "ROW", .subdivision = "OWN", .producto = "ROW"}));
}

TEST_F(OvertimeTemplates, ADayIsLeftOutWhereTheMonthHasNoHoursToValueIt) {
    set("kvk:SalarioOSA", "S");
    type_in(Pde{.plantilla = "L", .horas_3 = 2, .salario = 2'400'000});
    type_in(Pue{.concepto = "A", .horas = 1});
    // The hourly value divides by this figure, so zero leaves the PDE row without one.
    tnm.hors_por_mes = 0;

    EXPECT_THAT(amounts(generate(ogen_tnk)), ElementsAre("A 1 0")) << "the other sources are still paid";
    EXPECT_EQ(outcome, Outcome::done);
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro PDE: TNM:HORS_POR_MES es cero"));
}

/// Overtime under a concept that does not exist went unpaid in every period without a word; a template's other cells
/// are still paid.
TEST_F(OvertimeTemplates, HoursUnderAConceptThatDoesNotExistAreNamed) {
    type_in(Pue{.concepto = "NONE", .horas = 1});
    type_in(Pde{.plantilla = "L", .horas_3 = 2, .horas_5 = 9});
    // The groups of a PHE row stand alone: the unknown concept of group 2 does not hold back the
    // hour of group 1.
    type_in(Phe{.cpto_1 = "A", .horas_1 = 1, .cpto_2 = "NONE", .horas_2 = 4, .valor_2 = 40});
    type_in(Phe{.cpto_1 = "NONE", .valor_1 = 7});
    type_in(Ptlq{.concepto = "NONE", .horas = 6});

    EXPECT_THAT(amounts(generate(ogen_tnk)), ElementsAre("A 2 0", "A 1 0"));
    for (const char* line :
         {"Empleado E1 registro PUE: PUE:CONCEPTO no existe", "Empleado E1 registro PDE HORAS_5: PLD:CPTO_5 no existe",
          "Empleado E1 registro PHE HORAS_2: PHE:CPTO_2 no existe",
          "Empleado E1 registro PTLQ: PTLQ:CONCEPTO no existe"}) {
        EXPECT_THAT(traced(), HasSubstr(line));
    }
    EXPECT_THAT(traced(), Not(HasSubstr("PHE:CPTO_1"))) << "a group of no hours pays nothing, whatever its concept";
}

/// A group of a value whose hours were never entered read as one of no hours, and its overtime went unpaid without a
/// word. It is named; the template's other groups are still paid, and a group of no value needs no hours.
TEST_F(OvertimeTemplates, AGroupOfAValueWhoseHoursWereNeverEnteredIsNamed) {
    for (const Sql& none : never_entered()) {
        SCOPED_TRACE(none.text());
        // Rows of the pass before would otherwise be generated and traced again.
        empty<Phe>();
        type_in(Phe{.cpto_1 = "A", .valor_1 = 9, .cpto_2 = "B", .horas_2 = 2, .cpto_3 = "A"});
        db.execute(Sql("UPDATE PHE SET HORAS_1 = ") + none + Sql(", HORAS_3 = ") + none);

        EXPECT_THAT(amounts(generate(ogen_tnk)), ElementsAre("B 2 0"));
        // The whole trace is compared, so group 3, with neither hours nor value, must leave no
        // line.
        EXPECT_EQ(traced(), "NO PROCESADO - Empleado E1 registro PHE HORAS_1: PHE:HORAS_1 en blanco\n");
    }
}

TEST_F(OvertimeTemplates, MissOnlyTheSourcesThatAreInUse) {
    type_in(Ptlq{.concepto = "A", .horas = 1});
    EXPECT_THAT(generate(ogen_tnk), IsEmpty());
    EXPECT_THAT(prompts.messages, ElementsAre("NO HAY PLANTILLAS GRABADAS|Atencion"));

    // This row is of period 2 and pays nothing in period 1, yet with it recorded the run no longer
    // stops at the first message, and the PTLQ hour typed above is written.
    type_in(Pue{.periodo = "2", .concepto = "A", .horas = 9});
    EXPECT_THAT(amounts(generate(ogen_tnk)), ElementsAre("A 1 0"));
    EXPECT_THAT(prompts.messages, ElementsAre("Novedades de plantillas resumen no generadas|Atencion"));
}

}  // namespace
}  // namespace dezor
