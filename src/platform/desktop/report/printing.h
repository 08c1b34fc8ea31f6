#pragma once

#include <QPagedPaintDevice>

#include "platform/desktop/report/report.h"

namespace dezor {

/// A letter sheet without margins, since a page has its own: for the files, which have no printer's edge.
QPageLayout sheet_of(const Paper& paper);

/// Tells the user each page, and stops when he asks: false then. Throws Failure when the device does not take the
/// pages.
bool print_pages(QPagedPaintDevice& device, const Report& report, int first, int last);

/// Prints on the printer that was chosen in QRT:, or else asks for one. False when the user cancels, in the question
/// or while the pages are printed; a file of his choice is then not left half written.
bool print(const Qrt& qrt, const Report& report);

}  // namespace dezor
