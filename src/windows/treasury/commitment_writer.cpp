/*
 * Stores what is owed to each payee as one FCT row with one FCTI line per imputation, then links
 * the source rows to it. The commitment is built in memory from the payee's first entry, and its
 * key and due date are copied into the lines. It is inserted after them, once their debits have
 * given its total. The key sequence lives as long as the writer, so one writer should serve a
 * whole run, under the treasury's lock.
 */
#include "windows/treasury/commitment_writer.h"

#include <cmath>

#include "platform/payroll/consecutives.h"
#include "windows/treasury/dimensions.h"

namespace dezor::treasury {
namespace {

constexpr std::string_view payable_class = "P";
constexpr std::string_view numbering_prefix = "FCTP";

constexpr FailureForm header_failure{.trace = " Error de Actualizcion FCT {error}"};
constexpr FailureForm dimensions_failure{.prompt = "{code} IPFR {detail}"};

// Serves only to show the statement in the trace; the dimensions applied come from the IPFR rows
// that the constructor loads.
Sql dimensions_of(const Ipf& ipf) {
    return Sql("SELECT * FROM IPFR  WHERE  IPFR.COMPANIA = ? AND  IPFR.IMPUTACION = ? ORDER BY IPFR.INDICE",
               ipf.compania, ipf.imputacion);
}

}  // namespace

// The batch and the obligation are held by reference and must outlive the writer. keys_ is built
// from suite_, which therefore has to stay declared before it.
CommitmentWriter::CommitmentWriter(Action& action, const Batch& batch, const Obligation& obligation, Debug debug)
    : suite_(action.suite),
      tables_(action.tables),
      batch_(batch),
      obligation_(obligation),
      debug_(debug),
      keys_(suite_.db, {Date::today(), Time::now()}, suite_.glo.modulo) {
    tables_.load<Ipfr>(dimensions_failure);
}

// Needs at least one entry, which the queue books as soon as it creates a payee. With none, a
// commitment without a key would be inserted.
void CommitmentWriter::write(const Payee& payee) {
    const Text<20>& nit = payee.third_party.idtercero;
    Fct fct;
    double debits = 0;
    // The map runs in order of imputation, so the lines are numbered 1, 2, 3 in that order, and
    // the lowest imputation supplies the terms of the whole commitment.
    for (Whole number = 0; const auto& [imputacion, entry] : payee.entries) {
        debug_(" Verifica si existe Imputacion {} QFCT:NIT {}", imputacion, nit);
        debug_(" Pasar a FCT/Fcti {0} Imputacion {1} LOC:NIT {2} QFCT:NIT {0}", nit, imputacion, previous_nit_);
        if (++number == 1) fct = header(payee.third_party, entry);
        previous_nit_ = nit;

        // The credit lines are the other side of the same debt, and nothing has been paid yet.
        const Fcti line = add_line(fct, number, entry);
        // With a debit of 500 and a credit of 500, the commitment is worth 500; adding both sides
        // would double it.
        if (line.db_cr.is("DB")) debits += line.vr_total;
        debug_(" Actualiza FCT FCT:VR_FACTURA {0} VALORn$ {0} FCT:VR_TOTAL {0} VALOR$ {0}", debits);
    }
    fct.vr_factura = fct.vr_total = debits;
    suite_.db.insert(fct, {header_failure});
    // Every row summed into this payee gets the same commitment key, whichever imputation it was
    // booked under.
    obligation_.link(suite_.db, payee.source_keys, fct.cnsfct);
    if (++suite_.glo.treg % 100 == 0) suite_.prompts.progress();
}

// Returns the commitment unsaved and still without its amounts, which write() fills in. The terms
// and the calendar are worked out from f_factura, so they follow the initialiser.
Fct CommitmentWriter::header(const Pro& third_party, const Entry& first) {
    const Glo& glo = suite_.glo;
    const Accounting& accounting = first.accounting;
    Fct fct{.cnsfct = keys_.next(),
            .compania = glo.ciausr,
            .clase = payable_class,
            .idtercero = third_party.idtercero,
            .n_factura = ogengcss(tables_, numbering_prefix),
            .transaccion = accounting.transaccion,
            .f_factura = batch_.invoice_date(),
            .cobrador = accounting.cobrador,
            .tipo_cal = "C",
            .moneda = accounting.moneda,
            .tipo = accounting.tipo,
            .subtipo = accounting.subtipo,
            .idafiliado = batch_.idafiliado,
            .cnsmodulo = first.cnsmodulo,
            .ciudad = third_party.ciudad,
            .usuario = glo.usuario,
            .grupo = glo.grupo,
            .ind_origen = "1"};
    set_terms(fct, accounting);
    set_calendar(fct);
    debug_(" FCT:N_FACTURA {} glo:ciausr {} GLO:PREFIJOcns {}", fct.n_factura, glo.ciausr, numbering_prefix);
    debug_(" GRABAR FCT FCT:N_FACTURA {} IDTERCERO {} FCT:VR_FACTURA {} CNSFCT {} FCT:COMPANIA {}", fct.n_factura,
           fct.idtercero, first.valor, fct.cnsfct, fct.compania);
    return fct;
}

/// The concept's own terms come before those of the transaction type.
void CommitmentWriter::set_terms(Fct& fct, const Accounting& accounting) {
    if (const Trf* trf = tables_.find<Trf>(fct.compania, fct.transaccion)) {
        fct.plazo = trf->plazo;
        fct.amortizacion = trf->amortizacion;
    }
    // Zero means that the concept sets no term: with 30 days on the transaction type, a concept's
    // 0 leaves 30 and its 45 replaces it. A concept therefore cannot ask for zero days.
    if (accounting.plazo > 0) fct.plazo = accounting.plazo;
    if (accounting.amortizacion > 0) fct.amortizacion = accounting.amortizacion;
    // An invoice of 10 March with a plazo of 30 falls due on 9 April.
    fct.f_vence = fct.f_factura + fct.plazo;
}

void CommitmentWriter::set_calendar(Fct& fct) const {
    const auto [year, month, day] = fct.f_factura.parts();
    fct.ano_factura = fmt::format("{:04}", year);
    fct.mes_factura = fmt::format("{:02}", month);
    fct.dia_factura = fmt::format("{:02}", day);

    const bool by_payroll = batch_.selection.by_payroll;
    // A February payroll invoiced in March keeps February as its period, while mes_factura is
    // "03". Without a payroll selection, the period is that of the invoice.
    fct.ano_periodo = by_payroll ? batch_.period.ano : fct.ano_factura;
    fct.mes_periodo = by_payroll ? batch_.period.mes : fct.mes_factura;
}

Fcti CommitmentWriter::add_line(const Fct& fct, Whole number, const Entry& entry) {
    const Ipf& ipf = entry.ipf;
    Fcti line{.cnsfct = fct.cnsfct,
              .n_cuota = number,
              .imputacion = ipf.imputacion,
              .f_p_c = fct.f_vence,
              .dias = truncated(static_cast<double>(number) * static_cast<double>(fct.amortizacion)),
              .vr_total = std::abs(entry.valor),
              .db_cr = ipf.naturaleza,
              .ind_gen = "1",
              .tipo_imp = ipf.tipo_imp,
              .mcpcns = fct.cnsfct,
              .idsede = suite_.glo.idsede,
              .ind_origen = "1",
              .ind_clase2 = ipf.clase_imp == "2" ? "1" : ""};
    // The test spares building the statement for each line when tracing is off, since arguments
    // are evaluated before the call.
    if (debug_) debug_(" FILTRADO DEL CUI {}", dimensions_of(ipf).shown());
    const auto required = tables_.having<&Ipfr::compania, &Ipfr::imputacion>(ipf.compania, ipf.imputacion);
    // Has to come before the insert, which stores the line as it then stands. The codes are those
    // of the first source row booked under this imputation.
    set_dimensions(line, required, entry.org, fct.idtercero);

    debug_(" fcti:N_CUOTA {} fcti:IMPUTACION {}", number, line.imputacion);
    suite_.db.insert(line);
    debug_(
        "Crea FCTi fcti:N_CUOTA {0} fcti:IMPUTACION {1} fcti:vr_total {2} fcti:cnsfct {3} fcti:db_cr {4} "
        "FCTI:IDTERCERO {5} pcto:idtercero {5}",
        number, line.imputacion, line.vr_total, line.cnsfct, line.db_cr, line.idtercero);
    return line;
}

}  // namespace dezor::treasury
