#include <algorithm>

#include "frame/run/employee_rules.h"
#include "loans/computations/due_check.h"
#include "loans/policies/policies.h"
#include "platform/payroll/currencies.h"
#include "platform/payroll/salaries.h"

namespace dezor::loans {
namespace {

// The terms of a housing loan, all set on the class's capital concept.
/// The part of the loan that bears the benefit rate.
constexpr ConceptVariable benefit_amount{.key = "ValorBen"};
/// The yearly benefit rate, and the loan's own rate on the rest of the balance.
constexpr ConceptVariable benefit_rate{.key = "PrcBen"};
constexpr ConceptVariable loan_rate{.key = "PrcPres"};
/// The share of the monthly base salary that an instalment may take.
constexpr ConceptVariable salary_share{.key = "PrcSlrB"};
/// The share of the interest repaid as capital where that leaves nothing.
constexpr ConceptVariable interest_share{.key = "PrcAplK"};
/// How many periods a year divide the yearly rates; 12 when there are none.
constexpr ConceptVariable periods_a_year{.key = "FacPre"};
/// Non-zero: the figures of each step in a stop prompt.
constexpr ConceptVariable debug_steps{.key = "Debug"};

/// This policy shows its figures in stop prompts, step by step, instead of in the trace log.
class Steps {
public:
    explicit Steps(const Loan& loan) : loan_(loan), on_(is_on(loan.capital_variable(debug_steps))) {}

    template <class... Values>
    void operator()(fmt::format_string<Values...> format, Values&&... values) const {
        if (on_) loan_.pause(fmt::vformat(format, fmt::make_format_args(values...)));
    }

private:
    const Loan& loan_;
    bool on_;
};

/// A term of the loan as the capital concept sets it; one that is no number stops the loan from being charged.
double number_of(const Loan& loan, const ConceptVariable& variable) {
    return setting_number(variable.key, loan.capital_variable(variable));
}

/// The rates are stored in hundredths of a percent: 1200 is 12 %.
double percentage(const Loan& loan, const ConceptVariable& variable) {
    return number_of(loan, variable) / 100;
}

/// The amount "ValorBen" has the benefit rate, and the rest of the balance the loan rate.
double interest_of(const Loan& loan, const Steps& show) {
    const double valor_ben = number_of(loan, benefit_amount);
    const double prc_ben = percentage(loan, benefit_rate);
    const double prc_pres = percentage(loan, loan_rate);
    const double periods = number_of(loan, periods_a_year);
    const double fac_pre = periods > 0 ? periods : 12;

    const double on_benefit = valor_ben * prc_ben / 100 / fac_pre;
    const double rest = loan.balance() - valor_ben;
    const double on_rest = rest * prc_pres / 100 / fac_pre;
    show(
        " Valor Beneficio {} Porcentaje beneficio {} Tbc:FacPre {} Interes beneficio {} Valor restante {} "
        "Porcentaje prestamo {} Interes Pres {} Interes {}",
        valor_ben, prc_ben, fac_pre, on_benefit, rest, prc_pres, on_rest, on_benefit + on_rest);
    return on_benefit + on_rest;
}

double salary_of_period(const Loan& loan, const Emp& emp, const Steps& show) {
    Date since;
    double salary = 0;
    for (const Hsl* hsl : dated_salary_history(loan.tables, emp)) {
        if (hsl->f_aumento > loan.cpr.f_fin) break;
        since = hsl->f_aumento;
        salary = hsl->salario;
    }
    show(" Empleado {} Salario de {} Salario Periodo de  {}", emp.empleado, since, salary);

    const Hsl* in_force = o_cnshsl(loan.tables, emp);
    if (!in_force || in_force->ind_moneda == 0 || in_force->moneda_ref.blank()) return salary;
    const std::optional<double> converted = polsalariomnd(loan.tables, *in_force, loan.cpr.f_fin);
    if (!converted) {
        loan.suite.trace("Para empleado {} Salario por otra moneda CON INCOVENIENTES revise el debug ", emp.empleado);
    }
    return converted.value_or(salary);
}

/// Reads a row and leaves it in its record buffer, where a calling module expects it; a blank one when it is missing.
template <class Row>
const Row* load_into_buffer(const Loan& loan, std::string_view key) {
    const Row* row = loan.tables.find<Row>(key);
    loan.suite.buffers.of<Row>() = row ? *row : Row{};
    return row;
}

/// By the employee's own payroll type, whichever the caller has loaded.
double monthly_base_salary(const Loan& loan, const Steps& show) {
    const Emp* emp = load_into_buffer<Emp>(loan, loan.msp.empleado);
    const Tnm* tnm = emp ? load_into_buffer<Tnm>(loan, emp->tipo_nom) : nullptr;
    if (!tnm) return 0;
    show(" Empleado {} FInicial Periodo {} FFinal Periodo {}", emp->empleado, loan.cpr.f_ini, loan.cpr.f_fin);

    const double salary = salary_of_period(loan, *emp, show);
    const double monthly = hourly_rate(salary, *tnm) * tnm->hors_por_mes;
    show(" Salario Periodico {} Dias Periodo {} Horas Periodo {} Horas Por Mes {} Salario Base Mensual {}", salary,
         tnm->dias_p, tnm->dias_p * tnm->hrs_dia, tnm->hors_por_mes, monthly);
    return monthly;
}

/// What a share of the salary leaves after the interest. Where it leaves nothing, the loan must still shrink, by a
/// share of the interest.
double capital_of(const Loan& loan, double interest, const Steps& show) {
    const double salary = monthly_base_salary(loan, show);
    const double prc_slr_b = percentage(loan, salary_share);
    const double cap = salary * prc_slr_b / 100;
    show(" Salario Base Mensual {} Porcentaje Salario Men {} Tope {} Interes {}", salary, prc_slr_b, cap, interest);

    const double prc_apl_k = percentage(loan, interest_share);
    const double left = without_noise(cap - interest);
    const double capital = left >= 0 ? left : interest * prc_apl_k / 100;
    show(" Cuota {} Tope {} Interes {} Porcentaje que aplica {}", capital, cap, interest, prc_apl_k);
    return capital;
}

}  // namespace

Charges pgviv(Loan& loan) {
    if (!has_instalment_every_period(loan) && !is_due_in_plain_days(loan)) return {};

    const Msp& msp = loan.msp;
    const Cmp& cmp = loan.cmp;
    const Steps show(loan);
    show(" Empleado {} nro Prestamo {} MSP:Monto_T {} MSP:Acum_Pag {} Saldo {}", msp.empleado, msp.n_prestamo,
         msp.monto_t, msp.acum_pag, loan.balance());
    if (loan.balance() <= 0) return {};

    const double interest = interest_of(loan, show);
    // What the salary leaves after the interest may be more than is still owed, on the loan's last instalment.
    const double capital = std::min(capital_of(loan, interest, show), loan.balance());
    show(" Concepto del abono {} Cuota {} Cpto Interes {} Interes {}", cmp.cpto_k, capital, cmp.cpto_i, interest);
    return {{.concepto = cmp.cpto_k, .valor = capital, .even_without_concept = true},
            {.concepto = cmp.cpto_i, .valor = interest, .even_without_concept = true}};
}

}  // namespace dezor::loans
