/*
 * Exports two absence procedures: one launches its generator directly, the other passes
 * start_incapacities a launch function.
 */
#include "generators/absence/absences/generator.h"
#include "generators/absence/incapacity/progress_window.h"
#include "module/exported.h"

using namespace dezor;

extern "C" {

void OGEN_TNAP() {
    exported_generator(ogen_tnap);
}

void OGEN_TNIC() {
    exported_launcher(start_incapacities);
}
}
