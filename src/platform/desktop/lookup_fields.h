#pragma once

#include "platform/desktop/lookups.h"
#include "platform/desktop/window.h"
#include "platform/dictionary/payrolls.h"

// Form lines whose value must name a row: a value that does not opens the lookup, and so does the "..." button. When
// `changed` is called the row is in its record buffer, which holds the codes as typed if they name none.

namespace dezor {

/// In characters: the description of the row beside its code.
inline constexpr int description_width = 30;

/// The description of the row that a line's codes name, beside them. A longer one goes on to the next lines, so
/// that it is read whole.
QLabel* description_beside(Window& window, std::function<std::string()> describe);

/// How a field and its table meet.
struct LookupLink {
    std::function<bool()> fetch;  ///< brings the row that the fields name into the buffer; without one, their codes
    Lookup lookup;
    Handler take;  ///< copies the buffer's codes into the fields
    Handler changed{};
};

/// Puts `field` under the lookup, and gives its "..." button.
QPushButton* link_to_lookup(Window& window, EntryField* field, std::string_view button_name, const LookupLink& link);

struct LookupLine : FormLine {
    std::vector<EntryField*> fields;  ///< from left to right
    QPushButton* button = nullptr;
    QLabel* description = nullptr;
};

/// "?GLO:TIPO_NOM" and "?GLO:CLASE_NOM".
LookupLine add_payroll_line(Window& window, std::string_view button_name, Handler changed = {});

/// "?GLO:ANO", "?GLO:MES" and "?GLO:PRD".
LookupLine add_period_line(Window& window, std::string_view prompt, std::string_view button_name, Handler changed = {});

struct CodeLine {
    std::string_view prompt;
    std::string_view field_name;
    std::string_view button_name;
    std::string_view tip{};
};

/// A code of a table whose key is that one column, with the row's description beside it.
template <class Row, std::size_t N, class Key>
LookupLine add_code_line(Window& window, const CodeLine& names, Text<N>& code, Key Row::*key, Lookup lookup,
                         Handler changed = {}) {
    Suite& suite = window.suite;
    const auto fetch = [&suite, &code, key] {
        const std::optional<Row> row = suite.db.find<Row>(code);
        (suite.buffers.of<Row>() = row.value_or(Row{})).*key = code;
        return row.has_value();
    };
    const auto take = [&suite, &code, key] { code = suite.buffers.of<Row>().*key; };
    const auto describe = [&suite, &code] { return suite.db.find<Row>(code).value_or(Row{}).descripcion.str(); };

    EntryField* field = window.entry(names.field_name, code, names.tip);
    QPushButton* button = link_to_lookup(window, field, names.button_name, {fetch, lookup, take, std::move(changed)});
    QLabel* description = description_beside(window, describe);
    return {window.add_line(names.prompt, {field, button, description}), {field}, button, description};
}

inline LookupLine add_shipment_line(Window& window, const CodeLine& names, Text<2>& code, Handler changed = {}) {
    return add_code_line(window, names, code, &Env::envio, slcenv, std::move(changed));
}

}  // namespace dezor
