#include "platform/database/database_error.h"

#include <algorithm>

#include <fmt/core.h>

namespace dezor {

DatabaseError::DatabaseError(std::string engine_code, const std::string& detail)
    : Failure(detail), code(std::move(engine_code)) {}

std::string DatabaseError::worded(std::string_view words) const {
    return fmt::format(fmt::runtime(words), fmt::arg("error", "Error de base de datos"), fmt::arg("code", code),
                       fmt::arg("detail", what()), fmt::arg("statement", statement), fmt::arg("subject", subject),
                       fmt::arg("table", form.table));
}

std::vector<std::string> DatabaseError::worded_lines(std::string_view words) const {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= words.size();) {
        const std::size_t end = std::min(words.find('\n', start), words.size());
        lines.push_back(worded(words.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

}  // namespace dezor
