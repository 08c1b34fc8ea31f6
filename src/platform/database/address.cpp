#include "platform/database/address.h"

#include <charconv>
#include <vector>

#include "platform/values/text.h"

namespace dezor {
namespace {

constexpr std::string_view password_parameter = "password=";

/// Where the password after "user:" lies. A mistyped address may hold an "@" or "/" of the password unescaped, so
/// the password is taken to reach the last "@", which hides too much rather than too little.
std::pair<std::size_t, std::size_t> password_span(std::string_view address) {
    const std::size_t user = address.find("//") + 2;
    const std::size_t at = address.rfind('@');
    const std::size_t colon = address.find(':', user);
    if (at == std::string_view::npos || at < user || colon > at) return {0, 0};
    return {colon, at};
}

/// Each "password=" parameter, from the parameter's first character to its end.
std::vector<std::pair<std::size_t, std::size_t>> password_parameters(std::string_view address) {
    std::vector<std::pair<std::size_t, std::size_t>> found;
    for (std::size_t at = address.find(password_parameter); at != std::string_view::npos;
         at = address.find(password_parameter, at + 1)) {
        if (at > 0 && (address[at - 1] == '?' || address[at - 1] == '&')) {
            found.emplace_back(at, std::min(address.find('&', at), address.size()));
        }
    }
    return found;
}

/// "%41" is "A": the server reads the password decoded.
std::string decoded(std::string_view text) {
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        unsigned code = 0;
        const bool escaped =
            text[at] == '%' && at + 2 < text.size() &&
            std::from_chars(text.data() + at + 1, text.data() + at + 3, code, 16).ptr == text.data() + at + 3;
        plain += escaped ? static_cast<char>(code) : text[at];
        if (escaped) at += 2;
    }
    return plain;
}

/// The password as typed and as the server reads it.
std::vector<std::string> forms_of_password(std::string_view address) {
    std::vector<std::string_view> typed;
    const auto [colon, at] = password_span(address);
    if (at > colon + 1) typed.push_back(address.substr(colon + 1, at - colon - 1));
    for (const auto& [begin, end] : password_parameters(address)) {
        typed.push_back(address.substr(begin + password_parameter.size(), end - begin - password_parameter.size()));
    }
    std::vector<std::string> forms;
    for (std::string_view password : typed) {
        if (!password.empty()) forms.insert(forms.end(), {std::string(password), decoded(password)});
    }
    return forms;
}

}  // namespace

bool is_server_address(std::string_view address) {
    return address.starts_with("postgresql://") || address.starts_with("postgres://");
}

std::string without_password(std::string_view address) {
    if (!is_server_address(address)) return std::string(address);
    const auto [colon, at] = password_span(address);
    std::string shown = std::string(address.substr(0, colon)).append(address.substr(at));
    const auto parameters = password_parameters(shown);
    for (auto parameter = parameters.rbegin(); parameter != parameters.rend(); ++parameter) {
        const auto [begin, end] = *parameter;
        // The parameter goes with the separator before it, or with the one after it when it comes first.
        end == shown.size() ? shown.erase(begin - 1) : shown.erase(begin, end + 1 - begin);
    }
    return shown;
}

std::string hiding_password(std::string message, std::string_view address) {
    for (const std::string& password : forms_of_password(address)) {
        for (std::size_t at = message.find(password); at != std::string::npos; at = message.find(password, at)) {
            message.replace(at, password.size(), "***");
        }
    }
    return message;
}

}  // namespace dezor
