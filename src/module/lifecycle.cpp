/*
 * Points the shared services at objects owned by the Lifecycle, lets the host replace two of them
 * once, and passes start and stop on to the sibling libraries.
 */
#include "module/lifecycle.h"

#include <utility>

namespace dezor {

Lifecycle::Lifecycle(Services& services) : services_(services) {
    IniFile::Sections preferences = ini_mgr_.read();
    for (const auto& [text, translation] : preferences["Textos"]) translator_.add(text, translation);

    services.translator = &translator_;
    services.matcher = &fuzzy_matcher_;
    services.settings = &ini_mgr_;
    // An error handler that is already set is kept; the other three services are overwritten.
    if (!services.errors) services.errors = &global_errors_;
}

Lifecycle::~Lifecycle() {
    // The members these may point to are about to be destroyed.
    services_.translator = nullptr;
    services_.matcher = nullptr;
    services_.settings = nullptr;
    services_.errors = nullptr;
}

void Lifecycle::init(ErrorHandler* errors, IniFile* settings) {
    // The flag is set before any work, so a call made again from within a sibling's init returns
    // at once.
    if (std::exchange(initialised_, true)) return;
    if (errors) services_.errors = errors;
    if (settings) services_.settings = settings;
    // Siblings get the arguments as the host passed them, null included.
    for (SiblingLibrary& sibling : services_.siblings) sibling.init(errors, settings);
}

void Lifecycle::kill() {
    if (std::exchange(killed_, true)) return;
    for (SiblingLibrary& sibling : services_.siblings) sibling.kill();
}

}  // namespace dezor
