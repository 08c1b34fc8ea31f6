/*
 * Hands out commitment keys built from the start date, a rising clock and the module, skipping
 * those already in the table when the object was made.
 */
#include "windows/treasury/commitment_keys.h"

#include "platform/dictionary/treasury.h"

namespace dezor::treasury {
namespace {

// The largest value that fits the eight digits key_at() gives the clock.
constexpr Whole highest_clock = 99'999'999;

}  // namespace

CommitmentKeys::CommitmentKeys(Database& db, DateTime start, const Text<8>& modulo)
    : today_(start.date.parts()), clock_(start.time.number()), modulo_(modulo) {
    // Fixed widths make text order follow the clock within a month, so this range covers the keys
    // next() can reach.
    const Sql ahead("SELECT CNSFCT FROM FCT WHERE CNSFCT BETWEEN ? AND ?", key_at(clock_), key_at(highest_clock));
    for (const Fct& fct : db.select<Fct>(ahead)) taken_.insert(fct.cnsfct);
}

Text<40> CommitmentKeys::next() {
    while (taken_.contains(key_at(clock_))) ++clock_;
    // Stepping on after use keeps the next call from returning the same key.
    return key_at(clock_++);
}

Text<40> CommitmentKeys::key_at(Whole clock) const {
    // 7 May 2024, clock 3600001 and module NOM give 2024050360000107NOM.
    return fmt::format("{}{:02}{:08}{:02}{}", today_.year, today_.month, clock, today_.day, modulo_);
}

}  // namespace dezor::treasury
