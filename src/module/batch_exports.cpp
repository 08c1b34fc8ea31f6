/*
 * Gives the batch, import and vacation windows C entry points, each run on the calling thread's
 * Suite through exported, which lets no exception out to the host.
 */
#include "module/exported.h"
#include "windows/batch/batch_windows.h"
#include "windows/imports/criteria_windows.h"
#include "windows/vacations/vacation_windows.h"

using namespace dezor;

extern "C" {

void DEZOR_SLCNOMINAS() {
    exported(dezor_slcnominas);
}

void DEZOR_GENCPR() {
    exported(dezor_gencpr);
}

void DEZOR_GENENVIOSNOM() {
    exported(dezor_genenviosnom);
}

void DEZOR_GENNOMINAVAC(const char* tipo_proceso) {
    // A null from the caller becomes an empty text here, since a string_view must not be built
    // from a null pointer.
    exported([&](Suite& suite) { return dezor_gennominavac(suite, given(tipo_proceso)); });
}

void DEZOR_EMPVACPRD() {
    exported(dezor_empvacprd);
}

void ZTGEN_NOM2202() {
    exported(ztgen_nom2202);
}

void DEZOR_CRITERIOS_IMP(const char* table) {
    exported([&](Suite& suite) { return dezor_criterios_imp(suite, given(table)); });
}
}
