/*
 * Writes a table as semicolon-separated lines into a file owned by the action, and asks for it to
 * be opened only after the commit. Each cell passes through field_of, which defuses formulas and
 * then quotes.
 */
#include "platform/suite/table_export.h"

#include <utility>

namespace dezor {
namespace {

/// A spreadsheet would run such a text as a formula, and the text may have come from anyone's file.
bool looks_like_formula(std::string_view text) {
    // Negative numbers count too: "-5" is written with an apostrophe before it.
    return trimmed(text).find_first_of("=+-@\t\r") == 0;
}

std::string field_of(const std::string& text) {
    std::string field = looks_like_formula(text) ? '\'' + text : text;
    if (field.find_first_of(";\"\r\n") == std::string::npos) return field;

    std::string quoted = "\"";
    // Inner quotes are doubled, so a"b becomes "a""b".
    for (const char c : field) quoted.append(c == '"' ? 2 : 1, c);
    return quoted + '"';
}

std::string line_of(const ExportedRow& row) {
    std::string line;
    for (const char* separator = ""; const std::string& text : row) {
        line.append(std::exchange(separator, ";")).append(field_of(text));
    }
    return line;
}

}  // namespace

void exportar(Action& action, const ExportedRow& headings, const std::vector<ExportedRow>& rows,
              std::string_view title) {
    Suite& suite = action.suite;
    const std::filesystem::path path = suite.trace.path().parent_path() / fmt::format("{}.csv", title);
    std::error_code unknown;
    // symlink_status does not follow links, so even a dangling link counts as a file already
    // there.
    if (rows.empty() && !std::filesystem::exists(std::filesystem::symlink_status(path, unknown))) return;
    OutputFile& file = action.output_file(path);
    file.write_line(line_of(headings));
    for (const ExportedRow& row : rows) file.write_line(line_of(row));
    // The path is copied because the callback outlives this call.
    if (!suite.unattended() && !rows.empty())
        action.after_commit([&suite, path] { suite.prompts.open_document(path); });
}

}  // namespace dezor
