#pragma once

#include "platform/suite/suite.h"

namespace dezor {

/// Leaves beside the list file an unsent .eml message with the pages that it lists attached, and opens it in the
/// user's mail program to be addressed. Throws FileError.
void o_enviarmail(Suite& suite, std::string_view company, const std::filesystem::path& list_file,
                  std::string_view process);

}  // namespace dezor
