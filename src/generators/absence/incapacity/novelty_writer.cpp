/*
 * Stores the pay rows of an episode as novelties and keeps a running total for each concept. Rows
 * pass through in two rounds: one checks them all, the next builds a novelty from each and hands
 * it to the run. The totals in qcl_ outlast the episode, so a single writer has to serve the whole
 * run, and its summary is complete only after the last write.
 */
#include "generators/absence/incapacity/novelty_writer.h"

#include "frame/run/employee_rules.h"
#include "frame/run/novelty_rules.h"

namespace dezor::incapacity {
namespace {

constexpr FailureForm failed_add{.prompt = "", .trace = "ERROR {error} FILE ERROR {detail}\n{subject}"};

double value_to_store(const Episode& episode, const PayPart& row) {
    Run& run = episode.run;
    const double value = o_redondeavrlnvn(run.tables, run.vsy, row.concepto, row.valor_i, episode.debug);
    // Hours under the type's unpaid concept keep their count but are stored with a value of 0,
    // unless the settings ask for them to be valued.
    return row.concepto.is(episode.inc.cpto_npag) && !episode.settings.values_unpaid_hours ? 0 : value;
}

Nvn novelty_of(const Episode& episode, const PayPart& row) {
    const Emp& emp = episode.emp;
    Nvn nvn = episode.run.novelty(emp, row.concepto);
    nvn.horas = row.w_horas;
    nvn.valor = value_to_store(episode, row);
    nvn.base = row.base;
    // The row of a table range holds a percentage, stored here as a fraction: 50 becomes 0.5.
    // Other rows' figures are stored as they stand.
    nvn.tasa = row.of_range ? row.porc / 100 : row.porc;
    nvn.n_prestamo = std::to_string(row.cnsine);
    nvn.fecha_inicio.date = row.dates.first;
    // A last day before the first is replaced by the first, so the stored dates never run
    // backwards.
    nvn.fecha_final.date = std::max(row.dates.first, row.dates.last);
    nvn.tipo_cotizante = emp.tipo_cotizante;
    nvn.cnshsl = emp.cnshsl;
    nvn.sal_int = has_integral_salary(emp, episode.run.vsy) ? 1 : 0;
    nvn.tipo_incapacidad = episode.type.tipo_incapacidad;
    episode.run.apply_agreement(nvn, emp, episode.ine.agreement);
    return nvn;
}

}  // namespace

void NoveltyWriter::write(const Episode& episode, std::span<const PayPart> rows) {
    for (const PayPart& row : rows) {
        check_amount(row.valor_i, "VALOR");
        check_amount(row.w_horas, "HORAS");
        check_amount(row.base, "BASE");
        // Tests the later of the two days because novelty_of stores that one as the final date.
        if (std::max(row.dates.first, row.dates.last) > Date::last()) throw BadData("FECHA_FINAL fuera de rango");
        // No payroll pays a novelty under a concept that does not exist, nor under one in small letters.
        if (!row.concepto.blank() && !episode.run.tables.find<Cpt>(row.concepto)) {
            throw BadData(fmt::format("CPT:CONCEPTO '{}' no existe", row.concepto));
        }
        // Nor one whose grouping of the concepts paid in whole units does not exist.
        if (!row.concepto.blank()) is_paid_in_whole_units(episode.run.tables, episode.run.vsy, row.concepto);
    }
    // Starts only when the whole episode has passed: ine_emp treats an episode that throws as left
    // out, so a bad third row must not find the first two already stored.
    for (const PayPart& row : rows) graba_nvn_inc(episode, row);
}

void NoveltyWriter::graba_nvn_inc(const Episode& episode, const PayPart& row) {
    const Ine& ine = episode.ine;
    // The checks in write let a blank concept through, so its row ends here, neither stored nor
    // totalled.
    if (row.concepto.blank()) {
        return episode.debug(" NO GRABAR NVN EMPLEADO {} INE:f_INI {} POR CONCEPTO NO DEFINIDO", ine.empleado,
                             ine.f_ini);
    }
    episode.debug(" GRABAR NVN EMPLEADO {} LOC:BASE {} VALOR_I$ {} LOC:WCONCEPTO {} INC:CPTO_NPAG {}", ine.empleado,
                  row.base, row.valor_i, row.concepto, episode.inc.cpto_npag);

    Nvn nvn = novelty_of(episode, row);
    // Made only for a row that fails, from the values it names, which outlive the episode while the row waits.
    const KeptSubject subject = [empleado = ine.empleado, f_ini = ine.f_ini, w_horas = row.w_horas,
                                 valor_i = row.valor_i, concepto = row.concepto, codigo = episode.type.class_code,
                                 tipo = nvn.tipo_incapacidad] {
        return fmt::format(
            " ERROR GRABANDO NVN EMPLEADO {} INE:f_INI {} W_HORAS$ grabadas {} VALOR_I$ {} NVN:CONCEPTO {}"
            " FACES:CODIGO {} NVN:TIPO_INCAPACIDAD {}",
            empleado, dotted(f_ini), w_horas, valor_i, concepto, codigo, tipo);
    };
    // A row for which the run returns false adds nothing to the totals.
    if (!episode.run.write(nvn, {.form = failed_add, .kept = &subject})) return;

    Whole& vlrliq = qcl_[row.concepto];
    // Adds the novelty's value, not the row's, and drops the fraction at each step: 100.6 and then
    // 50.6 give 100 and then 150, not 151.
    vlrliq = truncated(static_cast<double>(vlrliq) + nvn.valor);
    episode.debug(
        " GRABADO NVN:HORAS {} NVN:VALOR {} NVN:CONCEPTO {} W_SAL_IC$ {} LOC:FINI_INC {} LOC:FFIN_INC {} PORC$ {}"
        " NVN:CNSKWEB {} NVN:TIPO_INCAPACIDAD {}",
        nvn.horas, nvn.valor, nvn.concepto, row.w_sal_ic, row.dates.first, row.dates.last, nvn.tasa, nvn.cnskweb,
        nvn.tipo_incapacidad);
}

// A concept whose stored values were all 0 is still listed, with a total of 0.
Summary NoveltyWriter::summary() const {
    Summary summary;
    for (const auto& [cptliq, vlrliq] : qcl_) summary.push_back({cptliq, vlrliq});
    return summary;
}

}  // namespace dezor::incapacity
