#pragma once

#include "platform/desktop/report/report.h"
#include "platform/suite/suite.h"

namespace dezor {

/// The values of QRT:DESTINO.
namespace destination {
inline constexpr std::string_view screen = "Pantalla";
inline constexpr std::string_view printer = "Impresora";
inline constexpr std::string_view pdf = "Disco";
inline constexpr std::string_view text_file = "Archivo";
inline constexpr std::string_view page_files = "MetaFile";
inline constexpr std::string_view mail = "Email";
}  // namespace destination

/// Asks where the report of QRT:PROCESO is to go, and leaves the answer in QRT:. False, and "cancelled" in
/// GLOBALRESPONSE, when the user wants none.
bool o_getdev(Suite& suite);

/// QRT:TMPFILE with this ending.
std::filesystem::path report_file(const Qrt& qrt, std::string_view ending);

/// Writes the files that QRT:DESTINO asks for, then opens the preview, from which the user prints or discards the
/// report. A file that cannot be written is reported, and the preview still opens. Nothing for a report of no pages.
void deliver(Suite& suite, const Report& report);

}  // namespace dezor
