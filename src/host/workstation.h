#pragma once

#include "host/module_library.h"
#include "host/options.h"
#include "platform/suite/suite.h"

namespace dezor {

/// What the suite sets up before it calls the module: an existing database, the trace log, the globals and the
/// loaded library. Throws Refused, having changed nothing.
class Workstation {
public:
    Workstation(const Options& options, Prompts& prompts);

private:
    Database db_;
    TraceLog trace_;

public:
    Suite suite;
    ModuleLibrary library;

private:
    CurrentSuite current_;
};

}  // namespace dezor
