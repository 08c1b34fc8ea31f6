/*
 * Asks the user where a report goes, with the printer, copies or file name that the destination
 * takes. The dialog edits its own Qrt, begun from the suite's; its refresh handler enables the
 * fields that fit the destination, and accepting checks the path and the copies. Only a completed
 * dialog is copied back to suite.qrt, after which the logo is looked up in a setting.
 */
#include <QPrinterInfo>

#include <unistd.h>

#include "platform/desktop/dialog.h"
#include "platform/desktop/report/devices.h"
#include "platform/payroll/settings.h"

namespace dezor {
namespace {

const Setting report_logo{"O_GetDev", "RPT:Logo", "Archivo del logo de los reportes", Setting::alphanumeric};

const std::vector<Choice> destinations{{"Pantalla", destination::screen},
                                       {"Impresora", destination::printer},
                                       {"Disco (PDF)", destination::pdf},
                                       {"Archivo (texto)", destination::text_file},
                                       {"MetaFile (una imagen por página)", destination::page_files},
                                       {"Email", destination::mail}};

/// Works on a copy of the QRT: variables, so that cancelling changes none.
class DeviceDialog : public Dialog {
public:
    explicit DeviceDialog(Suite& dialog_suite) : Dialog(dialog_suite, "Destino del Reporte"), chosen(suite.qrt) {
        const auto is_chosen = [&](const Choice& item) { return chosen.destino == item.code; };
        // A destination that is not on the list becomes the screen, so that the choice starts on
        // one of its own items.
        if (std::ranges::none_of(destinations, is_chosen)) chosen.destino = destination::screen;
        // The file name is proposed anew from the process for each dialog, whatever name the
        // suite's Qrt held.
        chosen.tmpfile = file_name_part(chosen.proceso);

        add_line("Destino :", {choice("?QRT:Destino", chosen.destino, destinations)});
        const FormLine printer = add_line("Impresora :", {choice("?QRT:GenPrint", chosen.genprint, printers())});
        const FormLine copies = add_line("Copias :", {entry("?QRT:NCopias", copies_)});
        const FormLine file = add_line("Archivo :", {entry("?QRT:TmpFile", chosen.tmpfile, "Sin extensión")});
        add_line("", {check_box("?QRT:Landscape", "Hoja horizontal", chosen.landscape)});
        on_refresh([=, this] {
            printer.enable(is_printed());
            copies.enable(is_printed());
            file.enable(is_filed());
        });
        add_main_button("?Ok", "Aceptar", [this] { confirm(); });
        add_close_button("?Cancel", "Cancelar");
    }

    Qrt chosen;

private:
    bool is_printed() const { return chosen.destino == destination::printer; }
    bool is_filed() const { return !is_printed() && chosen.destino != destination::screen; }

    std::vector<Choice> printers() {
        // The names are gathered in full before an item is made from them, since a vector that
        // grows may move its strings.
        for (const QString& name : QPrinterInfo::availablePrinterNames()) printer_names_.push_back(name.toStdString());
        std::vector<Choice> items{{"La predeterminada", ""}};
        for (const std::string& name : printer_names_) items.push_back({name, name});
        return items;
    }

    /// A report may tell of work that cannot be repeated, so a bad path is refused before that work begins.
    bool can_be_filed() const {
        const std::filesystem::path path = report_file(chosen, "");
        // The "." at the end makes access() look inside the folder: "reports/june" is checked as
        // "reports/.", which fails if reports is missing or is a plain file. A path with no folder
        // is checked as "./.", the current one.
        const std::filesystem::path inside_folder = (path.has_parent_path() ? path.parent_path() : ".") / ".";
        return path.has_filename() && access(inside_folder.c_str(), W_OK) == 0;
    }

    void confirm() {
        // A refusal returns before close_with(), so the dialog stays open for another name.
        if (is_filed() && !can_be_filed()) {
            return suite.say({"Indique un archivo en una carpeta donde pueda escribir", "Revise"});
        }
        // Less than one copy is raised to one: a typed 0 prints a single copy.
        chosen.ncopias = std::max<Whole>(truncated(to_number(copies_)), 1);
        close_with(Response::completed);
    }

    Text<3> copies_ = "1";
    std::vector<std::string> printer_names_;
};

}  // namespace

bool o_getdev(Suite& suite) {
    DeviceDialog dialog(suite);
    if (dialog.ask() != Response::completed) return false;
    suite.qrt = dialog.chosen;

    Tables tables(suite.db);
    // A blank setting leaves the logo that suite.qrt already had.
    if (const Answer logo = leervsv(tables, report_logo); !logo.blank()) suite.qrt.logo = logo;
    return true;
}

}  // namespace dezor
