#include "platform/desktop/report/devices.h"

#include <QBuffer>
#include <QPdfWriter>

#include "platform/desktop/desktop.h"
#include "platform/desktop/report/mail.h"
#include "platform/desktop/report/metafile.h"
#include "platform/desktop/report/page_progress.h"
#include "platform/desktop/report/preview.h"
#include "platform/desktop/report/printing.h"
#include "platform/files/output_file.h"

namespace dezor {
namespace {

void replace_file(const std::filesystem::path& path, std::string_view bytes) {
    OutputFile file(path);
    file.write(bytes);
    file.publish();
}

void write_pdf(const Qrt& qrt, const Report& report) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&bytes);
    pdf.setTitle(to_qt(report.title));
    pdf.setCreator("DEZOR");
    pdf.setPageLayout(sheet_of(report.paper));
    if (!print_pages(pdf, report, 1, report.page_count())) return;
    replace_file(report_file(qrt, upper(qrt.tmpfile).ends_with(".PDF") ? "" : ".pdf"), bytes.data().toStdString());
}

/// A .wmf file for each page, the .wsy file that lists them, and for "Email" the message. Reports sent under one name,
/// from two workstations or two windows, take turns at the list until the message is written: else one's list and
/// message could name pages that the other wrote over. The first two sent under a name take turns at an empty list,
/// and the list put in place holds the turn on until the message is written. An earlier list goes as its first page
/// is written over, so that a send stopped halfway leaves none naming pages of two reports.
void enviar_paginas(Suite& suite, const Report& report) {
    const Qrt& qrt = suite.qrt;
    TurnAtFile turn(report_file(qrt, ".wsy"), TurnAtFile::Missing::left_empty);
    OutputFile list(report_file(qrt, ".wsy"));
    list.keep_turn();
    list.write_line("#REPORT,AT(229,1229,10500,6771),PAPER(PAPER:LETTER)#DETAIL,AT(,,,198)");
    PageProgress progress("Guardando", report.page_count());
    for (int number = 1; number <= report.page_count(); ++number) {
        if (!progress.goes_on_to(number)) return;
        const std::filesystem::path page = report_file(qrt, fmt::format("{:03}.wmf", number));
        OutputFile image(page);
        image.write(metafile_of(report.page(number), report.paper));
        image.seal();
        if (number == 1) turn.empty();
        image.publish();
        list.write_line(page.string());
    }
    list.publish();
    if (qrt.destino.is(destination::mail)) o_enviarmail(suite, qrt.compania, list.path(), qrt.proceso);
}

}  // namespace

std::filesystem::path report_file(const Qrt& qrt, std::string_view ending) {
    return local_path(qrt.tmpfile) += ending;
}

void deliver(Suite& suite, const Report& report) {
    if (report.page_count() == 0) return;
    ensure_desktop();
    suite.reporting_failure([&] {
        const auto& chosen = suite.qrt.destino;
        if (chosen.is(destination::pdf)) write_pdf(suite.qrt, report);
        if (chosen.is(destination::page_files) || chosen.is(destination::mail)) enviar_paginas(suite, report);
    });
    preview(suite, report);
}

}  // namespace dezor
