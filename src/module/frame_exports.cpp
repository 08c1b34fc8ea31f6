/*
 * Exports the module's start and stop, the shipment and novelty windows, and two payroll rules
 * that other modules call. The windows and rules run through exported on the thread's Suite, while
 * start and stop go to one Lifecycle shared by the whole library.
 */
#include "frame/console/console_window.h"
#include "frame/run/novelty_rules.h"
#include "frame/shipments/shipment_windows.h"
#include "module/exported.h"
#include "module/lifecycle.h"

using namespace dezor;

namespace {

// Built as the library loads, so the services are filled in before the host can call DEZOR_INIT.
Lifecycle lifecycle(shared().services);

}  // namespace

extern "C" {

void DEZOR_INIT(ErrorHandler* errors, IniFile* settings) {
    lifecycle.init(errors, settings);
}

void DEZOR_KILL() {
    lifecycle.kill();
}

void ZTGEN_WINNOVEDADES(const char* inces, const char* inpre) {
    exported([&](Suite& suite) { return ztgen_winnovedades(suite, given(inces), given(inpre)); });
}

void ZTGEN_EXTRAENV() {
    exported(ztgen_extraenv);
}

void ZTGEN_EXPNVN() {
    exported(ztgen_expnvn);
}

void ZTGEN_IMPNVN() {
    exported(ztgen_impnvn);
}

void ZTGEN_ENVIOMODULO() {
    exported(ztgen_enviomodulo);
}

void DEZOR_VER_VSV(const char* procedure) {
    exported([&](Suite& suite) { return dezor_ver_vsv(suite, given(procedure)); });
}

void O_REDONDEAVRLNVN(const char* concepto, double value, unsigned char debug) {
    exported([&](Suite& suite) {
        Tables tables(suite.db);
        // The export returns nothing: the caller finds the rounded value in the Nvn record buffer.
        suite.buffers.of<Nvn>().valor =
            o_redondeavrlnvn(tables, suite.buffers.of<Vsy>(), given(concepto), value, Debug(suite.trace, debug != 0));
    });
}

int O_CTRLNOMINA(const char* mode, const char* tipo_nom, const char* clase_nom) {
    // Stays false when the thread has no Suite or the rule throws, so the caller then gets 0, the
    // same answer as for an employee who is not foreign.
    bool foreign = false;
    exported([&](Suite& suite) {
        foreign = o_ctrlnomina(given(mode), given(tipo_nom), given(clase_nom), suite.buffers.of<Emp>(),
                               RunKey::of(suite.glo));
    });
    return foreign ? 1 : 0;
}
}
