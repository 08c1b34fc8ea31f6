#include <QGridLayout>

#include "host/menu.h"
#include "platform/desktop/lookup_fields.h"

namespace dezor {
namespace {

class MenuWindow : public Window {
public:
    static constexpr std::string_view procedure = "Dezor:Menu";

    MenuWindow(Suite& window_suite, ModuleLibrary& library)
        : Window(window_suite, procedure, "Generación de Novedades"), library_(library) {
        add_payroll_line(*this, "?CallLookup");
        add_period_line(*this, "Periodo :", "?CallLookup:2");
        add_shipment_line(*this, {"Envío :", "?GLO:ENVIO", "?CallLookup:3"}, glo.envio);
        add(sections());
        add_close_button("?Close", "Salir");
    }

private:
    QWidget* sections() {
        constexpr int columns = 3;
        auto* all = new QWidget;
        auto* grid = new QGridLayout(all);
        grid->setContentsMargins(0, 8, 0, 0);
        grid->setSpacing(16);
        std::map<std::string_view, QVBoxLayout*> by_title;
        for (const MenuItem& item : menu_items()) {
            if (item.section.empty()) continue;
            QVBoxLayout*& section = by_title[item.section];
            if (!section) {
                const int place = grid->count();
                section = new QVBoxLayout;
                section->setSpacing(6);
                grid->addLayout(section, place / columns, place % columns, Qt::AlignTop);
                section->addWidget(heading(item.section));
            }
            section->addWidget(button(fmt::format("?{}", item.label), item.label, [this, &item] { choose(item); }));
        }
        return all;
    }

    void choose(const MenuItem& item) {
        if (open_item(suite, library_, item) == Outcome::failed) outcome = Outcome::failed;
    }

    ModuleLibrary& library_;
};

}  // namespace

Outcome show_menu(Suite& suite, ModuleLibrary& library) {
    return open_window<MenuWindow>(suite, library);
}

}  // namespace dezor
