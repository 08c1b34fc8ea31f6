#pragma once

#include "generators/absence/incapacity/pay_part.h"

// The law forbids paying an hour of incapacity below the minimum salary. Each function gives the part raised to it.

namespace dezor::incapacity {

/// The floor of every part, where the installation asks for it and the part's concept does not decline it.
PayPart ajuste_min(const Episode& episode, PayPart part);

/// The floor that the concept of the first days may ask for itself.
PayPart ctrol_min_pd(const Episode& episode, const PayPart& part);

/// The floor that the concept of a 31st may ask for itself.
PayPart ajustem_minimo_31(const Episode& episode, const PayPart& part);

}  // namespace dezor::incapacity
