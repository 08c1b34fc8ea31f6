#pragma once

#include "platform/database/sql.h"
#include "platform/dictionary/novelties.h"

// NVZ, the file in which novelties travel between installations: fixed records, one after the other with nothing
// between them. Texts are Windows-1252, cut or filled with blanks; amounts are doubles and dates 32-bit day numbers,
// both little-endian.

namespace dezor {

inline constexpr std::size_t nvz_record_size = 362;

/// The columns of NVN that a record carries, for a SELECT.
Sql nvz_columns();

std::string copiar_nvz(const Nvn& nvn);

/// Sets the fields that a record carries, and gives why the row cannot be stored, naming the field: an amount that is
/// not finite, a date that does not exist, or a text with NUL bytes. Blank for a sound record.
std::string restore_from_nvz(std::string_view record, Nvn& nvn);

}  // namespace dezor
