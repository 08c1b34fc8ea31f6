#pragma once

#include "platform/suite/suite.h"

namespace dezor {

/// What of a window can be put under rules, by use-name.
struct Securable {
    std::string procedure;
    std::vector<std::string> controls;
    std::string table;  ///< of a form, with its fields
    std::vector<std::string> fields;
};

/// The security definition: who may run the procedure, and what each group may do with its controls and fields.
void qrt045(Suite& suite, const Securable& window);

}  // namespace dezor
