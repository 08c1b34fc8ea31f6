#include "platform/desktop/file_chooser.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>

#include "platform/desktop/desktop.h"
#include "platform/files/file.h"

namespace dezor {
namespace {

/// A file's kind and icon from its name. Qt's own provider opens a file whose name does not tell its kind to read its
/// first bytes, and so drops the locks that the process holds on it.
class KindFromName final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override { return info.isDir() ? folder_ : file_; }

    QString type(const QFileInfo& info) const override {
        if (info.isDir()) return "Carpeta";
        const QString ending = info.completeSuffix();
        return ending.isEmpty() ? "Archivo" : "Archivo " + ending.toUpper();
    }

private:
    // Taken once here, in the thread of the windows: the lists may ask from another.
    QIcon folder_ = QFileIconProvider::icon(Folder);
    QIcon file_ = QFileIconProvider::icon(File);
};

KindFromName& kinds() {
    static auto* const provider = new KindFromName;
    return *provider;
}

const QLocale& spanish() {
    static const QLocale locale(QLocale::Spanish, QLocale::Colombia);
    return locale;
}

/// Sizes and dates of the list as the system writes them, whatever the language of the workstation.
class SpanishListing final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files) return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        if (index.column() == size_column && !files->isDir(file)) return spanish().formattedDataSize(files->size(file));
        if (index.column() == date_column) return spanish().toString(files->lastModified(file), "dd/MM/yyyy HH:mm");
        return QIdentityProxyModel::data(index, role);
    }

private:
    static constexpr int size_column = 1;
    static constexpr int date_column = 3;
};

/// Headings wide enough to be read whole; the name takes what is left.
void widen_headings(QFileDialog& dialog) {
    auto* list = dialog.findChild<QTreeView*>();
    if (!list) return;
    QHeaderView* heading = list->header();
    heading->setStretchLastSection(false);
    heading->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < heading->count(); ++column) {
        heading->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

/// A clerk choosing a file has no need to delete, rename or make anything there, and deleting the database's journal
/// while a window writes into it loses that window's work. Read-only, Qt's chooser neither deletes nor renames; the
/// entries that it would still show greyed are taken away, with the new folder, which it could not name.
void offer_nothing_but_choosing(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::ReadOnly);
    for (const char* name : {"qt_rename_action", "qt_delete_action", "qt_new_folder_action"}) {
        if (auto* entry = dialog.findChild<QAction*>(name)) entry->setVisible(false);
    }
    if (auto* new_folder = dialog.findChild<QToolButton*>("newFolderButton")) new_folder->hide();
}

/// Qt's own chooser, not the desktop's: that one would read the files in this process, out of our hands.
std::unique_ptr<QFileDialog> chooser(const QString& title, const QString& start) {
    auto dialog = std::make_unique<QFileDialog>(window_in_front(), title);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    offer_nothing_but_choosing(*dialog);
    // In time: the dialog has begun to list the working folder, but names kinds only as the names come in, later.
    dialog->setIconProvider(&kinds());
    dialog->setProxyModel(new SpanishListing(dialog.get()));
    widen_headings(*dialog);
    dialog->resize(dialog->sizeHint().expandedTo(QSize(760, 440)));
    // The places beside the list, wide enough for a folder's name.
    if (auto* sides = dialog->findChild<QSplitter*>("splitter")) sides->setSizes({180, dialog->width() - 180});

    const QFileInfo offered(start.isEmpty() ? QDir::currentPath() : start);
    if (offered.isDir()) {
        dialog->setDirectory(offered.absoluteFilePath());
    } else {
        dialog->setDirectory(offered.absolutePath());
        dialog->selectFile(offered.fileName());
    }
    return dialog;
}

std::optional<QString> chosen_in(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

}  // namespace

std::optional<std::string> choose_file(const FileQuestion& question) {
    QStringList filters;
    for (const auto& [label, mask] : question.masks) {
        const std::string pattern = mask == "*.*" ? "*" : local_path(mask).filename().string();
        filters << to_qt(label.empty() ? pattern : fmt::format("{} ({})", label, pattern));
    }
    const auto dialog = chooser(to_qt(question.title), to_qt(local_path(question.start).string()));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(filters);
    const std::optional<QString> chosen = chosen_in(*dialog);
    return chosen ? std::optional(chosen->toStdString()) : std::nullopt;
}

std::optional<QString> choose_file_to_write(const QString& title, const QString& start) {
    const auto dialog = chooser(title, start);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return chosen_in(*dialog);
}

void keep_from_opening_files(QPrintDialog& dialog, std::optional<FileError>& refusal) {
    for (auto* files : dialog.findChildren<QFileSystemModel*>()) files->setIconProvider(&kinds());

    auto* browse = dialog.findChild<QAbstractButton*>("fileBrowser");
    auto* name = dialog.findChild<QLineEdit*>("filename");
    auto* printers = dialog.findChild<QComboBox*>("printers");
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    const char* const qt_check = "_q_checkFields()";
    if (!browse || !name || !printers || !buttons || dialog.metaObject()->indexOfSlot(qt_check) < 0) {
        // Not the dialog that this was made for: printing to a file is safer not offered than unguarded.
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        return;
    }

    // The print dialog's own "..." would open a chooser of Qt's that reads the files it lists.
    QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(browse, &QAbstractButton::clicked, &dialog, [name, printers] {
        const QString title = QCoreApplication::translate("QPrintDialog", "Print To File ...");
        if (const std::optional<QString> chosen = choose_file_to_write(title, name->text())) {
            name->setText(*chosen);
            printers->setCurrentIndex(printers->count() - 1);  // the file is the last of the printers
        }
    });

    // Qt checks the file only while its field is open to typing, that is, when the file is the printer.
    QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, &refusal, name] {
        if (name->isEnabled()) {
            try {
                ensure_not_kept(name->text().toStdString());
            } catch (const FileError& refused) {
                refusal = refused;
                return dialog.reject();
            }
        }
        QMetaObject::invokeMethod(&dialog, "_q_checkFields");
    });
}

}  // namespace dezor
