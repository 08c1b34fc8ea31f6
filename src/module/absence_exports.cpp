#include "generators/absence/absences/generator.h"
#include "module/exported.h"

using namespace dezor;

extern "C" {

void OGEN_TNAP() {
    exported_generator(ogen_tnap);
}
}
