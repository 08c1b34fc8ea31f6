#pragma once

#include "generators/absence/incapacity/episode.h"

namespace dezor::incapacity {

/// An illness opens with first days, which the employer pays, and then unpaid days. This is what is still due of
/// them, once earlier runs and the earlier episodes of a chain have had their share.
struct OpeningDays {
    double w_hprim = 0;  ///< hours of first days
    double w_hnpag = 0;  ///< hours of unpaid days

    double w_hant = 0;   ///< of a first episode: the hours that earlier runs paid, once they cover its opening days
    double w_hana = 0;   ///< of an extension: the hours that its chain had before it
    double diasant = 0;  ///< of either: the days before, as the table of adjustment days is asked for them
    double first_hours_left_in_chain = 0;  ///< those of the extended episode's type that it was too short for
};

OpeningDays tipo_inc(const Episode& episode);

}  // namespace dezor::incapacity
