/*
 * Lays out a finished run as a printed report: a page header, a two-line band for each episode,
 * and a closing table of totals by concept. The report is handed over as bands whose draw
 * functions run later, the header's and the episodes' reading the run's results by reference. The
 * totals are drawn while the report is built, since they need the database. Headings, episodes and
 * totals share one set of columns, so moving a column moves it in all three.
 */
#include "generators/absence/incapacity/printed_report.h"

#include "platform/desktop/report/band_line.h"
#include "platform/dictionary/payrolls.h"
#include "platform/files/file.h"

namespace dezor::incapacity {
namespace {

constexpr std::string_view report_title = "Liquidacion de Incapacidades";
constexpr std::string_view default_logo = "VORTEL.JPG";

// Each column is its left edge and its width, and the next starts just past its end: 0 + 720
// leaves 20 before 740. The last ends at 9900 + 600 = 10500, where the corner texts of the titles
// end too; the centred titles have their middle at half of that, 5250.
constexpr PrintColumn employee{0, 720};
constexpr PrintColumn surname{740, 1100};
constexpr PrintColumn given_names{1860, 930};
constexpr PrintColumn cost_centre{2810, 480};
constexpr PrintColumn number{3310, 600};
constexpr PrintColumn first_day{3950, 520};
constexpr PrintColumn last_day{4510, 520};
constexpr PrintColumn type{5070, 380, Align::centre};
constexpr PrintColumn description{5480, 940};
constexpr PrintColumn extension{6440, 400, Align::centre};
constexpr PrintColumn salary{6860, 620, Align::right};
constexpr PrintColumn days{7500, 450, Align::right};
constexpr PrintColumn pay{7970, 460, Align::right};
constexpr PrintColumn adjustment{8440, 460, Align::right};
constexpr PrintColumn surcharge{8910, 460, Align::right};
constexpr PrintColumn first_days{9390, 490, Align::right};
constexpr PrintColumn total{9900, 600, Align::right};

/// A logo that names a file of the open database is never read, so the company's default stands in for it, as it
/// does for a logo that is not there.
std::filesystem::path logo_of(const Qrt& qrt) {
    // With an error code, a path that can't be examined counts as absent instead of throwing, and
    // so gets the default logo too.
    std::error_code unreadable;
    const std::filesystem::path own = local_path(qrt.logo);
    return std::filesystem::exists(own, unreadable) && !is_a_database_file(own) ? own : default_logo;
}

void add_titles(Page& band, const Glo& glo, const Liquidation& liquidation, std::size_t page) {
    constexpr PrintColumn centre{2'250, 6'000, Align::centre};
    BandLine{band, 40, {.points = 12, .bold = true}}(centre, glo.empresa);
    BandLine{band, 260, {.points = 8}}(centre, "Incapacidades");
    BandLine{band, 440, {.points = 10, .bold = true}}(centre, report_title);
    BandLine{band, 640, {.points = 8}}(
        centre, fmt::format("Período : {} {} {}      del : {}   al : {}", glo.ano, glo.mes, glo.prd,
                            liquidation.f_inicial, liquidation.f_final));

    std::string time = iso(glo.hora);
    std::ranges::replace(time, ':', '.');
    constexpr PrintColumn corner{8'500, 2'000, Align::right};
    BandLine{band, 40}(corner, fmt::format("Pagina : {}", page));
    BandLine{band, 240}(corner, fmt::format("Fecha : {}", glo.fecha));
    BandLine{band, 440}(corner, "Hora : " + time);
    BandLine{band, 640}(corner, fmt::format("Ref. - OGENINCA - {}", characters(glo.usuario, 0, 8)));
}

// For a top of 860 the upper line of words stands at 900 and the lower one a line height further
// down, with a rule above and below the pair. The header's height of 1290 has to hold all of it,
// so a change of either goes with the other.
void add_headings(Page& band, int top) {
    const BandLine above{band, top + 40, {.bold = true}};
    const BandLine below{band, above.top + BandLine::height, {.bold = true}};
    const auto on_both = [&](PrintColumn column, std::string_view first, std::string_view second) {
        above(column, first);
        below(column, second);
    };
    // The one heading of the three columns, with each word over its own.
    below(employee, "Empleado");
    below(surname, "Apellido");
    below(given_names, "Nombre");
    on_both(cost_centre, "Centro", "Costo");
    on_both(number, "Incapacidad", "Nro.");
    above(spanning(first_day, last_day, Align::centre), "Fecha");
    below(first_day, "Inicial");
    below(last_day, "Final");
    on_both(type, "Tipo ", "Incapc.");
    below(description, "Descripcion");
    below(extension, "Porroga");
    below(salary, "Salario");
    on_both(days, "Dias", "Pagados");
    above(spanning(pay, first_days, Align::centre), "_____ Valores por Concepto _____");
    below(pay, "Incapc.");
    below(adjustment, "Ajuste");
    below(surcharge, "Recargo");
    below(first_days, "Prim. Dias");
    on_both(total, "Total a", "Pagar");
    band.rules = {{0, top, Report::width}, {0, below.top + BandLine::height + 40, Report::width}};
}

Page detail(const ReportLine& line) {
    Page band;
    const BandLine put{band};
    put(employee, characters(line.empleado, 0, 12));
    // The name is one field, surname first; its two parts stand under their headings.
    const std::string name = line.nombr.str();
    // The name is cut by the surname's length, without comparing the text, so it relies on both
    // fields spelling the surname alike. For 5 characters of surname and 9 of name, the first 5 go
    // left and the other 4, trimmed, go right. The minimum keeps the second substr within the
    // name, as a start past its end would throw.
    const std::size_t surname_ends = std::min(line.apellido.str().size(), name.size());
    put(surname, name.substr(0, surname_ends));
    put(given_names, trimmed(name.substr(surname_ends)));
    put(cost_centre, characters(line.ccosto, 0, 6));
    put(number, characters(line.n_incapc, 0, 8));
    put(first_day, line.f_ini);
    put(last_day, line.f_fin);
    put(type, line.incapc);
    put(description, line.descripcion);
    put(extension, line.prorroga);
    put(salary, line.amounts.salario);
    put(days, line.amounts.dias_p);
    put(pay, line.amounts.v_cpto_i);
    put(adjustment, line.amounts.v_cpto_a);
    put(surcharge, line.amounts.v_cpto_r);
    put(first_days, line.amounts.v_cpto_p);
    put(total, line.amounts.valor_t());

    // The second line holds just this other pair of dates, under the first pair; the band's height
    // in printed_report allows for it.
    const BandLine real_dates{band, BandLine::height - 20};
    real_dates(first_day, line.finir);
    real_dates(last_day, line.ffinr);
    return band;
}

// An empty title leaves only the rule, which is how the table of totals is closed.
Bands summary_title(std::string_view title) {
    Page band{.rules = {{0, 60, Report::width}}};
    BandLine{band, 130, {.points = 8, .bold = true}}({0, 4'000}, title);
    return {.height = 320, .draw = [band](std::size_t) { return band; }};
}

// The concept is looked up here and not in the draw function, so drawing a page again neither
// queries the database nor repeats the message. A concept that isn't found still prints its code
// and value, with a blank description, so the totals stay complete.
Bands summary_line(Suite& suite, const ConceptTotal& concept_total) {
    const std::optional<Cpt> cpt = suite.db.find<Cpt>(concept_total.cptliq);
    if (!cpt) suite.say({fmt::format("ERROR Registro no encontrado -CPT - CODIGO {} - 02000", concept_total.cptliq)});

    Page band;
    const BandLine put{band};
    put(employee, concept_total.cptliq);
    put(spanning(surname, given_names, Align::left), cpt ? characters(cpt->descripcion, 0, 30) : "");
    put(spanning(cost_centre, number, Align::right), concept_total.vlrliq);
    return {.height = BandLine::height + 20, .draw = [band](std::size_t) { return band; }};
}

void add_totales_concepto(std::vector<Bands>& body, Suite& suite, const Summary& summary) {
    if (summary.empty()) return;
    // The summary keeps to one page, below its title; a summary longer than a page has its title again on the next,
    // and its closing line never stands there alone.
    Bands& title = body.emplace_back(summary_title("Valores Liquidados por Concepto"));
    // Counts the lines and the closing rule: 3 concepts give 4. It has to be set before the loop,
    // because adding to the vector may move its elements and leave this reference dangling.
    title.keeps_with = summary.size() + 1;
    for (const ConceptTotal& concept_total : summary) body.push_back(summary_line(suite, concept_total));
    body.push_back(summary_title(""));
    body.back().opens_no_page = true;
}

}  // namespace

Report printed_report(Suite& suite, const Liquidation& liquidation) {
    // The session data and the logo are copied, so later changes to the suite don't reach the
    // pages, while the run's results are only referred to and must outlive the report.
    const auto header = [glo = suite.glo, logo = logo_of(suite.qrt), &liquidation](std::size_t page) {
        Page band{.pictures = {{{0, 0, 2'000, 760}, logo}}};
        add_titles(band, glo, liquidation, page);
        add_headings(band, 860);
        return band;
    };
    const auto episode = [&liquidation](std::size_t index) { return detail(liquidation.lines[index]); };

    // The number of episodes is fixed here, and each index is used unchecked, so no line may be
    // removed before the report is drawn.
    std::vector<Bands> body{{.count = liquidation.lines.size(), .height = 2 * BandLine::height + 20, .draw = episode}};
    add_totales_concepto(body, suite, liquidation.summary);
    return {std::string(report_title), suite.qrt, {.height = 1'290, .draw = header}, std::move(body)};
}

}  // namespace dezor::incapacity
