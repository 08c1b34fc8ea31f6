#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/values/failure.h"

namespace dezor {

/// The words in which one place reports its failed statement. The texts may hold {error}, {code}, {detail} (the
/// engine's own message), {statement}, {subject} (what the sender said the failed row was about) and {table}.
struct FailureForm {
    std::string_view prompt = "{error} {detail}";  ///< the stop prompt; none when empty
    std::string_view trace{};                      ///< a trace line, which unattended stands in for the prompt
    bool clipboard = false;                        ///< the statement is left on the clipboard
    std::string_view table{};                      ///< how the place names the table it read; a literal

    bool operator==(const FailureForm&) const = default;
};

inline constexpr FailureForm by_code{.prompt = "{code} {detail}"};
inline constexpr FailureForm with_statement{.prompt = "{error} {detail} {statement}", .clipboard = true};
inline constexpr FailureForm prompted_and_traced{
    .prompt = "{error}  {detail} {statement}", .trace = "{error}   {detail} {statement}", .clipboard = true};

/// For the messages that give a lookup which found nothing an error text and code.
namespace missing_row {
inline constexpr std::string_view text = "Registro no encontrado";
inline constexpr std::string_view code = "02000";
}  // namespace missing_row

/// What follows the engine's message when a statement names a table or a column that the database lacks: the
/// database was made by an earlier version, and `dezor init` brings it up to date.
inline constexpr std::string_view schema_behind_advice =
    " - Base de datos de una version anterior: ejecute dezor init para ponerla al dia";

/// A statement or a write failed. what() is the engine's own message, with the advice above where it applies.
struct DatabaseError : Failure {
    DatabaseError(std::string engine_code, const std::string& detail);

    /// One of the form's texts, filled in.
    std::string worded(std::string_view words) const;
    /// The same, as the trace lines into which the form's own line breaks divide it.
    std::vector<std::string> worded_lines(std::string_view words) const;

    std::string code;
    std::string statement;
    std::string subject;
    FailureForm form;
};

}  // namespace dezor
