/*
 * Lists vacations under two tabs, by employee code or by surname, with a search field for the tab
 * in use. The rows are read from the database once, on opening; changing tabs only sorts those
 * already held. Sorting and searching both take their key from name_of, which keeps the search in
 * step with the order shown.
 */
#include <QTabBar>

#include "platform/desktop/browse.h"
#include "platform/desktop/window.h"
#include "windows/vacations/vacation_rows.h"
#include "windows/vacations/vacation_windows.h"

namespace dezor {
namespace {

using Line = VacationLine;

Browse<Line>* vacation_browse() {
    // The break splits a heading in two lines, and a leading one leaves the upper line blank.
    // Regreso therefore reads as part of the dates to its left, and moving a column can change
    // what its heading seems to say.
    return new Browse<Line>({{"\nEmpleado", &Line::empleado},
                             {"\nApellido", &Line::apellido},
                             {"\nAño", &Line::ano},
                             {"\nConsecutivo", &Line::cns},
                             {"\nEstado", &Line::estado},
                             {"Indicativo de\nVacaciones", &Line::ind_vac},
                             {"Indicativo de\nDinero", &Line::ind_dinero},
                             {"Fechas Programadas\nSalida", &Line::f_sal_p},
                             {"\nRegreso", &Line::f_reg_p},
                             {"Fechas Reales\nSalida", &Line::f_sal_r},
                             {"\nRegreso", &Line::f_reg_r},
                             {"en Dinero\nInicial", &Line::f_id},
                             {"\nFecha Final en Dinero", &Line::f_fd},
                             {"\nDepartamento", &Line::dpto},
                             {"Del Periodo\nINDPER", &Line::indper},
                             {"\nAno del Pago", &Line::anop},
                             {"\nMes del Pago", &Line::mesp},
                             {"\nPeriodo de Pago", &Line::prdp}});
}

VacationList list_named(const AnyText& modovac) {
    if (modovac == modovac_payable) return VacationList::payable;
    return modovac == modovac_unmarked ? VacationList::unmarked : VacationList::assigned;
}

class VacationListWindow : public Window {
public:
    static constexpr std::string_view procedure = "Dezor:EmpVacPrd";

    VacationListWindow(Suite& window_suite, VacationList listed)
        : Window(window_suite, procedure, "Personal a Vacaciones por Periodo"), listed_(listed) {
        tabs_->addTab("Por Empleado");
        tabs_->addTab("Por Apellido");
        tabs_->setExpanding(false);
        // Connected only after the tabs are added, since adding the first one already changes the
        // current index and would run the handler during construction.
        connect(tabs_, &QTabBar::currentChanged, this, [this] {
            handle([this] { list_in_order({list_->rows().begin(), list_->rows().end()}); });
        });
        add(tabs_);

        // The tab is looked up when the search runs, so one handler serves both fields.
        const auto locate = [this] { go_to(by_surname() ? surname_.str() : employee_.str()); };
        const FormLine employee = add_line("Empleado :", {entry("?VAC:EMPLEADO", employee_, {}, locate)});
        const FormLine surname = add_line("Apellido :", {entry("?VAC:APELLIDO", surname_, {}, locate)});
        on_refresh([=, this] {
            employee.show(!by_surname());
            surname.show(by_surname());
        });

        add(list_, true);
        add_button("?Help", "Ayuda", [this] { show_help(); });
        add_close_button("?Close", "Salir");
    }

private:
    bool opening() override {
        list_in_order(vacation_lines(suite.db, RunKey::of(glo), listed_));
        return true;
    }

    // Index 1 is "Por Apellido" because it is added second; the order of the addTab calls must not
    // change alone.
    bool by_surname() const { return tabs_->currentIndex() == 1; }
    std::string_view name_of(const Line& line) const {
        return by_surname() ? std::string_view(line.apellido) : std::string_view(line.empleado);
    }

    void list_in_order(std::vector<Line> lines) {
        std::ranges::sort(lines, {}, [this](const Line& line) {
            // The sort is not stable, so the later keys settle ties: one surname's rows go by
            // employee, year and the two numbers. Names compare byte by byte, which puts "Zapata"
            // before "alvarez".
            return std::tuple(name_of(line), std::string_view(line.empleado), line.ano, line.cns, line.cnsvac);
        });
        list_->set_rows(std::move(lines));
    }

    /// To the first name that begins as typed, in any case, or else to where it would stand.
    void go_to(const std::string& typed) {
        const std::string beginning = upper(typed);
        // The second search overrides this one when it finds a match. Among ALVAREZ, HENAO and
        // ZAPATA, "I" stops here at ZAPATA, while "hen" sorts after them all and is found only by
        // the second, as HENAO. Nothing typed matches the first row.
        list_->go_to([&](const Line& line) { return name_of(line) >= typed; });
        list_->go_to([&](const Line& line) { return upper(name_of(line)).starts_with(beginning); });
    }

    VacationList listed_;
    QTabBar* tabs_ = new QTabBar;
    Browse<Line>* list_ = vacation_browse();
    Text<20> employee_;
    Text<160> surname_;
};

}  // namespace

/// The mode that the vacation window set holds while its browse is open, and is spent when the browse is done, even
/// when the user may not open it: a later opening from the menu lists every assigned vacation again.
Outcome dezor_empvacprd(Suite& suite) {
    // The destructor blanks the mode after open_window has returned or thrown, and list_named has
    // read it by then.
    struct Spent {
        Text<12>& modovac;
        ~Spent() { modovac = {}; }
    } const spent{suite.glo.modovac};
    return open_window<VacationListWindow>(suite, list_named(spent.modovac));
}

}  // namespace dezor
