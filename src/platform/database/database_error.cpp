#include "platform/database/database_error.h"

#include <fmt/core.h>

namespace dezor {

DatabaseError::DatabaseError(std::string engine_code, const std::string& detail)
    : Failure(detail), code(std::move(engine_code)) {}

std::string DatabaseError::worded(std::string_view words) const {
    return fmt::format(fmt::runtime(words), fmt::arg("error", "Error de base de datos"), fmt::arg("code", code),
                       fmt::arg("detail", what()), fmt::arg("statement", statement), fmt::arg("subject", subject),
                       fmt::arg("table", form.table));
}

}  // namespace dezor
