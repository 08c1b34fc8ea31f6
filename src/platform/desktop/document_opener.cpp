#include "platform/desktop/document_opener.h"

#include <QProcess>

#include <unistd.h>

#include "platform/desktop/desktop.h"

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

/// Empty when the document is open.
std::string_view attempt_to_open(const std::filesystem::path& path) {
    std::error_code absent;
    if (!std::filesystem::is_directory(path.parent_path(), absent)) return "Path not found";
    if (!std::filesystem::exists(path, absent)) return "File not found";
    if (access(path.c_str(), R_OK) != 0) return "Sharing violation";
    return handed_to_desktop(path) ? "" : "No program associated with this file";
}

}  // namespace

void o_abrirdoc(Prompts& prompts, const std::filesystem::path& path) {
    // Absolute, so that no name reads as an option or an address.
    const std::string_view trouble = attempt_to_open(std::filesystem::absolute(path));
    if (!trouble.empty())
        prompts.message({.text = fmt::format("{}\r\n{}", trouble, path.string()), .icon = Icon::none});
}

}  // namespace dezor
