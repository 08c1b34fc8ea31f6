/*
 * Builds an email message from a list of page files and has it opened. Headers come first, then a
 * short text part, one attachment for each page that the list names, and the closing boundary. The
 * message is published before its path is handed over to be opened.
 */
#include "platform/desktop/report/mail.h"

#include <QByteArray>
#include <QDateTime>

#include "platform/files/input_file.h"
#include "platform/files/output_file.h"

namespace dezor {
namespace {

/// Every part is in base 64, which has no "-" or "_" to be taken for this.
constexpr std::string_view boundary = "--=_dezor";

std::string base_64(std::string_view bytes) {
    return QByteArray(bytes.data(), std::ssize(bytes)).toBase64().toStdString();
}

void write_part(OutputFile& mail, std::string_view type, std::string_view disposition, std::string_view bytes) {
    mail.write_line(fmt::format("--{}", boundary));
    mail.write_line(fmt::format("Content-Type: {}", type));
    mail.write_line(fmt::format("Content-Disposition: {}", disposition));
    mail.write_line("Content-Transfer-Encoding: base64");
    mail.write_line("");
    // 57 bytes make 76 characters of base 64, the longest line that MIME allows. As a multiple of
    // 3, it also keeps "=" padding out of all but the last line: 100 bytes go as 57 and 43.
    constexpr std::size_t bytes_a_line = 57;
    for (std::size_t at = 0; at < bytes.size(); at += bytes_a_line)
        mail.write_line(base_64(bytes.substr(at, bytes_a_line)));
}

void attach(OutputFile& mail, const std::filesystem::path& page) {
    // The filename* form takes UTF-8 with percent signs, so that the header stays ASCII: "junio
    // 1.wmf" goes as "junio%201.wmf".
    const std::string name = QByteArray::fromStdString(page.filename().string()).toPercentEncoding().toStdString();
    InputFile file(page);
    write_part(mail, "image/wmf", "attachment; filename*=UTF-8''" + name, file.next_record(file.size()).value_or(""));
}

}  // namespace

void o_enviarmail(Suite& suite, std::string_view company, const std::filesystem::path& list_file,
                  std::string_view process) {
    const std::string subject(trimmed(fmt::format("{} {}", company, process)));
    OutputFile mail(std::filesystem::path(list_file).replace_extension(".eml"));
    mail.write_line("Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toStdString());
    mail.write_line(fmt::format("Subject: =?UTF-8?B?{}?=", base_64(subject)));
    // Mail programs that know this header open the message as a draft still to be sent.
    mail.write_line("X-Unsent: 1");
    mail.write_line("MIME-Version: 1.0");
    mail.write_line(fmt::format("Content-Type: multipart/mixed; boundary=\"{}\"", boundary));
    mail.write_line("");
    write_part(mail, "text/plain; charset=UTF-8", "inline", fmt::format("Reporte adjunto: {}\r\n", subject));

    InputFile list(list_file);
    while (const auto line = list.next_line()) {
        // The list opens with a "#REPORT," line that describes the layout; every other line is
        // taken as the path of a page.
        if (!line->starts_with("#REPORT,")) attach(mail, *line);
    }
    mail.write_line(fmt::format("--{}--", boundary));
    mail.publish();
    suite.prompts.open_document(mail.path());
}

}  // namespace dezor
