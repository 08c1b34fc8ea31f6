/*
 * Gives the staff a history of incapacities, one episode for each pass over the employees, and
 * declares the workload that reads those rows and stores them back.
 */
#include "platform/dictionary/incapacities.h"
#include "workload.h"

namespace dezor::bench {
namespace {

/// Each employee has a closed episode, the extension that takes it past the control days, and two short illnesses.
void add_incapacities(const Payroll& payroll) {
    // The first episode lasts 88 days, from 18 December to 15 March. The extension names this
    // onset as its earlier date and carries the count on to day 93.
    const Date onset(2025, 12, 18);
    const Ine history[] = {
        {.f_ini = onset, .f_fin = Date(2026, 3, 15), .incapc = "EG", .tipo_i = "H", .estado = "2"},
        {.f_ini = Date(2026, 3, 16), .f_fin = Date(2026, 3, 20), .incapc = "EG", .tipo_i = "P", .fecha_ant = onset},
        {.f_ini = Date(2026, 3, 22), .f_fin = Date(2026, 3, 25), .incapc = "EG", .tipo_i = "N"},
        {.f_ini = Date(2026, 3, 28), .f_fin = Date(2026, 4, 5), .incapc = "AT", .tipo_i = "N"},
    };
    for (Whole row = 0; row < payroll.rows; ++row) {
        // The template is copied, so that the employee and number set below do not leak into later
        // rows.
        Ine ine = history[row / payroll.employees % std::ssize(history)];
        ine.empleado = payroll.employee(row);
        ine.n_incapc = std::to_string(row);
        ine.finir = ine.f_ini;
        ine.ffinr = ine.f_fin;
        payroll.db.insert(ine);
    }
}

const Listed incapacities({.name = "OGEN_TNIC",
                           .shipment = "IN",
                           .populate = add_incapacities,
                           .floor = {{.table = &Ine::table(), .stored_back = true}}});

}  // namespace
}  // namespace dezor::bench
