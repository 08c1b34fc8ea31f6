#include "loans/computations/capital.h"
#include "loans/computations/insurance.h"
#include "loans/computations/interest_trace.h"
#include "loans/policies/policies.h"
#include "platform/payroll/salaries.h"

namespace dezor::loans {
namespace {

// What the class's concepts say of a loan repaid out of the salary.
/// "S" on the capital concept: MSP:CUOTA is the instalment itself, not a share of the salary, and has no cap.
constexpr ConceptVariable msp_base_dev{.key = "MSP:BaseDev"};
/// On the interest concept: blank, "S" or "A", the instalment includes its interest; else the interest comes on top.
constexpr ConceptVariable msp_tipo_cuota{.key = "MSP:TipoCuota"};

/// MSP:CUOTA is a percentage of the salary up to 100, and above that hundredths of one: 150 is 1.5 %.
double salary_instalment(const Msp& msp, const Hsl& hsl) {
    return hsl.salario * msp.cuota / (msp.cuota <= 100 ? 100 : 10'000);
}

bool pays_interest_last(const Msp& msp) {
    return msp.pag_interes.is("P");
}

/// Whatever part of the instalment goes beyond the amount lent.
double interest_beyond_loan(const Msp& msp, double vlr_cuo, double sld_ttl) {
    return std::min({std::max(msp.acum_pag + vlr_cuo - msp.valor, 0.0), vlr_cuo, sld_ttl});
}

struct Split {
    double capital = 0;
    double interest = 0;
};

/// No more than the salary's share is ever taken: a capital below zero comes off the interest.
Split within_instalment(double capital, double interest) {
    return capital > 0 ? Split{capital, interest} : Split{0, interest + capital};
}

Interest interest_on_balance(Loan& loan, double cuota_k, const Debug& debug) {
    const Answer of_concept = loan.interest_variable(msp_tp_calc_int_of_concept);
    const Answer tp_calc_int = of_concept.blank() ? calculation_type(loan) : of_concept;
    trace_calculation_type(debug, loan, tp_calc_int);

    const Interest interest = calcular_int(loan, tp_calc_int, {.year = YearLength::actual}, cuota_k);
    if (is_per_period(tp_calc_int)) {
        const Rate& rate = interest.rate;
        debug("Prestamo {} empleado {} MSP:I {} DiaAno$ {} DiaInt$ {} PrcInt$ {} SldTtl$ {}", loan.msp.n_prestamo,
              loan.msp.empleado, loan.msp.i, rate.dia_ano, rate.dia_int, rate.prc_int, interest.sld_ttl);
    }
    trace_if_not_due(debug, loan, interest.period);
    return interest;
}

Interest interest_of(Loan& loan, const Hsl& hsl, double cuota_k, const Debug& debug) {
    if (bears_interest(loan)) return interest_on_balance(loan, cuota_k, debug);
    if (loan.cmp.cpto_i.blank() || !pays_interest_last(loan.msp)) return no_interest(loan, cuota_k);
    return {.vlr_int = interest_beyond_loan(loan.msp, salary_instalment(loan.msp, hsl), interest_base(loan)),
            .cuota_k = cuota_k};
}

bool instalment_includes_interest(const Loan& loan) {
    const Answer tipo_cuota = loan.interest_variable(msp_tipo_cuota);
    return tipo_cuota.blank() || tipo_cuota.is("S") || tipo_cuota.is("A");
}

/// A share of the salary stops at what is owed; a fixed instalment has no cap.
double capital_of(const Loan& loan, double cuota_k, bool is_fixed, const Debug& debug) {
    const Text<4>& cpto_k = loan.cmp.cpto_k;
    const double sld_ttl = loan.balance();
    debug(" CMP:Cpto_K {} CuotaK$ {} SldTtl$ {}", cpto_k, is_fixed ? cuota_k : std::min(cuota_k, sld_ttl), sld_ttl);
    if (cpto_k.blank()) return 0;

    const double capital = is_fixed ? cuota_k : capped_capital(loan, cuota_k, sld_ttl);
    debug(" 2. CMP:Cpto_K {} CuotaK$ {} SldTtl$ {}", cpto_k, capital, sld_ttl);
    return capital;
}

/// The salary in force. Without one the loan is charged nothing in any period, not even the interest and insurance
/// that owe nothing to the salary, so it is named.
const Hsl* salary_of(const Loan& loan) {
    const Hsl* hsl = o_cnshsl(loan.tables, loan.emp);
    if (!hsl) {
        loan.suite.trace("Empleado {} prestamo {} sin salario definido - cuota no generada", loan.msp.empleado,
                         loan.msp.n_prestamo);
    }
    return hsl;
}

}  // namespace

Charges pgpsi(Loan& loan) {
    const Hsl* hsl = salary_of(loan);
    if (!hsl) return {};

    const Msp& msp = loan.msp;
    const Answer base_dev = loan.capital_variable(msp_base_dev);
    const bool is_fixed = base_dev.is("S");
    const double cuota = is_fixed ? msp.cuota : salary_instalment(msp, *hsl);
    Debug debug = loan.debug_if(!loan.capital_variable(msp_debug).blank());
    debug(" INICIA PGPSI EMPLEADO {} N_PRESTAMO {} MSP:Cuota {} MSP:BaseDev {} CMP:CPTO_K {}", msp.empleado,
          msp.n_prestamo, msp.cuota, base_dev, loan.cmp.cpto_k);
    debug(" CuotaK$ {}", cuota);

    if (bears_interest(loan)) debug = loan.debug_if(!loan.interest_variable(msp_debug_int).blank());
    const Interest interest = interest_of(loan, *hsl, cuota, debug);
    const double instalment = is_fixed ? cuota : interest.cuota_k;
    const double cuota_k = !is_fixed && instalment_includes_interest(loan) ? interest.capital_part() : instalment;
    debug(" Antes vertipocuota CuotaK$ {}", instalment);
    debug(" Despues vertipocuota CuotaK$ {}", cuota_k);

    const Split split = within_instalment(cuota_k, interest.vlr_int);
    return {{loan.cmp.cpto_k, capital_of(loan, split.capital, is_fixed, debug)},
            {loan.cmp.cpto_i, split.interest},
            insurance(loan)};
}

Charges pgp96(Loan& loan) {
    const Hsl* hsl = salary_of(loan);
    if (!hsl) return {};

    const Msp& msp = loan.msp;
    const Cmp& cmp = loan.cmp;
    const Debug debug = loan.debug_if(is_on(loan.capital_variable(msp_debug)));
    debug("------INICIAL PGP96 PARA EMPLEADO {} CMP:Cpto_K {}", msp.empleado, cmp.cpto_k);
    debug(" HSL:Salario {} MSP:Cuota {} MSP:Monto_T {}", hsl->salario, msp.cuota, msp.monto_t);

    const double cuota = salary_instalment(msp, *hsl);
    check_insurance_accrued(msp);
    const double sld_ttl = msp.monto_t + msp.acum_seg - msp.acum_pag;
    debug(" Cuota$ {} SldTtl$ {} MSP:Monto_T {} msp:acum_seg {} MSP:Acum_Pag {} MSP:Pag_Interes {}", cuota, sld_ttl,
          msp.monto_t, msp.acum_seg, msp.acum_pag, msp.pag_interes);

    double vlr_int = 0;
    if (pays_interest_last(msp)) {
        vlr_int = interest_beyond_loan(msp, cuota, sld_ttl);
        debug(" HallarInt VlrCuo$ {}", cuota);
        debug(" VlrInt$ {} VlrCuo$ {} MSP:Valor {} MSP:Acum_Seg {}", vlr_int, cuota, msp.valor, msp.acum_seg);
    }
    const Split split = within_instalment(cuota - vlr_int, vlr_int);
    const double capital = std::min(split.capital, sld_ttl);
    debug(" Nueva Cuota$ despues de restar intereses {}", cuota - vlr_int);
    debug(" Grabando Cuota$ {} Concpeto capital {}", capital, cmp.cpto_k);
    debug(" Grabando VlrInt$ {} Concpeto interes {}", split.interest, cmp.cpto_i);
    return {{cmp.cpto_k, capital}, {cmp.cpto_i, split.interest}};
}

}  // namespace dezor::loans
