#pragma once

#include <map>

#include "frame/run/debug.h"
#include "platform/dictionary/codes.h"
#include "platform/dictionary/treasury.h"
#include "platform/suite/action.h"

namespace dezor::treasury {

/// What one source row owes to a third party.
struct Debt {
    const Pro& third_party;
    const Text<4>& concepto;
    const Organisation& org;  ///< the employee's
    double valor;
    std::string_view cnsmodulo;  ///< the row's key
};

/// How a concept is booked in treasury, from its "Fct:" variables.
struct Accounting {
    Text<30> imputacion{};
    Text<30> imputacxp{};  ///< the account payable: the other side of the booking
    const Ipf* account = nullptr;
    const Ipf* payable = nullptr;
    Text<16> transaccion{};
    Text<20> tipo{};
    Text<20> subtipo{};
    Text<3> moneda{};
    Whole plazo = 0;
    Whole amortizacion = 0;
    Text<20> cobrador{};
};

/// The sum booked under one imputation. All else is that of the first row booked into it.
struct Entry {
    const Ipf& ipf;
    const Accounting& accounting;
    Organisation org;
    Text<40> cnsmodulo;
    double valor;
};

/// All that is owed to one third party: one commitment to be.
struct Payee {
    Pro third_party;
    std::map<Text<30>, Entry> entries{};     ///< by imputation
    std::vector<std::string> source_keys{};  ///< of every row that was summed
};

/// QFCT: the debts of one generation, summed by third party and imputation.
class CommitmentQueue {
public:
    CommitmentQueue(Action& action, Debug debug) : suite_(action.suite), tables_(action.tables), debug_(debug) {}

    /// Books the debt twice: under its concept's imputation and under the account payable.
    void add(const Debt& debt);

    const std::map<Text<20>, Payee>& payees() const { return payees_; }

private:
    const Accounting& accounting_of(const Text<4>& concepto);
    Payee& payee_of(const Pro& third_party);
    void book(Payee& payee, const Ipf& ipf, const Accounting& accounting, const Debt& debt);

    Suite& suite_;
    Tables& tables_;
    Debug debug_;
    std::unordered_map<Text<4>, Accounting> accountings_;
    std::map<Text<20>, Payee> payees_;
};

}  // namespace dezor::treasury
