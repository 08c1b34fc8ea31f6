/*
 * Builds the text of a failed statement's error and fills in the wording its sender chose. Advice
 * on an outdated schema is added at construction, so what() and {detail} both carry it.
 */
#include "platform/database/database_error.h"

#include <algorithm>

#include <fmt/core.h>

namespace dezor {
namespace {

/// SQLite gives such a statement only its general code, and says what is missing in words.
bool names_what_is_missing(std::string_view code, std::string_view detail) {
    // Code 1 covers many SQLite errors, so the words decide; PostgreSQL has a code of its own for
    // an undefined column and table.
    const bool sqlite_words =
        code == "1" && (detail.starts_with("no such column") || detail.starts_with("no such table") ||
                        detail.find(" has no column named ") != std::string_view::npos);
    return sqlite_words || code == "42703" || code == "42P01";
}

std::string advised(std::string_view code, const std::string& detail) {
    return names_what_is_missing(code, detail) ? detail + std::string(schema_behind_advice) : detail;
}

}  // namespace

DatabaseError::DatabaseError(std::string engine_code, const std::string& detail)
    : Failure(advised(engine_code, detail)), code(std::move(engine_code)) {}

std::string DatabaseError::worded(std::string_view words) const {
    return fmt::format(fmt::runtime(words), fmt::arg("error", "Error de base de datos"), fmt::arg("code", code),
                       fmt::arg("detail", what()), fmt::arg("statement", statement), fmt::arg("subject", subject),
                       fmt::arg("table", form.table));
}

std::vector<std::string> DatabaseError::worded_lines(std::string_view words) const {
    std::vector<std::string> lines;
    // Split before filling in, so a line break inside the detail starts no new line. "a\nb" gives
    // two lines, and empty words give one empty line.
    for (std::size_t start = 0; start <= words.size();) {
        const std::size_t end = std::min(words.find('\n', start), words.size());
        lines.push_back(worded(words.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

}  // namespace dezor
