#pragma once

#include <functional>
#include <span>

#include "platform/suite/suite.h"

namespace dezor {

/// A shipment kind that a batch can generate.
struct Qenvio {
    bool proceso = true;  ///< marked for the batch
    Text<2> envio{};
    Text<30> descripcion{};  ///< after a run, how the last one went
};

inline constexpr std::string_view status_generated = "Generado";
inline constexpr std::string_view status_not_generated = "!! Atencion !! NO Generado";

/// The kinds that modules generate, all marked.
std::vector<Qenvio> automatic_shipments(Database& db);

/// The kind that stands for passing vacations to payroll; blank when none does.
Text<2> vacation_shipment(Database& db);

/// Opens the console, or the vacation run, for each marked kind and each run of GLO:QCN, until `ended` says that the
/// user ended the batch. What came of a console is written into the descriptions of both, and then `show_status` is
/// called.
void run_batch(Suite& suite, std::span<Qenvio> shipments, const Text<2>& vacations,
               const std::function<void()>& show_status, const std::function<bool()>& ended);

}  // namespace dezor
