#include "generators/events/seizures.h"
#include "module/exported.h"

using namespace dezor;

extern "C" {

void OGEN_TNE() {
    exported_generator(ogen_tne);
}
}
