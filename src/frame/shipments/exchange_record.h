#pragma once

#include "frame/run/run_key.h"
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

/// Why a record cannot carry whole whose row it is, naming the column; blank when it can. The file has room for 2
/// characters of the payroll's type and of its class, and 12 of the employee's code.
std::string nvz_cut_of(const Nvn& nvn);

/// The bytes of a record that tell whose run it is, as the file holds them: payroll, shipment and period, without the
/// row's number.
std::string nvz_run_of(std::string_view record);

/// The same for a run key, cut to the file's widths.
std::string nvz_run_of(const RunKey& key);

/// Sets the fields that a record carries, and gives why the row cannot be stored, naming the field: an amount that is
/// not finite or that no generator would write, a date that does not exist, or a text with NUL bytes. Blank for a
/// sound record.
std::string restore_from_nvz(std::string_view record, Nvn& nvn);

}  // namespace dezor
