#pragma once

#include <span>

#include "host/module_library.h"
#include "platform/suite/suite.h"

namespace dezor {

/// One way to open an exported window.
struct MenuItem {
    std::string_view section;  ///< empty for a window that is opened only by its name
    std::string_view label;
    std::string_view procedure;
    std::vector<std::string> arguments{};  ///< one for each of its parameters, which are all texts
    std::string_view module{};             ///< for GLO:MODULO
};

std::span<const MenuItem> menu_items();

/// The first item of that procedure, whose colon may be written "_"; null when it is no window.
const MenuItem* find_menu_item(std::string_view procedure);

Outcome open_item(Suite& suite, ModuleLibrary& library, const MenuItem& item);

/// The run key, and a button for each item.
Outcome show_menu(Suite& suite, ModuleLibrary& library);

}  // namespace dezor
