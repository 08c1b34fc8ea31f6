#pragma once

#include <string>

namespace dezor {

/// What the operating system's error `code` (an errno) means, in the words in which a clerk is told of it.
std::string system_error_text(int code);

}  // namespace dezor
