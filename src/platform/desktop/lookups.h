#pragma once

#include "platform/desktop/browse.h"
#include "platform/desktop/dialog.h"

// The lookups of the sibling libraries. Each is a Lookup (see window.h).

namespace dezor {

/// A line with a field that narrows `list` as the user types, and the list under it.
void add_searchable(Dialog& dialog, BrowseView* list);

/// Completes a lookup's dialog around its list and shows it. True when the highlighted row was chosen.
bool ask_for_row(Dialog& dialog, BrowseView* list);

/// The searchable table that every lookup is. It opens at the buffer's row, or else at the first with its first
/// column.
template <class Row>
void pick_row(Suite& suite, std::string_view title, std::vector<BrowseColumn<Row>> columns, std::vector<Row> rows) {
    Row& buffer = suite.buffers.of<Row>();
    Dialog dialog(suite, title);
    auto* list = new Browse<Row>(columns);
    list->set_rows(std::move(rows));
    list->go_to([&](const Row& row) { return columns[0].cell(row).text == columns[0].cell(buffer).text; });
    list->go_to([&](const Row& row) { return row == buffer; });
    if (ask_for_row(dialog, list)) buffer = *list->current();
}

void slcnom(Suite& suite);  ///< payrolls
void slccpr(Suite& suite);  ///< the periods of the run key's payroll
void slcenv(Suite& suite);  ///< shipment kinds, under both of the payroll library's names for that lookup
void brwtnm(Suite& suite);  ///< payroll types
void slccpt(Suite& suite);  ///< concepts
void brwplt(Suite& suite);  ///< the policies of the kind GLO:TIPOPLT
void brwdts(Suite& suite);  ///< the organisational codes of the index GLO:INDICE

}  // namespace dezor
