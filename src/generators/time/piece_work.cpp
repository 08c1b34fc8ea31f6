#include "generators/time/piece_work.h"

#include "frame/run/day_type.h"
#include "frame/run/source_dates.h"

namespace dezor {
namespace {

const Setting dest_debug{"ogen_DEST", "DEST:DebugGen", "Visualizar ogen_DEST", Setting::numeric, "0"};
const Setting source_shipment{"ogen_DEST", "DEST:EnvioProc", "Envio a Procesar", Setting::alphanumeric};

// The viewer lists these two, but neither changes a result: per-concept variables are always loaded whole.
const Setting date_control{"ogen_DEST", "liq:CtlFNvn", "Control de Fechas de Novedades Si-S,No-N",
                           Setting::alphanumeric, "N"};
const Setting variable_loading{
    "ogen_DEST", "qrt:KvgentpCargaCVR",
    "Forma de Cargar el CVR en Memoria , 1-Periodicas,2-Definitvas,3_consolidados, Blanco todas",
    Setting::alphanumeric};

// clang-format off
/// What counts of a recorded novelty. All are read before any is paid, since both are rows of one table; only these
/// columns are read, so that a large period's novelties are sorted and held in little memory.
#define WORK_COLUMNS(X) \
    X(cnsnvn,    Whole) \
    X(empleado,  Text<20>) \
    X(concepto,  Text<4>) \
    X(horas,     double) \
    X(valor,     double) \
    X(f_p_liq,   Date) \
    X(f_novedad, Date) \
    X(ccosto,    Text<20>) \
    X(turno,     Text<4>) \
    X(horario,   Text<4>) \
    X(agreement, Agreement)
DEZOR_COLUMNS(Work, WORK_COLUMNS);
// clang-format on

/// A recorded novelty, with what is wrong with the columns it was read from; blank for a sound one.
struct Recorded {
    Work work;
    std::string fault;
};

using Concepts = std::unordered_map<Text<4>, Cpt>;

// Of a piece-work concept: the shift whose work earns a surcharge, and the day classes that earn one, written one after
// another.
constexpr ConceptVariable turno{.key = "Turno"};
constexpr ConceptVariable tipo_dia{.key = "TipoDia"};

/// The per-concept variables that give a surcharge its concept and its share of the pay, in ten-thousandths.
struct Surcharge {
    ConceptVariable concept_variable;
    ConceptVariable factor_variable;
    std::string_view label;
};

constexpr Surcharge for_the_shift{{.key = "CptAdicRec"}, {.key = "FactorRec"}, "FACTOR"};
constexpr Surcharge for_the_day{{.key = "CptAdicDom"}, {.key = "FactorDom"}, "DOMINICAL"};

/// An adjustment, operation "5", corrects money that was paid before: it is no work; a row of no operation is. Ties
/// come in the order recorded, and a NULL first on either engine, as on SQLite, so that both number the rows alike:
/// the columns read are no table's, whose order the database would complete.
Sql recorded_novelties(const RunKey& key, const Text<2>& shipment, const Sql& columns) {
    return (columns +
            Sql(" FROM NVN  WHERE NVN.TIPO_NOM = ?  AND NVN.CLASE_NOM = ?  AND NVN.ANO = ?  AND NVN.MES = ?"
                "  AND NVN.PERIODO = ?  AND NVN.ENVIO IN (?) AND (NVN.OPERACION <> '5' OR NVN.OPERACION IS NULL)"
                " ORDER BY NVN.EMPLEADO NULLS FIRST,NVN.CONCEPTO NULLS FIRST,NVN.CCOSTO NULLS FIRST",
                key.tipo_nom, key.clase_nom, key.ano, key.mes, key.prd, shipment))
        .failing_as({.prompt = "{code} NVN {detail}", .clipboard = true});
}

/// Piece-work has no table of its own: it re-values what another shipment of the period has recorded.
std::deque<Recorded> recorded_work(Run& run, const Text<2>& shipment, const Debug& debug) {
    debug("{} FILTRADO NVN ", recorded_novelties(run.key, shipment, Sql("SELECT *")).shown());
    const Sql novelties = recorded_novelties(run.key, shipment, select_columns(Work::table())) + Sql(",NVN.CNSNVN");
    std::deque<Recorded> queue;
    Rows<Work> rows = run.db.select<Work>(novelties);
    for (const Work& work : rows) {
        debug(
            " GRABAR NOVEDAD EN QNVN EMPLEADO {} CONCEPTO {} CCOSTO {} HORAS {} VALOR {} F_P_LIQ {} F_NOVEDAD {}"
            " TURNO {}",
            work.empleado, work.concepto, work.ccosto, work.horas, work.valor, work.f_p_liq, work.f_novedad,
            work.turno);
        if (queue.empty() || queue.back().work.empleado != work.empleado) {
            debug(" ADICIONANDO EMPLEADO {}", work.empleado);
        }
        queue.push_back({work, rows.fault("NVN")});
    }
    return queue;
}

/// A policy typed in small letters is the policy: passed over, its work went unpaid without a word.
Concepts piece_work_concepts(Run& run, const Debug& debug) {
    const Sql selection(
        "SELECT * FROM CPT WHERE CPT.TIPO IN ('1','2')  AND UPPER(RTRIM(CPT.POL_PERIOD)) = 'LQ014'"
        " ORDER BY CPT.TIPO,CPT.PRIORIDAD,CPT.CONCEPTO");
    debug("{} FILTRADO CPT ", selection.shown());
    Concepts concepts;
    for (const Cpt& cpt : run.db.select<Cpt>(selection)) concepts.emplace(cpt.concepto, cpt);
    run.glo.regcpt = std::ssize(concepts) * 100 / std::max<Whole>(run.db.count<Cpt>(), 1);
    return concepts;
}

void write_pay(Run& run, const Emp& emp, const Work& work, std::string_view concepto, double value,
               const Debug& debug) {
    Nvn nvn = run.novelty(emp, concepto);
    nvn.horas = work.horas;
    nvn.valor = value;
    nvn.f_p_liq = nvn.f_novedad = work.f_novedad;
    nvn.n_prestamo = std::to_string(work.cnsnvn);
    nvn.org.ccosto = work.ccosto;
    nvn.turno = work.turno;
    nvn.labor = work.horario;
    run.apply_agreement(nvn, emp, work.agreement);
    run.write(nvn);
    debug(" Empleado {} {} Novedad Grabada w_Horas$ {} w_Valor {} NVN:Concepto {} NVN:CNSKWEB {}", emp.empleado,
          emp.apellido, nvn.horas, nvn.valor, nvn.concepto, nvn.cnskweb);
}

bool is_on_surcharged_shift(Run& run, const Work& work, const Debug& debug) {
    const Text<4> shift = run.variable(work.concepto, turno);
    debug(" RECARGOS Turno {} NVN:Turno {}", shift, work.turno);
    return !shift.blank() && shift.is(work.turno);
}

/// "TipoDia" lists day classes one after another, with nothing between them.
bool is_on_surcharged_day(Run& run, const Work& work, const Debug& debug) {
    const Text<16> listed = run.variable(work.concepto, tipo_dia);
    const Text<2> day_class = o_tomtip(run, work.f_novedad);
    debug(" DOMINICAL TipoDia {} Fecha {} Tipo {}", listed, work.f_novedad, day_class);
    return !day_class.blank() && contains_in_any_case(listed, day_class);
}

/// A row that a surcharge adds to the pay of the work.
struct Extra {
    Text<4> concepto;
    double value;
};

/// A blank concept, or a factor not above 0, adds none. A factor that is no number throws BadData, and so does a
/// concept that does not exist, under which the surcharge would be a novelty that no payroll pays.
void add_surcharge(std::vector<Extra>& extras, Run& run, const Work& work, double pay, const Surcharge& surcharge,
                   const Debug& debug) {
    const Text<4> concepto = run.variable(work.concepto, surcharge.concept_variable);
    if (concepto.blank()) return;
    const double factor = run.number(work.concepto, surcharge.factor_variable);
    if (factor <= 0) return;
    if (!run.tables.find<Cpt>(concepto)) throw BadData(fmt::format("{} no existe", surcharge.concept_variable.key));

    const double value = pay * (factor / 10'000);
    debug(" LIQUIDAR CONCEPTO ADICIONAL POR {} TBC:Concepto  {} Valor {} Valor base {}", surcharge.label, concepto,
          value, pay);
    extras.push_back({concepto, value});
}

void pay_work(Run& run, const Emp& emp, const Cpt& cpt, const Work& work, const Debug& debug) {
    debug(" -----NOVENAD NRO {} TBC:Concepto {} NVN:Concepto {} Horas {} Valor {}", work.cnsnvn, cpt.concepto,
          work.concepto, work.horas, work.valor);
    debug(" Liquidacion Politica lq014 Concepto {} Horas {} Valor {} TBC:Valor {}", cpt.concepto, work.horas,
          work.valor, cpt.valor);
    if (work.horas <= 0) return;
    // Work recorded under a piece-work concept that has no price would go unpaid without a word.
    if (cpt.valor <= 0) throw BadData(cpt.valor < 0 ? "CPT:VALOR es negativo" : "CPT:VALOR es cero");

    const double pay = work.horas * cpt.valor;
    debug(" Calcula labor, Valor {}", pay);

    // The surcharges are valued before the base row is written: a factor that is no number leaves out the work whole.
    debug("");
    debug("-------- INICIA LIQUIDACION CONCEPTO ADICIONAL-------------- ");
    std::vector<Extra> extras;
    if (is_on_surcharged_shift(run, work, debug)) add_surcharge(extras, run, work, pay, for_the_shift, debug);
    if (is_on_surcharged_day(run, work, debug)) add_surcharge(extras, run, work, pay, for_the_day, debug);

    write_pay(run, emp, work, cpt.concepto, pay, debug);
    for (const Extra& extra : extras) write_pay(run, emp, work, extra.concepto, extra.value, debug);
}

/// Work that this payroll has recorded is paid whatever has become of the employee since.
void pay_all(Run& run, const std::deque<Recorded>& queue, const Concepts& concepts, const Debug& debug) {
    debug("");
    debug("--------------INICIA PROCESAR NOVEDADES------------------------");
    Progress progress(run.suite, std::ssize(queue));
    for (const Recorded& recorded : queue) {
        const Work& work = recorded.work;
        progress.step();
        // The day of the work dates its novelty and decides its day-class surcharge. An employee whose own row holds
        // bad data leaves out that employee's work, not everyone's.
        const std::string source_row = std::to_string(work.cnsnvn);
        const Emp* emp = nullptr;
        const auto checked = [&] {
            check_dates_of("NVN", work, work.f_novedad);
            if (!work.empleado.blank()) emp = run.tables.find<Emp>(work.empleado);
        };
        if (!run.passes(work.empleado, source_row, checked)) continue;
        const auto cpt = concepts.find(work.concepto);
        if (!emp) debug(" NO ENCONTRADO EMPLEADO {}", work.empleado);
        if (cpt == concepts.end()) debug(" NO SE ENCONTRO CONCEPTO {}", work.concepto);
        if (emp && cpt != concepts.end()) {
            // A quantity that is no number cannot be priced, and is named for what it is.
            run.unless_bad_data(work.empleado, source_row, [&] {
                if (!recorded.fault.empty()) throw BadData(recorded.fault);
                pay_work(run, *emp, cpt->second, work, debug);
            });
        } else {
            debug(" PARA LA NOVEDAD DEL EMPLEADO {0} NO ENCONTRADO EL EMPLEADO {0} O EL CONCEPTO {1}", work.empleado,
                  work.concepto);
            // Piece-work recorded under a code that names no one can be paid to no one.
            if (!emp && cpt != concepts.end()) {
                trace_skipped(run.trace, work.empleado, source_row, BadData("NVN:EMPLEADO no existe"));
            }
        }
    }
}

void announce(const RunKey& key, const Text<2>& shipment, const Debug& debug) {
    debug(" **************Iniciando ogen_DEST **************************");
    debug(" Envio que se va a procesar configurar Variable de usuario DEST:EnvioProc {}", shipment);
    debug(" Nomina a procesar {}{}", key.tipo_nom, key.clase_nom);
    debug(" Periodo a procesar {}{}{}", key.ano, key.mes, key.prd);
    debug(" INICIA PROCESO ");
}

}  // namespace

void ogen_dest(Run& run) {
    run.name_process("ogen_DEST");
    const Debug debug = run.debug(dest_debug);
    const Text<2> shipment = run.setting(source_shipment);
    announce(run.key, shipment, debug);
    Glo& glo = run.glo;
    glo.hraini = Time::now();

    if (run.is_empty<Nvn>()) return run.say("No Hay Novedades Grabadas", "Revise Ausencias");
    if (shipment.blank()) {
        return run.action.say(
            {.text = "No Esta definido Envio para generar ",
             .caption = "Revise Variable de usuario DEST:EnvioProc",
             .line = "No Esta definido Envio para generar Revise Variable de usuario DEST:EnvioProc"});
    }
    debug(" fecha Inicial {} fecha final {}", run.cpr.f_ini, run.cpr.f_fin);
    const std::deque<Recorded> queue = recorded_work(run, shipment, debug);
    if (queue.empty()) return run.say("No Hay Novedades Grabadas para procesar", "Revise Novedades");
    const Concepts concepts = piece_work_concepts(run, debug);
    if (concepts.empty()) return run.say("No Hay Conceptos con politica LQ014 para liquidar", "Revise Ausencias");

    pay_all(run, queue, concepts, debug);
    glo.hrafnl = Time::now();
    glo.hrattl = Time::from_number(glo.hrafnl - glo.hraini);
    if (run.written() == 0) run.say("Novedades de Destajo no generadas", "Revise Novedades");
    glo.treg = 0;
}

}  // namespace dezor
