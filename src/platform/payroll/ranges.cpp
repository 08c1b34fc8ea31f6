#include "platform/payroll/ranges.h"

namespace dezor {

const Tim* o_tabimp(Tables& tables, std::string_view tabla, double number) {
    // A sum of hours may miss a limit by its last bit, and so fall between two ranges.
    const double decimal = rounded(number, Unit{8});
    for (const Tim* tim : tables.having<&Tim::tabla>(tabla)) {
        if (tim->limite_inf <= decimal && decimal <= tim->limite_sup) return tim;
    }
    return nullptr;
}

}  // namespace dezor
