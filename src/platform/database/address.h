#pragma once

#include <string>
#include <string_view>

namespace dezor {

/// A postgresql:// address rather than an SQLite file.
bool is_server_address(std::string_view address);

/// The address as it may be shown: a server's without its password, wherever in the address it was given.
std::string without_password(std::string_view address);

/// A message about `address` with every form of its password masked, since some server messages quote the values
/// they could not use.
std::string hiding_password(std::string message, std::string_view address);

}  // namespace dezor
