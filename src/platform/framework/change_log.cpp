/*
 * Writes a row as text, one NAME=value for each column that differs from its default, and stores
 * it with the action, the user and the current date and time.
 */
#include "platform/framework/change_log.h"

#include "platform/dictionary/security.h"

namespace dezor {

void makelog(Suite& suite, std::string_view label, const Table& table, const void* row, Logged action) {
    std::string image;
    for (const Column& column : table.columns) {
        // A column missing from the image therefore held its default, and a row of defaults alone
        // gives an empty image.
        if (column.is_default_in(row)) continue;
        image += column.name + '=';
        column.append_text(image, row);
        image += ' ';
    }
    suite.db.insert(Qrtlog{.etiqueta = label,
                           .archivo = table.name,
                           .imagen = image,
                           .accion = static_cast<Whole>(action),
                           .usuario = suite.qrt.usuario,
                           .fecha = Date::today(),
                           .hora = Time::now()});
}

}  // namespace dezor
