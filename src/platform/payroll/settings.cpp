/*
 * Answers what a payroll setting holds: the stored value when a row has one that is not blank,
 * else the default declared in code. Lookups go through indexes taken from the cache of Tables,
 * which point at its rows instead of copying them, so they must not outlive those rows. Setting
 * objects enter one process-wide list as they are constructed and leave it when destroyed. The
 * viewer's list joins those declarations with the stored rows.
 */
#include "platform/payroll/settings.h"

#include <algorithm>
#include <map>
#include <utility>

#include <fmt/core.h>

#include "platform/values/failure.h"

namespace dezor {
namespace {

// The list is created on first use, so a Setting constant in another file can register whatever
// the order of static initialization. It is complete before that Setting is, and is therefore
// destroyed after it, which lets the destructor still erase from it.
std::vector<const Setting*>& declared_settings() {
    static std::vector<const Setting*> settings;
    return settings;
}

/// Of the rows under one name, the first in the table's order that holds a value counts: a row left blank under the
/// name in another case, or with another relation or argument, must not hide the value typed in another.
template <class Map, class Key, class Row, class Value>
void keep_first_with_value(Map& rows, Key&& key, const Row& row, Value Row::*value) {
    const auto [kept, first] = rows.try_emplace(std::forward<Key>(key), &row);
    // With values blank, "5" and "7" in table order, the second row replaces the first and the
    // third changes nothing. When all are blank the first stays, so a row found may still hold no
    // value and callers test for it.
    if (!first && (kept->second->*value).blank() && !(row.*value).blank()) kept->second = &row;
}

struct ProcessVariables {
    explicit ProcessVariables(Tables& tables) {
        for (const Vsv& vsv : tables.all<Vsv>()) keep_first_with_value(by_key, upper(vsv.idvariable), vsv, &Vsv::dato);
    }

    const Vsv* find(std::string_view key) const {
        const auto found = by_key.find(upper(key));
        return found == by_key.end() ? nullptr : found->second;
    }

    std::unordered_map<std::string, const Vsv*> by_key;
};

/// Each concept's variables, found without building a text: a run asks for some of them once for each row.
class ConceptVariables {
public:
    explicit ConceptVariables(Tables& tables) {
        // Of two names that differ only in case, the first in the table's order that holds a value answers.
        for (const Cvr& cvr : tables.all<Cvr>()) {
            keep_first_with_value(by_concept_[cvr.concepto.str()], cvr.variable.str(), cvr, &Cvr::valor);
        }
    }

    // The concept must match exactly once clipped, the variable in any case; nullptr means that
    // either is absent.
    const Cvr* find(std::string_view concepto, std::string_view variable) const {
        const auto variables = by_concept_.find(clipped(concepto));
        if (variables == by_concept_.end()) return nullptr;
        const auto found = variables->second.find(variable);
        return found == variables->second.end() ? nullptr : found->second;
    }

private:
    // Together with equal_to<>, is_transparent lets find take a string_view without building a
    // std::string.
    struct Exactly {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    // Hash and equality must ignore case in the same way: two names that compare equal but hash
    // apart would not find each other.
    struct InAnyCase {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return hash_in_any_case(text); }
        bool operator()(std::string_view left, std::string_view right) const { return same_in_any_case(left, right); }
    };
    using ByName = std::unordered_map<std::string, const Cvr*, InAnyCase, InAnyCase>;

    std::unordered_map<std::string, ByName, Exactly, std::equal_to<>> by_concept_;
};

}  // namespace

// The members are views, not copies, so the texts passed in must outlive the Setting, as literals
// do.
Setting::Setting(std::string_view read_by, std::string_view setting_key, std::string_view setting_description,
                 std::string_view setting_type, std::string_view default_value)
    : procedures(read_by),
      key(setting_key),
      description(setting_description),
      type(setting_type),
      fallback(default_value) {
    declared_settings().push_back(this);
}

Setting::~Setting() {
    std::erase(declared_settings(), this);
}

// The suffix is joined to the key before the lookup: key "ABC" with suffix "01" reads only
// "ABC01", and where that is missing or blank the default answers, not the row of "ABC".
Answer leervsv(Tables& tables, const Setting& setting, std::string_view suffix) {
    const Vsv* stored = tables.cached<ProcessVariables>().find(std::string(setting.key).append(suffix));
    return stored && !stored->dato.blank() ? stored->dato : Answer(setting.fallback);
}

Answer varcptgen(Tables& tables, std::string_view concepto, const ConceptVariable& variable, std::string_view suffix) {
    // The joined text needs a variable of its own because key is only a view of it; without a
    // suffix nothing is joined.
    const std::string completed = suffix.empty() ? std::string() : std::string(variable.key) + std::string(suffix);
    const std::string_view key = suffix.empty() ? variable.key : completed;
    const Cvr* stored = tables.cached<ConceptVariables>().find(concepto, key);
    return stored && !stored->valor.blank() ? stored->valor : Answer(variable.fallback);
}

// A default has to be applied before this call: a blank row whose default is "30" arrives from
// leervsv as 30, while a blank that arrives here counts as 0.
double setting_number(std::string_view key, const Answer& answer) {
    if (answer.blank()) return 0;
    if (const std::optional<double> number = number_in(answer)) return *number;
    throw BadData(fmt::format("{} '{}' no es un numero", key, clipped(answer)));
}

// Declarations go in first and try_emplace never overwrites, so a declared setting prevails over a
// stored row of the same name. The map also sorts the result by upper-case key.
std::vector<Vsv> o_llenacolavsv(Tables& tables, std::string_view procedure) {
    std::map<std::string, Vsv> by_key;
    for (const Setting* setting : declared_settings()) {
        if (!contains_in_any_case(setting->procedures, procedure)) continue;
        const Vsv* stored = tables.cached<ProcessVariables>().find(setting->key);
        // The value shown is the one a run would use, default included, while relation and
        // argument stay blank when no row is stored.
        by_key.try_emplace(upper(setting->key), Vsv{.idvariable = setting->key,
                                                    .relacion = stored ? stored->relacion : Text<2>(),
                                                    .argumento = stored ? stored->argumento : Text<20>(),
                                                    .descripcion = setting->description,
                                                    .tp_variable = setting->type,
                                                    .dato = leervsv(tables, *setting),
                                                    .dato_df = setting->fallback,
                                                    .proceso = setting->procedures});
    }
    // Adds the stored variables that name the procedure themselves and are not listed yet, just as
    // their rows hold them.
    for (const Vsv& stored : tables.all<Vsv>()) {
        if (contains_in_any_case(stored.proceso, procedure)) by_key.try_emplace(upper(stored.idvariable), stored);
    }

    std::vector<Vsv> variables;
    variables.reserve(by_key.size());
    for (auto& [key, variable] : by_key) variables.push_back(std::move(variable));
    return variables;
}

double leeresso_p(Tables& tables, std::string_view year, std::string_view figure) {
    const Esso* esso = tables.find<Esso>(year, figure);
    return esso ? esso->valor : 0;
}

}  // namespace dezor
