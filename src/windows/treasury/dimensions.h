#pragma once

#include <span>

#include "platform/dictionary/codes.h"
#include "platform/dictionary/treasury.h"

namespace dezor::treasury {

/// Gives a line the dimensions that its imputation requires, and no others.
void set_dimensions(Fcti& line, std::span<const Ipfr* const> required, const Organisation& org, const Text<20>& nit);

}  // namespace dezor::treasury
