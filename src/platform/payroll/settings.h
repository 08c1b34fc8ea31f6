#pragma once

#include "platform/database/tables.h"
#include "platform/dictionary/settings.h"

namespace dezor {

/// The value of a setting. Blank means not defined.
using Answer = Text<254>;

/// A process variable. Declaring one, as a constant at the top of the file that reads it, also lists it for the
/// variable viewer.
class Setting {
public:
    static constexpr std::string_view alphanumeric = "Alfanumerica";
    static constexpr std::string_view numeric = "Numerica";

    Setting(std::string_view read_by, std::string_view setting_key, std::string_view setting_description,
            std::string_view setting_type, std::string_view default_value = "");
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;
    ~Setting();

    std::string_view procedures;  ///< those that read it, as the viewer names them
    std::string_view key;
    std::string_view description;
    std::string_view type;
    std::string_view fallback;
};

/// The stored value of a process variable, or its default. Some are stored once for each code, as key and `suffix`.
Answer leervsv(Tables& tables, const Setting& setting, std::string_view suffix = "");

/// A per-concept variable: a value that a concept may set for itself in `CVR`. Declare each once, as a constant at the
/// top of the file that owns its rule, with a short comment on what it changes.
struct ConceptVariable {
    std::string_view key;
    std::string_view fallback = "";  ///< stands where the concept sets none, or a blank one
};

/// The concept's value of the variable, or its fallback. Some are kept once for each code, as key and `suffix`.
Answer varcptgen(Tables& tables, std::string_view concepto, const ConceptVariable& variable,
                 std::string_view suffix = "");

/// The number that a numeric setting holds, blank being 0. Throws BadData naming the setting for any other text that
/// holds no number ("1.750.905", "20%"): read as 0, it would pay as though the setting were not there.
double setting_number(std::string_view key, const Answer& answer);

/// The variables that a procedure reads, with their present values.
std::vector<Vsv> o_llenacolavsv(Tables& tables, std::string_view procedure);

/// A legal figure of a year; 0 when there is none.
double leeresso_p(Tables& tables, std::string_view year, std::string_view figure);

}  // namespace dezor
