#pragma once

#include "frame/run/run.h"
#include "platform/desktop/window.h"

namespace dezor {

/// A window that shows the run, asks for a generator's options and then launches it. Refused unless it does.
class OptionsWindow : public Window {
protected:
    OptionsWindow(Suite& window_suite, std::string_view procedure, std::string_view title);

    /// What follows the options: the payroll, the progress bar and the two buttons.
    void add_ending(const Launch& launch, Generator generator);
};

}  // namespace dezor
