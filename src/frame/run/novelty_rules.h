#pragma once

#include <array>

#include "frame/run/debug.h"
#include "frame/run/run_key.h"
#include "platform/database/tables.h"
#include "platform/dictionary/employees.h"

namespace dezor {

/// A novelty's value, in whole units for the concepts that an installation pays without cents.
double o_redondeavrlnvn(Tables& tables, const Vsy& vsy, const Text<4>& concepto, double value, const Debug& debug);

/// Whether the installation pays the concept's novelties without cents, which holds for a whole run. Throws BadData
/// where the concept asks for it and `VSY:AGRUP_REDONDEO` names a grouping that does not exist or takes in no concept;
/// so does o_redondeavrlnvn.
bool is_paid_in_whole_units(Tables& tables, const Vsy& vsy, const Text<4>& concepto);

/// The value of a novelty paid without cents.
double in_whole_units(double value, const Debug& debug);

/// Whether a row recorded under a payroll is foreign: in mode "UNO" to its employee, in "DOS" to the run, in "S" to
/// either. In any other mode it never is.
bool o_ctrlnomina(std::string_view mode, std::string_view tipo_nom, std::string_view clase_nom, const Emp& emp,
                  const RunKey& key);

/// The codes of a novelty that is booked without product, contract type and compensation fund.
Organisation without_contract_codes(Organisation org);

/// The codes of an employee's post and place of work.
inline constexpr std::array workplace_fields{&Organisation::dpto,     &Organisation::ccosto, &Organisation::oficio,
                                             &Organisation::area,     &Organisation::grupo,  &Organisation::subgrupo,
                                             &Organisation::ubicacion};

/// The codes of a novelty that is booked only to the employee's post and place of work.
Organisation workplace_codes(const Organisation& org);

}  // namespace dezor
