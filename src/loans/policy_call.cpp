#include "loans/policy_call.h"

#include <cmath>

#include "frame/run/run.h"

namespace dezor::loans {
namespace {

constexpr double least_amount = 1e-6;

void check_finite(double amount, std::string_view name) {
    if (!std::isfinite(amount)) throw BadData(fmt::format("{} fuera de rango", name));
}

std::vector<Tbn> rows_of(const Charges& charges) {
    std::vector<Tbn> rows;
    rows.reserve(charges.size());
    for (const Charge& charge : charges) {
        if (charge.concepto.blank() && !charge.even_without_concept) continue;
        check_amount(charge.valor, "TBN:VALOR");
        // Each row is the decimal it was worked out as, not a neighbour of it that arithmetic left.
        const double valor = as_decimal(charge.valor);

        // Where commitments take the whole balance, or an instalment over very many periods all but equals its
        // interest, arithmetic leaves crumbs: an amount within a millionth of nothing is none.
        if (valor > least_amount) rows.push_back({charge.concepto, valor, charge.moneda, charge.tasa});
    }
    return rows;
}

void narrow_to_loan(Tables& tables, const Msp& msp, const Cmp& cmp, const Emp& emp) {
    tables.narrow<Lib>(Sql("Select * from LIB  WHERE  LIB.EMPLEADO = ? AND  LIB.N_PRESTAMO = ? ORDER BY LIB.FECHA",
                           msp.empleado, msp.n_prestamo));
    tables.narrow<Cep>(select_all<Cep>() + Sql(" WHERE N_PRESTAMO = ?", msp.n_prestamo));
    tables.narrow<Dcpt>(select_all<Dcpt>() + Sql(" WHERE CNSMSPS = ?", msp.n_prestamo));
    tables.narrow<Emp>(select_all<Emp>() + Sql(" WHERE EMPLEADO = ?", msp.empleado));
    tables.narrow<Hsl>(select_all<Hsl>() + Sql(" WHERE EMPLEADO IN (?, ?)", msp.empleado, emp.empleado));
    tables.narrow<Cpt>(select_all<Cpt>() + Sql(" WHERE CONCEPTO = ?", cmp.cpto_s));
    tables.narrow<Cvr>(select_all<Cvr>() + Sql(" WHERE CONCEPTO IN (?, ?, ?)", cmp.cpto_k, cmp.cpto_i, cmp.cpto_s));
    tables.narrow<Mndc>(select_all<Mndc>() +
                        Sql(" WHERE ORIGEN IN (?, ?) OR ORIGEN IN (SELECT MONEDA FROM HSL WHERE EMPLEADO = ?)",
                            cmp.monedaint, cmp.monedaintm, msp.empleado));
}

}  // namespace

std::optional<std::vector<Tbn>> apply(Policy policy, Loan& loan) {
    const double recorded_instalment = loan.msp.cuota;
    const double recorded_rate = loan.msp.i;
    try {
        // The instalment is what the borrower repays: one stored below nothing paid the capital out as unpaid
        // interest, or charged none of it, without a word.
        if (recorded_instalment < 0) throw BadData("MSP:CUOTA es negativo");
        // Repaid below nothing, the loan would owe more than its total, and be charged interest and capital on it.
        if (loan.msp.acum_pag < 0) throw BadData("MSP:ACUM_PAG es negativo");
        // Reckoned over an interval below nothing, the interest came out below nothing and went uncharged.
        if (loan.msp.per_i < 0) throw BadData("MSP:PER_I es negativo");
        const Charges charges = policy(loan);
        check_finite(loan.msp.cuota, "MSP:CUOTA");
        // The instalment is charged again in later runs, so it keeps the decimal that it was worked out as.
        if (loan.stores) loan.msp.cuota = as_decimal(loan.msp.cuota);
        return rows_of(charges);
    } catch (const BadData& bad) {
        trace_skipped(loan.suite.trace, loan.msp.empleado, loan.msp.n_prestamo, bad);
        loan.msp.cuota = recorded_instalment;
        loan.msp.i = recorded_rate;
        loan.stores = false;
        return std::nullopt;
    }
}

void call_on_buffers(Suite& suite, Policy policy) {
    Buffers& buffers = suite.buffers;
    Msp& msp = buffers.of<Msp>();
    Tables tables(suite.db);
    Loan loan{.msp = msp,
              .cmp = buffers.of<Cmp>(),
              .mam = buffers.of<Mam>(),
              .emp = buffers.of<Emp>(),
              .cpr = buffers.of<Cpr>(),
              .tnm = buffers.of<Tnm>(),
              .suite = suite,
              .tables = tables,
              .mode = Mode::of(suite.glo)};
    narrow_to_loan(tables, msp, loan.cmp, loan.emp);

    const std::vector<Tbn> rows = apply(policy, loan).value_or(std::vector<Tbn>());
    if (loan.stores) {
        // The caller's whole row, since the instalment belongs to the terms in it; but not the dates filled in.
        Msp stored = msp;
        stored.cuota = loan.msp.cuota;
        stored.i = loan.msp.i;
        suite.db.update(stored, stored);
    }
    msp = loan.msp;
    suite.tab_n.insert(suite.tab_n.end(), rows.begin(), rows.end());
}

}  // namespace dezor::loans
