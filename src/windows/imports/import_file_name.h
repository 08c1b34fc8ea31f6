#pragma once

#include "frame/run/run_key.h"

namespace dezor {

/// What a file to import is for. Its name must say so, which keeps one period's file out of another.
struct ImportCriteria {
    RunKey key;
    Text<20> company;
};

struct ExpectedFile {
    std::string name;          ///< empty when the template gives none
    std::string literal_part;  ///< the name as far as the template's last literal item
};

/// Fills in a template, whose items are separated by "_": "CNS" is the consecutive, "DV" the company, "AAAAMMPP" the
/// payroll and period, and anything else stands as it is.
ExpectedFile expected_file(std::string_view name_template, const ImportCriteria& criteria);

bool meets_criteria(std::string_view path, const ExpectedFile& expected, const ImportCriteria& criteria);

/// A path from the file dialog, written as templates write it: ".\NAME" in the working folder. An earlier import is
/// known only by the text of its path, so one file must not get two.
std::string stored_path(const std::filesystem::path& chosen, const ExpectedFile& expected);

}  // namespace dezor
