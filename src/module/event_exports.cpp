#include "generators/events/contracts.h"
#include "generators/events/imports/imports.h"
#include "generators/events/savings/savings.h"
#include "generators/events/seizures.h"
#include "generators/events/subsidies/subsidies.h"
#include "module/exported.h"

using namespace dezor;

extern "C" {

void OGEN_ECNC() {
    exported_generator(ogen_ecnc);
}

void OGEN_IMP() {
    exported_generator(ogen_imp);
}

void OGEN_TNAX() {
    exported_generator(ogen_tnax);
}

void OGEN_TNHE() {
    exported_generator(ogen_tnhe);
}

void OGEN_TNE() {
    exported_generator(ogen_tne);
}
}
