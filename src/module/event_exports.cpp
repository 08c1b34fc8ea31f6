/*
 * Gives the event generators C entry points. Generators that need no argument go straight to
 * exported_generator; the severance window and the severance generator with its option need the
 * adapters below.
 */
#include "generators/events/contracts.h"
#include "generators/events/imports/imports.h"
#include "generators/events/replacements/replacements.h"
#include "generators/events/savings/savings.h"
#include "generators/events/seizures.h"
#include "generators/events/settlements/settlements.h"
#include "generators/events/severance.h"
#include "generators/events/severance_window.h"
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

void OGEN_TNR() {
    exported_generator(ogen_tnr);
}

void OGEN_VIN() {
    exported_generator(ogen_vin);
}

void DEZOR_WINGENCES() {
    // The member pointer tells launch_unless_generated which system parameter holds this
    // generator's own shipment.
    exported_options_window(dezor_wingences, &Vsy::envio_cesant);
}

void OGEN_CES(const char* option) {
    // The lambda captures the caller's pointer, not a copy of the text, so the text must last
    // until the generator has run.
    exported_generator([option](Run& run) { ogen_ces(run, given(option)); });
}
}
