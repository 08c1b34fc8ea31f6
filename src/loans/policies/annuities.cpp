/*
 * Supplies the steps that an annuity policy chains together: the instalment, the interest it
 * covers and the arrears. The Generation read from a setting decides whether figures come from the
 * loan as granted or from what is still owed, and the caller hands the same one to each step that
 * takes it. A due renewal of the instalment has to come before the interest, which reads
 * loan.msp.cuota. Arrears stand apart, with a rate and a balance of their own.
 */
#include "loans/policies/annuities.h"

#include "loans/computations/index_rate.h"

namespace dezor::loans {
namespace {

const Setting msp_gen_nomina{"Tnp:Tp_nv PGANS PGANU", "MSP:GenNomina", "Tipo de Generacion a Nomina",
                             Setting::alphanumeric, "N"};
const Setting msp_debugpganu{"Tnp:Tp_nv PGANS PGANU", "MSP:DEBUGPGANU", "Visualiza proceso PGANU", Setting::numeric,
                             "0"};

double yearly_arrears_rate(const Loan& loan, const Debug& debug) {
    const ClassRate rate = ClassRate::of_arrears(loan.cmp);
    debug(" Mora wiNT {} CMP:TIPINT_IM {} Cmp:Clase_pre {}", rate.fixed, loan.cmp.tipint_im, loan.cmp.clase_pre);
    if (!rate.follows_series) return fixed_arrears_rate(loan, rate);

    const double index = index_of_month(loan, rate.series).value_or(0);
    debug(" Mora LOC:TASA {} CMP:MONEDAINTM {} Cmp:Clase_pre {}", index, rate.series, loan.cmp.clase_pre);
    // Only an index of 0, or none for the month, ends the lookup: a negative one may still have a positive spread.
    if (index == 0) return 0;
    // The points are added before the conversion, which therefore applies to the sum: an index of
    // 8 with 2 points converts 10. An index of 1 with -1 points gives 0 and charges nothing.
    const double tasa = index + rate.points;
    return tasa > 0 ? from_quarterly_in_advance(tasa, debug) : 0;
}

/// What the annuity repays, and over how many instalments, as the loan or the caller states them.
Principal principal_as_stated(const Loan& loan, Generation generation) {
    const Msp& msp = loan.msp;
    const Glo& glo = loan.suite.glo;
    // Tested first, so a projection uses the caller's amount and number of instalments whatever
    // the generation.
    if (loan.mode.projection) return {glo.valores, static_cast<double>(glo.numero)};
    if (generation == Generation::normal) return {msp.valor, instalments_in_term(msp)};
    return {loan.balance(), instalments_left(msp, Left::unpaid_of_stated_term).count};
}

}  // namespace

Answer gen_nomina(const Loan& loan) {
    return loan.setting(msp_gen_nomina);
}

// Only "C" selects the balance; any other answer falls back to the loan as granted.
Generation generation_of(const Loan& loan) {
    return gen_nomina(loan).is("C") ? Generation::on_balance : Generation::normal;
}

bool annuities_are_traced(const Loan& loan) {
    return is_on(loan.setting(msp_debugpganu));
}

bool needs_annuity(const Loan& loan) {
    return loan.mam.gen_cuota.is("G") || loan.msp.cuota <= 0;
}

Principal principal_of(const Loan& loan, Generation generation) {
    const Principal principal = principal_as_stated(loan, generation);
    if (principal.n_r_k > 0) return principal;

    // With no instalment left to spread it over, the annuity would come out negative or infinite: what is owed falls
    // due at once.
    const Msp& msp = loan.msp;
    loan.suite.trace(
        " Prestamo {} EMPLEADO {} n_r_k$ {} MSP:Cuotas_Pag {} Sin cuotas pendientes: se cobra en una cuota",
        msp.n_prestamo, msp.empleado, principal.n_r_k, msp.cuotas_pag);
    // A loan owing 300000 with 0 instalments left becomes {300000, 1}, which keeps the count above
    // zero for the annuity.
    return {principal.vlr_ini, 1};
}

double renew_instalment(Loan& loan, const Principal& principal, double wint) {
    const auto [factor, cuota] = annuity(principal.vlr_ini, wint, principal.n_r_k);
    loan.msp.cuota = cuota;
    // Assigned either way, so a projection also clears a mark set earlier. The instalment in
    // memory changes even then, and the interest worked out next depends on it.
    loan.stores = !loan.mode.projection;
    return factor;
}

double annuity_interest_base(const Loan& loan, Generation generation) {
    return generation == Generation::normal ? interest_base(loan) : loan.projected_balance();
}

Rate annuity_rate(const Loan& loan, Generation generation, Whole dia_int) {
    return rate_for(loan, {.year = generation == Generation::normal ? YearLength::actual : YearLength::days_365},
                    dia_int);
}

// The instalment goes in along with the base and the rate, so a stale one would distort the split
// between interest and capital.
Interest annuity_interest(const Loan& loan, Generation generation, const Rate& rate) {
    return per_period_style(loan, annuity_interest_base(loan, generation), rate, loan.msp.cuota,
                            generation == Generation::normal ? InArrears::reduced : InArrears::not_reduced);
}

void trace_capital(const Debug& debug, const Loan& loan, const Interest& interest) {
    debug(" Capital SldTtl$ {} pRESTAMO {} VlrInt$ {} MSP:Cuota {} CuotaK$ {} CMP:Cpto_K {}", loan.projected_balance(),
          loan.msp.n_prestamo, interest.vlr_int, loan.msp.cuota, interest.capital_part(), loan.cmp.cpto_k);
}

// Returns an empty charge for a projection, for a rate that is not positive and for a loan with
// nothing overdue.
Charge annuity_arrears(const Loan& loan, const Debug& debug) {
    if (loan.mode.projection) return {};
    const double yearly = yearly_arrears_rate(loan, debug);
    if (yearly <= 0) return {};

    const Cmp& cmp = loan.cmp;
    const MonthlyRate rate(yearly);
    debug(" Mora  wiNT {} wFact$ {} Cmp:Clase_pre {} CMP:Cpto_iM {}", rate.wint, rate.wfact, cmp.clase_pre,
          cmp.cpto_im);
    const double overdue = arrears_balance(loan);
    if (overdue <= 0) return {};

    // One month's factor applies however long the debt has been overdue: 200000 at a factor of
    // 0.02 is charged 4000.
    const double vlr_mora = overdue * rate.wfact;
    debug(" MOra SldTtl$ {} wiNT {} wFact$ {} Vlr$ {} CMP:Cpto_iM {}", overdue, rate.wint, rate.wfact, vlr_mora,
          cmp.cpto_im);
    return {cmp.cpto_im, vlr_mora};
}

}  // namespace dezor::loans
