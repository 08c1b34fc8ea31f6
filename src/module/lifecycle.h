#pragma once

#include "platform/suite/services.h"

namespace dezor {

/// The module from loading to unloading. It brings services of its own, so that it works for a host that hands it
/// none, or never calls DEZOR:INIT.
class Lifecycle {
public:
    explicit Lifecycle(Services& services);
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;
    ~Lifecycle();

    /// Only the first call of each acts. A null argument leaves the module's own object in use.
    void init(ErrorHandler* errors, IniFile* settings);
    void kill();

private:
    Services& services_;
    Translator translator_;
    FuzzyMatcher fuzzy_matcher_{.any_case = true, .whole_words = false};
    ErrorHandler global_errors_;
    IniFile ini_mgr_{"DEZOR.INI"};
    bool initialised_ = false;
    bool killed_ = false;
};

}  // namespace dezor
