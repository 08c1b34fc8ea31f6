#pragma once

#include "platform/suite/prompts.h"

namespace dezor {

/// Opens a document in the program that the desktop associates with it, or tells the user why it cannot.
void o_abrirdoc(Prompts& prompts, const std::filesystem::path& path);

}  // namespace dezor
