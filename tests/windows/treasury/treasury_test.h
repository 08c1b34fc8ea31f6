#pragma once

#include "platform/dictionary/loans.h"
#include "platform/dictionary/treasury.h"
#include "support/payroll_test.h"

namespace dezor::treasury {

/// Company "01" with the suppliers "A" and "B", the employees "1" and "2", and loans of the class "LI", whose concept
/// "D" is booked as a debit to "1365" and a credit to "2335".
class TreasuryTest : public PayrollTest {
protected:
    TreasuryTest() {
        glo.ciausr = "01";
        glo.modulo = "Tnp";
        hire({.empleado = "1", .apellido = "Zapata", .org = {.dpto = "PRO", .ccosto = "CORTE"}});
        hire({.empleado = "2", .apellido = "Arango", .org = {.dpto = "ADM", .ccosto = "CAJA"}});
        add(Pro{"A", "Almacenes Alfa", "05001"}, Pro{"B", "Banco Beta"}, Cmp{.clase_pre = "LI", .cpto_pag = "D"});
        add(Ipf{"01", "1365", "Prestamos a empleados", "A", "DB"}, Ipf{"01", "2335", "Por pagar", "P", "CR", "2"});
        add_booked_concept("D", "1365");
    }

    void add_booked_concept(std::string_view concepto, std::string_view imputacion) {
        add_concept(concepto);
        set_for(concepto, "Fct:Imputacion", imputacion);
        set_for(concepto, "Fct:ImputaCXP", "2335");
    }

    /// A loan of employee "1" that waits for its disbursement.
    static Msp loan(std::string_view number, std::string_view supplier, double valor, int day_of_march = 10) {
        return {.n_prestamo = number,
                .empleado = "1",
                .estado = "1",
                .clase_pre = "LI",
                .f_aprobado = Date(2026, 3, day_of_march),
                .valor = valor,
                .monto_t = 1'000'000,
                .ind_pag = "1",
                .proveedor = supplier};
    }

    /// Each line as "third party, imputation, side, amount", in the order of the document numbers.
    std::vector<std::string> booked() {
        std::vector<std::string> lines;
        for (const Fct& fct : db.all<Fct>(Sql("SELECT * FROM FCT ORDER BY N_FACTURA"))) {
            for (const Fcti& line : db.all<Fcti>(Sql("SELECT * FROM FCTI WHERE CNSFCT = ?", fct.cnsfct))) {
                lines.push_back(fmt::format("{} {} {} {}", fct.idtercero, line.imputacion, line.db_cr, line.vr_total));
            }
        }
        return lines;
    }

    /// For each source row, the third party of the commitment that it is linked to, or "-".
    template <class Row>
    std::string links() {
        std::string parties;
        for (const Row& row : db.all<Row>()) {
            parties += row.cnsfct.blank() ? "-" : db.find<Fct>(row.cnsfct).value().idtercero.str();
        }
        return parties;
    }

    void pay(std::string_view third_party, double amount) {
        db.execute(Sql("UPDATE FCT SET ACUM_PAG = ? WHERE IDTERCERO = ?", amount, third_party));
    }
};

}  // namespace dezor::treasury
