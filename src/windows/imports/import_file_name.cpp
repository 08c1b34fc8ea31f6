/*
 * Derives the name an import file should have from a template and the criteria, and tests a given
 * path against the same criteria. Both use period_part() and run_part(), so a change in how a key
 * is written affects names and checks alike.
 */
#include "windows/imports/import_file_name.h"

namespace dezor {
namespace {

std::string period_part(const RunKey& key) {
    return file_name_part(fmt::format("{}{}{}", key.ano, key.mes, key.prd));
}

std::string run_part(const RunKey& key) {
    return file_name_part(fmt::format("{}{}", key.tipo_nom, key.clase_nom)) + period_part(key);
}

}  // namespace

ExpectedFile expected_file(std::string_view name_template, const ImportCriteria& criteria) {
    std::string items(name_template);
    // Underscores become commas, so either character separates items.
    std::ranges::replace(items, '_', ',');

    ExpectedFile file;
    for (const std::string_view item : split(items, ',')) {
        if (same_in_any_case(item, "CNS")) {
            file.name += "01";
        } else if (same_in_any_case(item, "DV")) {
            file.name += file_name_part(criteria.company);
        } else if (same_in_any_case(item, "AAAAMMPP")) {
            // Assuming parts pass unchanged, PAY_CNS_AAAAMMPP for payroll Q 01 and period 2024 05
            // 01 gives PAY, 01 and Q0120240501, hence PAY01Q0120240501.TXT.
            file.name += file.name.empty() ? period_part(criteria.key) : run_part(criteria.key);
        } else if (!item.empty()) {
            // Appends the item, then copies the whole name so far: A_CNS_B leaves A01B as the
            // literal part.
            file.literal_part = file.name += item;
        }
    }
    if (!file.name.empty() && file.name.find(".TXT") == std::string::npos) file.name += ".TXT";
    return file;
}

bool meets_criteria(std::string_view path, const ExpectedFile& expected, const ImportCriteria& criteria) {
    // An empty part is found in any path, so a template without literals adds no condition.
    const auto holds = [path](const std::string& part) { return path.find(part) != std::string_view::npos; };
    return holds(run_part(criteria.key)) && holds(file_name_part(criteria.company)) && holds(expected.literal_part);
}

std::string stored_path(const std::filesystem::path& chosen, const ExpectedFile& expected) {
    // Without a separator, find_last_of() gives npos, which plus one is 0, so the folder is empty.
    const std::string expected_folder = expected.name.substr(0, expected.name.find_last_of("\\/") + 1);
    for (const std::string& folder : {expected_folder, std::string(".\\")}) {
        std::error_code no_such_folder;
        // Compares the folders themselves, not their spelling; one that does not exist gives an
        // error and counts as different.
        if (equivalent(chosen.parent_path(), local_path(folder), no_such_folder))
            return folder + chosen.filename().string();
    }
    return chosen.string();
}

}  // namespace dezor
