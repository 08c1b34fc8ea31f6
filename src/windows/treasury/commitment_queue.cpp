#include "windows/treasury/commitment_queue.h"

#include "platform/payroll/settings.h"

namespace dezor::treasury {
namespace {

// How a concept is booked in treasury. A blank one is not booked, or takes the transaction type's terms.
constexpr ConceptVariable imputation{.key = "Fct:Imputacion"};         ///< the account of the amount
constexpr ConceptVariable payable_imputation{.key = "Fct:ImputaCXP"};  ///< the account payable, its other side
constexpr ConceptVariable transaction_type{.key = "Fct:Transaccion"};
constexpr ConceptVariable commitment_type{.key = "Fct:Tipo"};
constexpr ConceptVariable commitment_subtype{.key = "Fct:SubTipo"};
constexpr ConceptVariable currency{.key = "Fct:Moneda"};
constexpr ConceptVariable days_to_due_date{.key = "Fct:Plazo"};
constexpr ConceptVariable days_between_instalments{.key = "Fct:AMORTIZACION"};
constexpr ConceptVariable collector{.key = "Fct:cobrador"};

Accounting read_accounting(Tables& tables, const Text<20>& company, const Text<4>& concepto) {
    const auto variable = [&](const ConceptVariable& name) { return varcptgen(tables, concepto, name); };
    Accounting accounting{.imputacion = variable(imputation),
                          .imputacxp = variable(payable_imputation),
                          .transaccion = variable(transaction_type),
                          .tipo = variable(commitment_type),
                          .subtipo = variable(commitment_subtype),
                          .moneda = variable(currency),
                          .cobrador = variable(collector)};
    accounting.account = tables.find<Ipf>(company, accounting.imputacion);
    if (!accounting.account) return accounting;  // it books nothing, so its terms do not count
    if (!accounting.imputacxp.blank()) accounting.payable = tables.find<Ipf>(company, accounting.imputacxp);

    // A count of days that is no number would date the commitments wrongly: the batch stops, naming the concept.
    const auto days = [&](const ConceptVariable& name) {
        return truncated(setting_number(fmt::format("Concepto {} {}", concepto, name.key), variable(name)));
    };
    accounting.plazo = days(days_to_due_date);
    accounting.amortizacion = days(days_between_instalments);
    return accounting;
}

}  // namespace

void CommitmentQueue::add(const Debt& debt) {
    const Glo& glo = suite_.glo;
    const Accounting& accounting = accounting_of(debt.concepto);
    debug_(
        "Inicia Creacion de Imputaciones Fct:ImputaCXP {} Fct:Imputacion {} Para el Concepto {} Compania {} "
        "del modulo {}",
        accounting.imputacxp, accounting.imputacion, debt.concepto, glo.ciausr, glo.modulo);
    if (!accounting.account) {
        return suite_.trace("{} Imputacion No Encontrada Para el Concepto {} Compania {}", accounting.imputacion,
                            debt.concepto, glo.ciausr);
    }

    // A commitment is worth its debit lines: booked with no debit it would be sent as nothing, and linked, paid by no
    // one; with two, at twice its amount.
    const auto is_debit = [](const Ipf* ipf) { return ipf && ipf->naturaleza.is("DB"); };
    if (is_debit(accounting.account) + is_debit(accounting.payable) != 1) {
        return suite_.trace("Imputaciones {} {} del Concepto {} Compania {} sin un solo Debito", accounting.imputacion,
                            accounting.imputacxp, debt.concepto, glo.ciausr);
    }

    Payee& payee = payee_of(debt.third_party);
    payee.source_keys.emplace_back(debt.cnsmodulo);
    book(payee, *accounting.account, accounting, debt);
    if (!accounting.payable) {
        return suite_.trace("{} No existe Imputacion De la Cuenta por Pagar en el Concepto {} Compania {}",
                            accounting.imputacxp, debt.concepto, glo.ciausr);
    }
    book(payee, *accounting.payable, accounting, debt);
}

const Accounting& CommitmentQueue::accounting_of(const Text<4>& concepto) {
    if (const auto known = accountings_.find(concepto); known != accountings_.end()) return known->second;
    return accountings_[concepto] = read_accounting(tables_, suite_.glo.ciausr, concepto);
}

Payee& CommitmentQueue::payee_of(const Pro& third_party) {
    if (const auto known = payees_.find(third_party.idtercero); known != payees_.end()) return known->second;
    return payees_.emplace(third_party.idtercero, Payee{third_party}).first->second;
}

void CommitmentQueue::book(Payee& payee, const Ipf& ipf, const Accounting& accounting, const Debt& debt) {
    const Text<20>& nit = payee.third_party.idtercero;
    if (const auto open = payee.entries.find(ipf.imputacion); open != payee.entries.end()) {
        const double sum = open->second.valor += debt.valor;
        return debug_(" Suma Cola Nit {} Imputacion {} valor total {} valor {} CONCEPTO {}", nit, ipf.imputacion, sum,
                      debt.valor, debt.concepto);
    }
    payee.entries.emplace(ipf.imputacion, Entry{ipf, accounting, debt.org, debt.cnsmodulo, debt.valor});
    debug_(" Graba Cola Nit {} Imputacion {} valor {} CONCEPTO {}", nit, ipf.imputacion, debt.valor, debt.concepto);
}

}  // namespace dezor::treasury
