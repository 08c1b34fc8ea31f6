#pragma once

#include "generators/absence/incapacity/episode.h"

// A chain is a first episode and its extensions, which all name its first day in FECHA_ANT.

namespace dezor::incapacity {

/// How a chain that has outlasted the control days is paid.
enum class ExtensionPay { in_full, reduced, by_table };

/// The chain of an extension, up to and including it. It is empty for any other episode, and where chains are not
/// controlled. Its days are scaled by the share of the day worked.
struct Chain {
    struct Link {
        const Ine* ine;
        DateRange dates;
        double days_so_far;
    };

    std::vector<Link> links{};
    double diastpine = 0;   ///< all its days
    double diasacuine = 0;  ///< those of closed episodes
    double diassolop = 0;   ///< those of closed extensions
    ExtensionPay pay = ExtensionPay::in_full;
};

Chain verprorroga(const Episode& episode);

/// Whether a day is missing, or repeated, between two of the extensions met so far of the episode's chain.
bool verdiscontinuos(const Episode& episode);

}  // namespace dezor::incapacity
