#include "platform/desktop/document_opener.h"

#include <QProcess>

#include <unistd.h>

#include "platform/desktop/desktop.h"
#include "platform/desktop/text_viewer.h"
#include "platform/files/system_errors.h"

namespace dezor {
namespace {

/// Some desktops' openers last as long as the program that they start, so only an early end tells of a failure.
bool handed_to_desktop(const std::filesystem::path& path) {
    constexpr int patience_ms = 1500;
    ensure_desktop();
    auto* opener = new QProcess;
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    opener->start("xdg-open", {to_qt(path.string())});
    if (opener->waitForStarted() && !opener->waitForFinished(patience_ms)) {
        QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
        return true;
    }
    const bool opened = opener->error() == QProcess::UnknownError && opener->exitCode() == 0;
    delete opener;
    return opened;
}

constexpr std::string_view no_program = "No hay un programa asociado a este archivo";

/// Empty when the document is open; else why not, in the clerk's words.
std::string attempt_to_open(const std::filesystem::path& path) {
    std::error_code absent;
    if (!std::filesystem::is_directory(path.parent_path(), absent)) return "Ruta no encontrada";
    if (!std::filesystem::exists(path, absent)) return "Archivo no encontrado";
    if (access(path.c_str(), R_OK) != 0) return system_error_text(errno);
    return handed_to_desktop(path) ? "" : std::string(no_program);
}

}  // namespace

void o_abrirdoc(Prompts& prompts, const std::filesystem::path& path) {
    // Absolute, so that no name reads as an option or an address.
    const std::filesystem::path absolute = std::filesystem::absolute(path);
    const std::string trouble = attempt_to_open(absolute);
    // The reason a run failed is often only in its trace log, which the clerk must be able to read.
    if (trouble == no_program && holds_text(absolute)) return show_text_file(absolute);
    if (!trouble.empty())
        prompts.message({.text = fmt::format("{}\r\n{}", trouble, path.string()), .icon = Icon::none});
}

}  // namespace dezor
