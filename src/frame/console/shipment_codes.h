#pragma once

#include <span>

#include "platform/dictionary/payrolls.h"
#include "platform/suite/suite.h"

namespace dezor {

/// How the form treats one source's shipment kind.
enum class CodeCheck {
    strict,           ///< an unknown code must be corrected
    lenient,          ///< an unknown code may stay, and a pick also becomes GLO:ENVIO
    lenient_on_focus  ///< the same, and its lookup opens as soon as its button has the focus
};

struct SourceCode {
    std::string_view prompt;
    Text<2> Vsy::*code;
    std::string_view hint;
    CodeCheck check;

    /// "?VSY:ENVIO_PREST"
    std::string use_name() const;
};

/// In the form's order.
std::span<const SourceCode> source_codes();

/// Stores the codes that differ from those of `before`, or the first parameter row when there was none, and logs the
/// change where the table's changes are logged. Fails, storing nothing, where another user has changed since `before`
/// was read a code that `after` changes too.
Outcome save_source_codes(Suite& suite, const std::optional<Vsy>& before, const Vsy& after);

/// Takes the parameter row as it is now stored for `before`, or the one stored since when there was none or it is gone,
/// and its codes into `after` where `after` leaves them as they were, so that a save after a failed one writes only
/// what was typed. Nothing changes when there is no row.
void stand_on_the_stored_row(Database& db, std::optional<Vsy>& before, Vsy& after);

}  // namespace dezor
