#pragma once

#include <string>
#include <string_view>

// Fixed-width files are Windows-1252, one byte for each character; everything else is UTF-8.

namespace dezor {

std::string from_windows_1252(std::string_view bytes);

/// A character that the code page lacks becomes "?".
std::string to_windows_1252(std::string_view text);

}  // namespace dezor
