#include "host/module_library.h"

#include <algorithm>

#include <dlfcn.h>
#include <fmt/core.h>

#include "platform/values/failure.h"
#include "platform/values/text.h"

namespace dezor {
namespace {

void* load_beside_the_program() {
    const auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../lib/libdezor.so";
    // Record buffers and prepared writes that the module leaves behind still point into its code.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NODELETE);
    if (!handle) throw Failure(dlerror());
    return handle;
}

}  // namespace

ModuleLibrary::ModuleLibrary() : handle_(load_beside_the_program()) {
    call("DEZOR:INIT", &errors_, static_cast<IniFile*>(nullptr));
}

ModuleLibrary::~ModuleLibrary() {
    if (void* kill = dlsym(handle_, "DEZOR_KILL")) reinterpret_cast<void (*)()>(kill)();
    dlclose(handle_);
}

std::string symbol_of(std::string_view procedure) {
    std::string symbol = upper(procedure);
    std::replace(symbol.begin(), symbol.end(), ':', '_');
    return symbol;
}

void* ModuleLibrary::address_of(std::string_view procedure) const {
    void* address = dlsym(handle_, symbol_of(procedure).c_str());
    if (!address) throw Failure(fmt::format("the module has no procedure {}", procedure));
    return address;
}

}  // namespace dezor
