#include "platform/payroll/settings.h"

#include <algorithm>
#include <map>

namespace dezor {
namespace {

std::vector<const Setting*>& declared_settings() {
    static std::vector<const Setting*> settings;
    return settings;
}

struct ProcessVariables {
    explicit ProcessVariables(Tables& tables) {
        for (const Vsv& vsv : tables.all<Vsv>()) by_key.emplace(upper(vsv.idvariable), &vsv);
    }

    const Vsv* find(std::string_view key) const {
        const auto found = by_key.find(upper(key));
        return found == by_key.end() ? nullptr : found->second;
    }

    std::unordered_map<std::string, const Vsv*> by_key;
};

}  // namespace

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

Answer leervsv(Tables& tables, const Setting& setting, std::string_view suffix) {
    const Vsv* stored = tables.cached<ProcessVariables>().find(std::string(setting.key).append(suffix));
    return stored && !stored->dato.blank() ? stored->dato : Answer(setting.fallback);
}

Answer varcptgen(Tables& tables, std::string_view concepto, const ConceptVariable& variable, std::string_view suffix) {
    const std::string completed = suffix.empty() ? std::string() : std::string(variable.key) + std::string(suffix);
    const std::string_view key = suffix.empty() ? variable.key : completed;
    for (const Cvr* cvr : tables.having<&Cvr::concepto>(concepto)) {
        if (cvr->variable.is(key)) return cvr->valor.blank() ? Answer(variable.fallback) : cvr->valor;
    }
    return Answer(variable.fallback);
}

std::vector<Vsv> o_llenacolavsv(Tables& tables, std::string_view procedure) {
    std::map<std::string, Vsv> by_key;
    for (const Setting* setting : declared_settings()) {
        if (!contains_in_any_case(setting->procedures, procedure)) continue;
        const Vsv* stored = tables.cached<ProcessVariables>().find(setting->key);
        by_key.try_emplace(upper(setting->key), Vsv{.idvariable = setting->key,
                                                    .relacion = stored ? stored->relacion : Text<2>(),
                                                    .argumento = stored ? stored->argumento : Text<20>(),
                                                    .descripcion = setting->description,
                                                    .tp_variable = setting->type,
                                                    .dato = leervsv(tables, *setting),
                                                    .dato_df = setting->fallback,
                                                    .proceso = setting->procedures});
    }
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
