#include "generators/events/imports/novelties.h"

#include "generators/events/imports/hierarchy.h"
#include "generators/events/imports/side_rows.h"

namespace dezor::imports {
namespace {

/// Where the concept's novelties are booked; blank, where the row or the employee says.
constexpr ConceptVariable nvn_dpto{.key = "NVN:DPTO"};
constexpr ConceptVariable nvn_ccosto{.key = "NVN:CCOSTO"};
/// "S": the row's agreement column names a third party, carried to the novelty.
constexpr ConceptVariable mnj_tercero{.key = "LIQ:MNJTERCERO"};
/// "S": a share of the concept's hours goes to the concept `cpto_dist`: `hrs_dist` of every `hrs_base`, rounded as
/// `dist_redondeo` says ("U" units, "D" tens, "C" hundreds, "M" thousands, "F" tenths, "T" hundredths).
constexpr ConceptVariable distribuir_cpt{.key = "DistribuirCpt"};
constexpr ConceptVariable cpto_dist{.key = "CptoDist"};
constexpr ConceptVariable hrs_base{.key = "HrsBase"};
constexpr ConceptVariable hrs_dist{.key = "HrsDist"};
constexpr ConceptVariable dist_redondeo{.key = "DistRedondeo"};

constexpr FailureForm failed_novelty{
    .prompt = "{error} {detail}",
    .trace = " ERROR {error} FILEERROR() {detail} GRABANDO NOVEDAD EMPLEADO {subject}",
};

double rounded_as(const Answer& rounding, double hours) {
    const std::optional<Unit> unit = unit_named(rounding, "MCDUFT");
    return unit ? rounded(hours, *unit) : hours;
}

Text<20> first_given(const AnyText& code, const AnyText& otherwise) {
    return code.blank() ? otherwise : code;
}

Booking booking_of(Run& run, const AcceptedRow& row, const Text<4>& concepto) {
    const Organisation& own = row.exv.org;
    return {.dpto = first_given(run.variable(concepto, nvn_dpto), first_given(own.dpto, row.emp.org.dpto)),
            .ccosto = first_given(run.variable(concepto, nvn_ccosto), first_given(own.ccosto, row.emp.org.ccosto))};
}

/// An import may state these codes; the others are always the employee's.
void take_codes(Organisation& codes, const Organisation& own, const Booking& booking) {
    using O = Organisation;
    for (const auto code : {&O::oficio, &O::area, &O::grupo, &O::subgrupo, &O::ubicacion, &O::nivel, &O::proyecto}) {
        if (!(own.*code).blank()) codes.*code = own.*code;
    }
    codes.dpto = booking.dpto;
    codes.ccosto = booking.ccosto;
}

/// Under agreements the import says where the row is booked, even by leaving it blank. Otherwise the same column may
/// name a third party.
void take_agreement(Run& run, Nvn& nvn, const Exv& exv) {
    if (run.glo.ind_convenio == 1) {
        nvn.agreement = exv.agreement;
        nvn.org.dpto = exv.org.dpto;
        nvn.org.ccosto = exv.org.ccosto;
    } else if (run.variable(exv.concepto, mnj_tercero).is("S")) {
        nvn.agreement.convenio = exv.agreement.convenio;
    }
}

/// So many hours after the event's start, which counts to the minute. No moment for an event without a date.
DateTime moment_after(DateTime start, double hours) {
    if (!start.date.is_set()) return {};
    const Whole minutes = start.time.seconds_since_midnight() / 60;
    const Whole hundredths = minutes * (Time::per_hour / 60) + truncated(hours * Time::per_hour);
    const Whole within_day = (hundredths % Time::per_day + Time::per_day) % Time::per_day;
    const Date date = start.date + (hundredths - within_day) / Time::per_day;
    return date.is_set() ? DateTime{date, Time::from_number(within_day + 1)} : DateTime{};
}

Nvn novelty_of(Run& run, const AcceptedRow& row, const Share& share) {
    const Exv& exv = row.exv;
    Nvn nvn = run.novelty(row.emp, share.concepto);
    nvn.empleado = exv.empleado;
    nvn.horas = share.horas;
    nvn.valor = exv.valor;
    nvn.cantidad = exv.cantidad;
    nvn.n_prestamo = exv.n_prestamo;
    nvn.salmes = exv.salmes;
    nvn.turno = exv.turno;
    nvn.labor = exv.labor;
    nvn.suerte = exv.suerte;
    nvn.equipo = exv.equipo;
    if (exv.f_p_liq.is_set()) nvn.f_p_liq = exv.f_p_liq;
    if (exv.f_novedad.date.is_set()) nvn.f_novedad = exv.f_novedad.date;
    nvn.fecha_inicio = moment_after(exv.f_novedad, 0);
    nvn.fecha_final = moment_after(exv.f_novedad, exv.horas);
    return nvn;
}

void show(const AcceptedRow& row, const Nvn& nvn, const Debug& debug) {
    const std::string start = iso(nvn.fecha_inicio);
    const std::string end = iso(nvn.fecha_final);
    debug(" LOC:NROINTERNO {} EXV:F_NOVEDAD {} NVN:F_NOVEDAD {} NVN:F_P_Liq {} NoRegImp# {} DESDE {} HASTA {}",
          row.exv.nrointerno, row.exv.f_novedad.date, nvn.f_novedad, nvn.f_p_liq, row.number, start, end);
    debug(
        " **GRABANDO NOEDAD EMPLEADO {} CONCEPTO {} VALOR {} HORAS {} CCOSTO {} PROYECTO {} NVN:FECHA_INICIO {}"
        " NVN:FECHA_FINAL {} NVN:CNSKWEB {}",
        nvn.empleado, nvn.concepto, nvn.valor, nvn.horas, nvn.org.ccosto, nvn.org.proyecto, start, end, nvn.cnskweb);
}

}  // namespace

std::optional<Share> distribuir(Run& run, const Exv& exv, const Debug& debug) {
    const auto variable = [&](const ConceptVariable& name) { return run.variable(exv.concepto, name); };
    const Answer distributes = variable(distribuir_cpt);
    debug("DISTRIBUIR EMPLEADO {} CONCEPTO {} DistribuirCpt {}", exv.empleado, exv.concepto, distributes);
    if (!distributes.is("S")) return std::nullopt;

    const Text<4> concepto = variable(cpto_dist);
    if (concepto.blank()) return std::nullopt;
    const double base = run.number(exv.concepto, hrs_base);
    if (base <= 0) return std::nullopt;
    const double shared = run.number(exv.concepto, hrs_dist);
    if (shared <= 0) return std::nullopt;
    return Share{concepto, rounded_as(variable(dist_redondeo), exv.horas * shared / base)};
}

bool write_novelty(Run& run, const Options& options, const AcceptedRow& row, const Share& share) {
    Nvn nvn = novelty_of(run, row, share);
    const Booking booking = booking_of(run, row, share.concepto);
    take_codes(nvn.org, row.exv.org, booking);
    take_agreement(run, nvn, row.exv);
    if (options.fills_hierarchy) fill_hierarchy(run, booking, nvn.org, options.debug);
    if (options.debug) show(row, nvn, options.debug);

    const auto subject = [&] {
        return fmt::format("{} CONCEPTO {} VALOR {} HORAS {}", nvn.empleado, nvn.concepto, nvn.valor, nvn.horas);
    };
    if (!run.write(nvn, {failed_novelty, {}, subject})) return false;

    grabaape(run, options, row.emp, nvn);
    if (row.marks_interface) actualizar_kvc(run, row.exv, options.debug);
    return true;
}

}  // namespace dezor::imports
