#pragma once

#include "frame/run/run.h"

namespace dezor::imports {

/// Where a concept's novelties are booked, before any agreement has its say.
struct Booking {
    Text<20> dpto;
    Text<20> ccosto;
};

/// Sets the codes that the company's hierarchy derives from one of the novelty's: its department, else its cost
/// centre, else the code of the company's own hierarchical index. It goes down one level only.
void fill_hierarchy(Run& run, const Booking& booking, Organisation& codes, const Debug& debug);

}  // namespace dezor::imports
