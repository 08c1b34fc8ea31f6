/*
 * Exports two treasury windows: one takes no arguments, the other three texts, where null counts
 * as empty.
 */
#include "module/exported.h"
#include "windows/treasury/commitments_window.h"
#include "windows/treasury/treasury_window.h"

using namespace dezor;

extern "C" {

void DEZOR_WINFCT() {
    exported(winfct);
}

void DEZOR_SLCFCT(const char* clase, const char* idafiliado, const char* mode) {
    exported([&](Suite& suite) { return slcfct(suite, given(clase), given(idafiliado), given(mode)); });
}
}
