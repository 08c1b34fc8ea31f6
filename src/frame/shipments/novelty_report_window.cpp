/*
 * Prints the novelties of the run key in the globals as a previewed report. After the rights check
 * the shipment is loaded once, and three callbacks draw from it: the page heading, one band per
 * novelty and the closing totals. All three place their texts by the same column constants, which
 * keeps headings, figures and totals aligned.
 */
#include "frame/shipments/novelty_lines.h"
#include "frame/shipments/shipment_windows.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/report/band_line.h"
#include "platform/desktop/report/preview.h"
#include "platform/framework/rights.h"

namespace dezor {
namespace {

constexpr std::string_view report_title = "Informe de Novedades Generadas";

// Left edge, then width. Each column starts 50 after the one before it ends, as 1,650 + 2,400 + 50
// = 4,100 for the concept's code; only the employee's leaves 150. Widening one means shifting all
// those to its right.
constexpr PrintColumn number{0, 450, Align::right};
constexpr PrintColumn employee{600, 1'000};
constexpr PrintColumn name{1'650, 2'400};
constexpr PrintColumn concept_code{4'100, 550};
constexpr PrintColumn description{4'700, 2'200};
constexpr PrintColumn event_date{6'950, 650};
constexpr PrintColumn document{7'650, 900};
constexpr PrintColumn hours{8'600, 750, Align::right};
constexpr PrintColumn value{9'400, 1'100, Align::right};
constexpr PrintColumn whole_width{0, Report::width, Align::centre};

// The rules at 700 and 920 enclose the column headings written at 740. The lower one must stay
// within the height of 980 that the preview is given for this band.
Page header(const Glo& glo, const ShipmentLines& shipment) {
    Page band{.rules = {{0, 700, Report::width}, {0, 920, Report::width}}};
    BandLine{band, 40, {.points = 12, .bold = true}}(whole_width, glo.empresa);
    BandLine{band, 260, {.points = 10, .bold = true}}(whole_width, report_title);
    BandLine{band, 470, {.points = 8}}(whole_width, shipment.title);

    const BandLine put{band, 740, {.bold = true}};
    put(number, "Nº");
    put(employee, "Empleado");
    put(name, "Nombre");
    put(concept_code, "Concepto");
    put(description, "Descripción");
    put(event_date, "Fecha");
    put(document, "Documento");
    put(hours, "Horas");
    put(value, "Valor");
    return band;
}

Page detail_line(const ShipmentLines& shipment, const NoveltyLine& line) {
    Page band;
    const BandLine put{band};
    put(number, truncated(line.numero));
    put(employee, line.empleado);
    // The cuts to 40 characters here and 38 for the concept's name go with column widths of 2,400
    // and 2,200; change them together.
    put(name, characters(shipment.employee_name(line), 0, 40));
    put(concept_code, line.concepto);
    put(description, characters(shipment.concept_name(line), 0, 38));
    put(event_date, slashed(line.f_novedad));  // as the browse writes it
    put(document, line.n_prestamo);
    put(hours, line.horas);
    put(value, line.valor);
    return band;
}

Page totals(const ShipmentLines& shipment) {
    Page band{.rules = {{0, 40, Report::width}}};
    const BandLine put{band, 90, {.bold = true}};
    put(document, "Total");
    put(hours, shipment.horas);
    put(value, shipment.valor);
    return band;
}

}  // namespace

Outcome nom_rptnvn(Suite& suite) {
    const ProcedureEntry entry(suite, "Nom:RptNvn");
    if (!entry.allowed()) return Outcome::refused;

    const ShipmentLines shipment(suite.db, RunKey::of(suite.glo));
    const auto heading = [&](std::size_t /*page*/) { return header(suite.glo, shipment); };
    // The index is not checked here, so the row count handed to the preview must be that of
    // shipment.lines. The callbacks hold the shipment by reference and need it alive whenever they
    // are called.
    const auto line = [&](std::size_t index) { return detail_line(shipment, shipment.lines[index]); };
    const auto ending = [&](std::size_t /*index*/) { return totals(shipment); };
    ensure_desktop();
    preview(suite, {std::string(report_title),
                    suite.qrt,
                    {.height = 980, .draw = heading},
                    {{shipment.lines.size(), BandLine::height + 20, line},
                     {.height = 260, .draw = ending, .opens_no_page = true}}});
    return Outcome::done;
}

}  // namespace dezor
