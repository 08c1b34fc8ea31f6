#pragma once

#include "platform/suite/prompts.h"

namespace dezor {

/// Opens a document in the program that the desktop associates with it. Where there is none, a text is shown in a
/// window of its own that only reads it; otherwise the user is told why nothing opened.
void o_abrirdoc(Prompts& prompts, const std::filesystem::path& path);

}  // namespace dezor
