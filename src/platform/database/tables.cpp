/*
 * Packs column values into one byte string for hash look-ups. Values passed directly and fields
 * read from a row go through the same overloads, so equal values give equal keys.
 */
#include "platform/database/tables.h"

namespace dezor::detail {

void append_key(std::string& key, std::string_view text) {
    // The closing NUL keeps "AB", "C" apart from "A", "BC".
    key.append(clipped(text)) += '\0';
}

void append_key(std::string& key, Whole number) {
    // A fixed width needs no terminator; the raw bytes serve equality, not ordering.
    key.append(reinterpret_cast<const char*>(&number), sizeof number);
}

void append_key(std::string& key, Date date) {
    append_key(key, Whole{date.number()});
}

std::string key_of(const Columns& columns, const void* row) {
    std::string key;
    append_key(key, columns, row);
    return key;
}

void append_key(std::string& key, const Columns& columns, const void* row) {
    for (const Column* column : columns) {
        switch (column->kind) {
            case Kind::text: append_key(key, column->in<AnyText>(row)); break;
            case Kind::whole: append_key(key, column->in<Whole>(row)); break;
            case Kind::date: append_key(key, column->in<Date>(row)); break;
            default: throw std::logic_error("rows cannot be looked up by " + column->name);
        }
    }
}

}  // namespace dezor::detail
