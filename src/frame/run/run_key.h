#pragma once

#include "platform/dictionary/payrolls.h"
#include "platform/suite/suite.h"

namespace dezor {

/// What names a run: a payroll, one of its periods and a shipment kind.
struct RunKey {
    Text<4> tipo_nom{};
    Text<4> clase_nom{};
    Text<4> ano{};
    Text<2> mes{};
    Text<2> prd{};
    Text<2> envio{};

    static RunKey of(const Glo& glo);
    void put_into(Glo& glo) const;

    bool names_a_period() const;

    /// Whether an employee, or any row with a payroll type and class, is of this run's payroll.
    bool has_payroll_of(const auto& row) const { return row.tipo_nom == tipo_nom && row.clase_nom == clase_nom; }

    /// Copies the key into a novelty or totals row.
    void stamp(auto& row) const {
        row.tipo_nom = tipo_nom;
        row.clase_nom = clase_nom;
        row.ano = ano;
        row.mes = mes;
        row.periodo = prd;
        row.envio = envio;
    }

    /// The condition that selects this run's rows of NVN or TEV.
    Sql condition_on(const Table& table) const;

    /// What keeps two actions on one run apart.
    std::string lock() const;
};

std::optional<Cpr> find_period(Database& db, const RunKey& key);

bool has_novelties(Database& db, const RunKey& key);

/// Why a shipment that has novelties is not generated again.
Message already_generated(const Text<2>& envio);

/// Reads the system parameters into their record buffer, which stays as it is when there is no row.
void load_parameters(Suite& suite);

}  // namespace dezor
