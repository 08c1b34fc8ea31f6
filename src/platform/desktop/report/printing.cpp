#include "platform/desktop/report/printing.h"

#include <QPrintDialog>
#include <QPrinter>

#include "platform/desktop/desktop.h"
#include "platform/desktop/file_chooser.h"
#include "platform/desktop/report/devices.h"
#include "platform/desktop/report/page_progress.h"
#include "platform/desktop/report/painting.h"
#include "platform/files/output_file.h"

namespace dezor {

QPageLayout sheet_of(const Paper& paper) {
    return {QPageSize(QPageSize::Letter), paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
            QMarginsF()};
}

bool print_pages(QPagedPaintDevice& device, const Report& report, int first, int last) {
    const auto ensure = [](bool taken) {
        if (!taken) throw Failure("No se pudo imprimir el reporte");
    };
    QPainter painter;
    ensure(painter.begin(&device));

    // The printer may hold another paper than letter.
    const double width = std::min<double>(device.width(), 1.0 * device.height() * page_width / report.paper.height());
    PageProgress progress("Imprimiendo", last - first + 1);
    bool stopped = false;
    for (int number = first; number <= last && !stopped; ++number) {
        stopped = !progress.goes_on_to(number - first + 1);
        if (stopped) continue;
        if (number > first) ensure(device.newPage());
        paint_page(painter, report.page(number), width);
    }
    ensure(painter.end());
    return !stopped;
}

bool print(const Qrt& qrt, const Report& report) {
    QPrinter printer(QPrinter::HighResolution);
    if (!qrt.genprint.blank()) printer.setPrinterName(to_qt(qrt.genprint));
    printer.setDocName(to_qt(report.title));
    // The printer keeps its paper, letter or A4, and the pages are fitted into what it can reach of it, so that
    // nothing at an edge is lost.
    printer.setPageOrientation(report.paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(static_cast<int>(qrt.ncopias));

    const bool has_printer = qrt.destino.is(destination::printer) && printer.outputFormat() == QPrinter::NativeFormat;
    if (!has_printer) {
        // A file has no paper of its own: it is offered the sheet of the report's PDF.
        if (printer.outputFormat() == QPrinter::PdfFormat) printer.setPageLayout(sheet_of(report.paper));
        QPrintDialog question(&printer, window_in_front());
        question.setMinMax(1, report.page_count());
        std::optional<FileError> refusal;
        keep_from_opening_files(question, refusal);
        const bool accepted = question.exec() == QDialog::Accepted;
        if (refusal) throw *refusal;
        if (!accepted) return false;
    }
    const int last = printer.toPage() == 0 ? report.page_count() : std::min(printer.toPage(), report.page_count());
    if (printer.outputFileName().isEmpty()) return print_pages(printer, report, std::max(printer.fromPage(), 1), last);

    // Printed aside and put in place whole, since another clerk may print to the same name at once (the dialog
    // offers each the report's title for it): two prints written in place at once make one broken file. A file stopped
    // halfway would pass for the whole report, and is never put in place.
    OutputFile file(printer.outputFileName().toStdString());
    file.keep_aside();
    printer.setOutputFileName(QString::fromStdString(file.aside().string()));
    if (!print_pages(printer, report, std::max(printer.fromPage(), 1), last)) return false;
    file.publish();
    return true;
}

}  // namespace dezor
