#pragma once

#include "platform/dictionary/loans.h"
#include "support/payroll_test.h"

namespace dezor {

/// A loan of 1,200,000 over twelve months at 24 %, with 1,000,000 still owed. It was last charged on 15 February:
/// by 30 March that is 43 days, or 45 on 30-day months. A month's interest is 20,000 and its insurance 600.
/// The concepts are K capital, I interest, S insurance, M arrears, N shortfall and P disbursement.
class LoanTest : public PayrollTest {
protected:
    LoanTest() {
        for (const char* concepto : {"K", "I", "S", "M", "N", "P"}) add_concept(concepto);
    }

    Emp borrower = hire({.empleado = "E1", .org = {.dpto = "PRO"}});
    Msp msp{.n_prestamo = "L1",
            .empleado = "E1",
            .estado = "1",
            .clase_pre = "C1",
            .tp_amortiza = "T1",
            .f_aprobado = Date(2025, 12, 5),
            .f_inicio = Date(2025, 12, 30),
            .valor = 1'200'000,
            .monto_t = 1'200'000,
            .acum_pag = 200'000,
            .cuota = 100'000,
            .cuotas_pag = "2",
            .plazo = 360,
            .amortizacion = 30,
            .f_ult_dscto = Date(2026, 2, 15),
            .pag_interes = "A",
            .i = 24,
            .per_i = 30,
            .f_ult_int = Date(2026, 2, 15),
            .tasa_seg = 50};
    Cmp cmp{.clase_pre = "C1",
            .cpto_k = "K",
            .cpto_i = "I",
            .cpto_s = "S",
            .cpto_im = "M",
            .cpto_kneg = "N",
            .cpto_pag = "P",
            .tasa_i = 12,
            .fct_seg = 1.2};
    Mam mam{.tp_amortiza = "T1", .dll_gen = "PGANU"};
};

/// Rows as "I 20000, K 80000", to the cent.
std::string listed(const auto& rows) {
    std::string text;
    for (const auto& row : rows) {
        text += fmt::format("{}{} {}", text.empty() ? "" : ", ", row.concepto, rounded(row.valor, Unit::cents));
    }
    return text;
}

}  // namespace dezor
