#pragma once

#include <cstdint>

#include "platform/dictionary/employees.h"
#include "platform/payroll/dated_sums.h"

// Figures taken from earlier payrolls. None costs a round trip for each call.

namespace dezor {

/// The hours and value that the employee's present payroll has paid in the range on the concepts of a grouping.
Sums o_salpro(Tables& tables, std::string_view grouping, const Emp& emp, DateRange range);

/// What an average salary is taken over, field by field as the payroll library lays out its parameter group. The
/// average below reads only the grouping, the last day and the days; the others travel with it unchanged.
struct Prs {
    Text<4> cptpag{};  ///< the concept the average is for
    Text<1> tipo_sal{};
    Text<4> agrup_cpt_ba{};  ///< the grouping of the concepts that count
    Date f_fin{};            ///< the last day
    Whole diaslrprm = 0;     ///< how many days
    Text<4> agrup_cpt_bh{};
    Text<1> tipcld{};  ///< the calendar: "J" counts a year as 365 days
    Whole diaschgsal = 0;
    Whole diasmenos = 0;
    Text<1> tipdmenos{};
    std::uint8_t var_topsub = 0;
    double vlrsub = 0;
    Text<4> agrup_cpt_bsv{};
    Whole diasbsv = 0;
    double factor_bsv = 0;
    Text<1> tipproy{};
    Whole diaspry = 0;
    Text<4> agrup_cpt_pry{};
    double por_exceso = 0;
    double vlr_exceso = 0;
    Text<1> clasesal{};
    Text<4> ext_agrup{};
    Text<1> ext_aplic{};
    Date extf_fin{};
    Whole ext_dias = 0;
    Text<1> ext_fte{};
    double ext_div = 0;
    double diasause = 0;
    std::uint8_t debug = 0;
    Text<4> tipo_prom{};
    Whole fechabsv = 0;
    Whole fechaibsv = 0;
    Text<4> tippor_exc{};

    friend bool operator==(const Prs&, const Prs&) = default;
};

/// The average pay of an hour. Throws BadData when the days have no hours.
double o_promsal(Tables& tables, const Prs& prs, const Emp& emp, const Tnm& tnm);

/// The contribution base of an hour, as reported to a social-security service in the range; 0 when there is none.
double o_ibcama(Tables& tables, std::string_view docto_ident, std::string_view servicio, DateRange range);

}  // namespace dezor
