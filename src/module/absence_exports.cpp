#include "generators/absence/absences/generator.h"
#include "generators/absence/incapacity/incapacities.h"
#include "module/exported.h"

using namespace dezor;

extern "C" {

void OGEN_TNAP() {
    exported_generator(ogen_tnap);
}

void OGEN_TNIC() {
    exported_generator(ogen_tnic);
}
}
