/*
 * Charges as many instalments as the due check counts, up to the balance, with interest and
 * insurance. Msp:CTTConstante picks the order of work: a constant total computes interest first
 * and takes capital from what it leaves, while otherwise capital is settled first and interest is
 * added on top. Both ways share interest_of and capital_of, so a change to either touches both
 * totals. When the check counts no instalments, nothing is charged.
 */
#include "loans/computations/capital.h"
#include "loans/computations/due_check.h"
#include "loans/computations/insurance.h"
#include "loans/computations/interest_trace.h"
#include "loans/policies/policies.h"

namespace dezor::loans {
namespace {

/// The same switch may be set on the class's capital concept.
constexpr ConceptVariable msp_debugpgcct_of_concept{.key = "Msp:DEBUGpgCCT"};
/// "S": a constant total, whose capital is the instalment less its interest.
constexpr ConceptVariable msp_ctt_constante{.key = "Msp:CTTConstante"};

const Setting msp_debugpgcct{"Tnp:Tp_nv PGCCT", "Msp:DEBUGpgCCT", "Debug para politica generacion PGCCT",
                             Setting::numeric, "0"};

// Shared by the daily and the per-period calculation in interest_of, so both rest on the same year
// length.
constexpr RateTerms rate_terms{.year = YearLength::days_365_25};

void trace_start(const Debug& debug, const Loan& loan) {
    if (!debug) return;
    debug(" ");
    debug(
        " ----- INICIA PGCCT -----MSP:EMPLEADO {} Msp:VerificaPag {} CMP:Cpto_K concepto capital {} CMP:Cpto_I {} "
        "Msp:CuotasAtrasadas {} Msp:CTTConstante {} MSP:Cuota {} MSP:N_PRESTAMO {}",
        loan.msp.empleado, loan.capital_variable(msp_verifica_pag), loan.cmp.cpto_k, loan.cmp.cpto_i,
        loan.capital_variable(msp_cuotas_atrasadas), loan.capital_variable(msp_ctt_constante), loan.msp.cuota,
        loan.msp.n_prestamo);
}

// The calculation type decides between interest by days and interest per period. In the daily
// case, the result is returned whether or not it is due; trace_if_not_due only reports on it.
Interest interest_of(Loan& loan, double cuota_k, const Debug& debug) {
    if (!bears_interest(loan)) return no_interest(loan, cuota_k);
    const Answer tp_calc_int = calculation_type(loan);
    trace_calculation_type(debug, loan, tp_calc_int);
    if (!is_per_period(tp_calc_int)) {
        const Interest interest = interest_by_days(loan, rate_terms, cuota_k, {.small_j_is_actual_days = true});
        trace_if_not_due(debug, loan, interest.period);
        return interest;
    }

    // whole_period_days is evaluated on each pass here, even if the instalment has its own day
    // count.
    const Whole dia_prd = days_of_instalment_or(loan, whole_period_days(loan));
    debug(" Loc:PerInt {} MSP:Calendar {}", loan.capital_variable(msp_per_int), loan.msp.calendar);
    debug(" DiaPrd# {} TNM:Dias_P {}", dia_prd, loan.tnm.dias_p);
    const Interest interest = interest_per_period(loan, rate_terms, dia_prd, cuota_k);
    trace_normal_interest(debug, loan, interest, tp_calc_int);
    return interest;
}

// With a blank capital concept the amount comes back unchanged and pending commitments are not
// consulted. Otherwise the pending sum, the amount and the balance together decide the capital.
double capital_of(const Loan& loan, double cuota_k, double sld_ttl, const Debug& debug) {
    if (loan.cmp.cpto_k.blank()) return cuota_k;
    const double pending = pending_commitments(loan);
    const double capital = leaving_room_for(pending, cuota_k, sld_ttl);
    debug(" cuotacapital MSP:EMPLEADO {} Vlr_C$ {} SldTtl$ {} CuotaK$ {}", loan.msp.empleado, pending, sld_ttl,
          capital);
    return capital;
}

// Interest must come first, as it supplies both the capital part and the balance given to
// capital_of. Before commitments, an instalment of 100 with interest of 10 gives capital of 90 and
// a total of 100.
Charges with_interest_included(Loan& loan, double cuota_k, const Debug& debug) {
    const Interest interest = interest_of(loan, cuota_k, debug);
    return {{loan.cmp.cpto_i, interest.vlr_int},
            {loan.cmp.cpto_k, capital_of(loan, interest.capital_part(), interest.sld_ttl, debug)},
            insurance(loan)};
}

// Capital arrives already reduced for commitments, and interest is worked out with that amount.
// Capital of 100 with interest of 10 makes 110 before insurance.
Charges with_interest_on_top(Loan& loan, double capital, const Debug& debug) {
    return {{loan.cmp.cpto_k, capital}, {loan.cmp.cpto_i, interest_of(loan, capital, debug).vlr_int}, insurance(loan)};
}

}  // namespace

Charges pgcct(Loan& loan) {
    const Debug debug =
        loan.debug_if(is_on(loan.setting(msp_debugpgcct)) || is_on(loan.capital_variable(msp_debugpgcct_of_concept)));
    trace_start(debug, loan);
    const Whole instalments = veri_pag(loan, {.limit = DayAddition::commercial, .charges_overdue = true}, debug);
    if (instalments == 0) return {};

    const double sld_ttl = loan.balance();
    // Three instalments of 100 against a balance of 250 give 250, not 300.
    const double cuota_k = std::min(loan.msp.cuota * static_cast<double>(instalments), sld_ttl);
    debug(" MSP:EMPLEADO {} Cuota {} SldTtl$ {}", loan.msp.empleado, cuota_k, sld_ttl);

    // From here the interest concept's own debug switch takes over if the loan bears interest, so
    // the closing lines can be absent from a trace that has its opening ones, or the reverse.
    const Debug from_interest_on =
        bears_interest(loan) ? loan.debug_if(is_on(loan.interest_variable(msp_debug_int))) : debug;
    Charges charges = loan.capital_variable(msp_ctt_constante).is("S")
                          ? with_interest_included(loan, cuota_k, from_interest_on)
                          : with_interest_on_top(loan, capital_of(loan, cuota_k, sld_ttl, debug), from_interest_on);
    from_interest_on(" ----- FIN PGCCT -----MSP:EMPLEADO {} MSP:N_PRESTAMO {}", loan.msp.empleado, loan.msp.n_prestamo);
    from_interest_on(" ");
    return charges;
}

}  // namespace dezor::loans
