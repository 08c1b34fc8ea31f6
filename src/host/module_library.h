#pragma once

#include <string>

#include "platform/suite/services.h"

namespace dezor {

/// The C name under which a procedure is exported.
std::string symbol_of(std::string_view procedure);

/// libdezor, loaded and initialised for as long as this object lives, and called by exported name.
class ModuleLibrary {
public:
    ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;
    ~ModuleLibrary();

    /// `procedure` may be written with its colon: "ZTGEN:WINNOVEDADES". Throws Failure when it is not exported.
    template <class... Arguments>
    void call(std::string_view procedure, Arguments... arguments) {
        reinterpret_cast<void (*)(Arguments...)>(address_of(procedure))(arguments...);
    }

private:
    void* address_of(std::string_view procedure) const;

    void* handle_;
    ErrorHandler errors_;
};

}  // namespace dezor
