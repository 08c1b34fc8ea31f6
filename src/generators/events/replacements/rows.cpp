#include "generators/events/replacements/rows.h"

#include "frame/run/dated_rows.h"
#include "frame/run/novelty_rules.h"
#include "frame/run/source_dates.h"
#include "platform/payroll/salaries.h"

namespace dezor::replacements {
namespace {

// On the basic-salary concept:
/// the concept of the replacement rows; blank: the basic concept, or a time line's own.
constexpr ConceptVariable replacement_concept{.key = "Nrt:CptoRee"};
/// the concept of the day rows of the non-salary part; blank: the basic concept.
constexpr ConceptVariable non_salary_concept{.key = "Nrt:CptoReePlan"};
/// the percentage of the post's rate that the general office pays on time lines.
constexpr ConceptVariable general_office_percentage{.key = "Ntr:PorcSal"};
/// anything but blank or "N" credits February with the days it lacks of 30, on a commercial calendar.
constexpr ConceptVariable february_days{.key = "Nrt:SumaDiasFeb"};

// On a day row's concept, what a holiday and a rest day are paid under instead; blank: the same concept.
constexpr ConceptVariable holiday_concept{.key = "Nrt:CptoFes"};
constexpr ConceptVariable rest_day_concept{.key = "Nrt:CptoDom"};

/// The time lines that can carry a difference, of the employees that `employees` selects. A line's concept that
/// another program wrote longer than its column, which only an engine that keeps any text holds, is its first four
/// characters, as the time run reads and pays it.
Sql time_lines_where(const Sql& employees, const Run& run, const Options& options) {
    const RunKey& key = run.key;
    Sql sql = Sql(" FROM PTLQ WHERE  PTLQ.EMPLEADO ") + employees +
              Sql(" AND  PTLQ.TIPO_NOM = ? AND  PTLQ.CLASE_NOM = ? AND ", key.tipo_nom, key.clase_nom);
    if (options.time_lines_of_period_only) {
        sql += Sql(" PTLQ.ANO = ? AND  PTLQ.MES = ? AND  PTLQ.PERIODO = ? AND ", key.ano, key.mes, key.prd);
    }
    return sql + Sql(" ") +
           concept_in_grouping(Sql("PTLQ.CONCEPTO"), options.time_line_grouping, run.db.engine().holds_any_text());
}

Sql all_time_lines(const Run& run, const Options& options) {
    const Sql sql = Sql("SELECT CNSPTLQ, EMPLEADO, CONCEPTO, F_NOVEDAD, HORAS") +
                    time_lines_where(Sql("IN (SELECT EMPLEADO FROM REE)"), run, options) + Sql(" ORDER BY EMPLEADO");
    return sql.failing_as(failure_on(run, "PTLQ"));
}

Sql direct_items_of_period(const Run& run) {
    return (Sql("SELECT * FROM NRE WHERE ") + on_days(Sql("FECHA_N"), run.cpr.f_ini, run.cpr.f_fin) +
            Sql(" ORDER BY EMPLEADO"))
        .failing_as(failure_on(run, "NRE"));
}

/// Those that could be of any day: each is named, rather than lost unpaid without a word.
Sql direct_items_of_no_day(Run& run) {
    return (Sql("SELECT * FROM NRE WHERE") +
            on_no_day_outside(Sql("FECHA_N"), run.cpr.f_ini, run.cpr.f_fin, run.db.engine().holds_any_text()) +
            Sql(" ORDER BY EMPLEADO"))
        .failing_as(failure_on(run, "NRE"));
}

/// The concept that a per-concept variable of `holder` names, or else `otherwise`. One that does not exist would book
/// the replacement as a novelty that no payroll pays, and throws BadData.
Text<4> named_concept(Run& run, const Text<4>& holder, const ConceptVariable& variable, const Text<4>& otherwise) {
    Text<4> named = run.variable(holder, variable);
    if (named.blank()) return otherwise;
    if (!run.tables.find<Cpt>(named)) throw BadData(fmt::format("{} no existe", variable.key));
    return named;
}

/// The general office pays only on the two concepts of ordinary hours.
bool counts_in_general_office(const Ptlq& line) {
    return line.concepto == "001" || line.concepto == "009";
}

/// A value that was typed in stands as it is.
double value_of(const Nre& nre, const Cpt& cpt, double bas_hr) {
    if (nre.vlr1 > 0) return nre.vlr1;
    return nre.hrs1 > 0 ? nre.hrs1 * bas_hr * (cpt.factor > 0 ? cpt.factor : 1) : 0;
}

bool credits_february(Run& run) {
    if (run.cpr.f_ini.month() != 2) return false;
    const Answer asked = run.variable(run.vsy.cpto_bas, february_days);
    return !asked.blank() && !asked.is("N") && run.nom.calendario.is("C");
}

}  // namespace

void name_direct_strangers(Run& run) {
    const Sql strangers = (Sql("SELECT * FROM NRE WHERE ") + on_days(Sql("FECHA_N"), run.cpr.f_ini, run.cpr.f_fin) +
                           Sql(" AND (EMPLEADO IS NULL OR EMPLEADO NOT IN "
                               "(SELECT EMPLEADO FROM EMP WHERE EMPLEADO IS NOT NULL)) ORDER BY EMPLEADO, CNSNRE"))
                              .failing_as(failure_on(run, "NRE"));
    for (const Nre& nre : run.db.select<Nre>(strangers)) {
        trace_skipped(run.trace, nre.empleado, std::to_string(nre.cnsnre), BadData("NRE:EMPLEADO no existe"));
    }
}

void name_direct_rows_without_replacement(Run& run, const std::set<std::string>& paid) {
    const Sql of_the_payroll =
        (Sql("SELECT NRE.* FROM NRE WHERE ") + on_days(Sql("FECHA_N"), run.cpr.f_ini, run.cpr.f_fin) +
         Sql(" AND (NRE.HRS1 > 0 OR NRE.VLR1 > 0) AND NRE.EMPLEADO IN (SELECT EMPLEADO FROM EMP WHERE TIPO_NOM = ? AND "
             "CLASE_NOM = ? AND (ESTADO = ' ' OR ESTADO IS NULL)) ORDER BY EMPLEADO, CNSNRE",
             run.key.tipo_nom, run.key.clase_nom))
            .failing_as(failure_on(run, "NRE"));
    Rows<Nre> rows = run.db.select<Nre>(of_the_payroll);
    for (const Nre& nre : rows) {
        if (!rows.is_sound() || paid.contains(nre.empleado.str())) continue;
        // A concept that is not paid as a direct row is passed over beside a replacement too.
        const Cpt* cpt = run.tables.find<Cpt>(nre.cpt1);
        if (cpt && cpt->tipo != "1") continue;
        trace_skipped(run.trace, nre.empleado, std::to_string(nre.cnsnre),
                      BadData("NRE:EMPLEADO sin reemplazo en el periodo"));
    }
}

RowWriter::RowWriter(Run& run, const Options& options)
    : run_(run),
      options_(options),
      debug_(options.debug),
      nrt_(run.db.first<Nrt>(select_all<Nrt>().failing_as(failure_on(run, "NRT"))).value_or(Nrt{})),
      time_lines_(run.db, all_time_lines(run, options)),
      direct_items_(run.db, direct_items_of_period(run), direct_items_of_no_day(run), *Nre::table().column("FECHA_N")) {
}

void RowWriter::start_substitute(const Emp& emp) {
    paid_days_.clear();
    if (options_.rule != DifferenceRule::time_lines) return;
    // A line without its day could be of any day of a replacement: passed over, its hours would go unpaid unseen.
    lines_ = dated(run_.trace, time_lines_.of(emp.empleado), kept_lines_, [&](const Ptlq& line) {
        time_lines_.check(line);
        require_dates(line, line.f_novedad);
    });
}

void RowWriter::procesa_reem(const Emp& emp, const Pass& pass) {
    const int days = days_of(pass.window);
    debug_(" PROCESA_REEM EMPLEADO {} W_SalH_ActO$ {} S_HR$ {} desde {} hasta {} dias {}", emp.empleado, pass.rates.own,
           pass.rates.post, pass.window.first, pass.window.last, days);
    options_.rule == DifferenceRule::time_lines ? cargar_ptlq(emp, pass) : write_day_rows(emp, pass, days);
}

void RowWriter::cargar_ptlq(const Emp& emp, const Pass& pass) {
    // A grouping that does not exist, such as one typed in small letters, reads no line: the hours worked on the post
    // would go unpaid.
    require_concepts_in(run_.tables, options_.time_line_grouping, "Ntr:AGRUPAREE");
    const Text<4>& basic = run_.vsy.cpto_bas;
    const double rate = pass.in_general_office
                            ? general_office_rate(pass.rates, run_.number(basic, general_office_percentage))
                            : time_line_rate(pass.rates);
    if (debug_) {
        const Sql lines = Sql(" SELECT *") + time_lines_where(Sql("= ?", emp.empleado), run_, options_);
        debug_("{} FILTRADO PTLQ ", lines.shown());
    }
    for (const Ptlq& line : lines_) {
        const Date day = line.f_novedad.date;
        if (!pass.window.contains(day) || (pass.in_general_office && !counts_in_general_office(line))) continue;
        if (const Cpt* cpt = run_.tables.find<Cpt>(line.concepto)) {
            const Text<4> concepto = named_concept(run_, basic, replacement_concept, line.concepto);
            hold(emp, {concepto, day, line.horas, rate * line.horas * cpt->factor}, day);
        }
    }
}

void RowWriter::write_day_rows(const Emp& emp, const Pass& pass, int days) {
    const double w_salh_act = day_rate(options_.rule, pass.rates);
    debug_(" TIPO_DIF EMPLEADO {} W_SalH_Act$ {}", emp.empleado, w_salh_act);
    if (w_salh_act <= 0) return;

    const Text<4>& basic = run_.vsy.cpto_bas;
    const Text<4> ordinary =
        named_concept(run_, basic, pass.part == PayPart::salary ? replacement_concept : non_salary_concept, basic);
    // The complement's rows already carry the day's hours.
    const double hours = options_.complements_basic ? 0 : run_.tnm.hrs_dia;
    for (Date day = pass.window.first; day < pass.window.first + days; ++day) {
        const std::optional<Text<4>> concepto = concept_of_day(day_type(emp, day), ordinary);
        if (!concepto) continue;
        const Date date = options_.rule == DifferenceRule::percentage ? day : run_.cpr.f_fin;
        hold(emp, {*concepto, date, hours, run_.tnm.hrs_dia * w_salh_act}, day);
    }
}

void RowWriter::write_basic_complement(const Emp& emp, double bas_hr) {
    const Date start = run_.cpr.f_ini;
    const Date end = start + days_of({start, run_.cpr.f_fin});
    for (Date day = start; day < end; ++day) {
        write(emp, {run_.vsy.cpto_bas, day, run_.tnm.hrs_dia, run_.tnm.hrs_dia * bas_hr}, day);
    }
}

void RowWriter::write_direct_rows(const Emp& emp, double bas_hr) {
    if (debug_) debug_("{} FILTRADO NRE ", Sql("SELECT * FROM NRE  WHERE  NRE.EMPLEADO = ?", emp.empleado).shown());
    bool any_written = false;
    for (const Nre& nre : direct_items_.of(emp.empleado)) {
        run_.unless_bad_data(emp.empleado, std::to_string(nre.cnsnre), [&] {
            direct_items_.check(nre);
            if (nre.hrs1 <= 0 && nre.vlr1 <= 0) return;
            // Typed under a concept that does not exist, the row would go unpaid in every period without a word.
            const Cpt* cpt = run_.tables.find<Cpt>(nre.cpt1);
            if (!cpt) throw BadData("NRE:CPT1 no existe");
            if (cpt->tipo != "1") return;
            // Written on a date that is no day, the row would be paid on none.
            require_dates(nre, nre.fecha_n);
            any_written |= write(emp, {nre.cpt1, nre.fecha_n, nre.hrs1, value_of(nre, *cpt, bas_hr)}, nre.fecha_n);
        });
    }
    if (!any_written) debug_(" PARA ESTE TBE:EMPLEADO {} NO SE GENERO POR NOVEDADES ", emp.empleado);
}

/// The days that February is credited with run on into March, and are paid like any other.
int RowWriter::days_of(DateRange window) const {
    const int sumdias = credits_february(run_) ? february_credit(run_.cpr.f_ini, window) : 0;
    return window.last - window.first + 1 + sumdias;
}

/// A date whose calendar row holds bad data is not kept, so that each employee who looks it up is left out in turn.
const DayType& RowWriter::day_type(const Emp& emp, Date day) {
    const std::pair key{calendar_class(run_.vsy, emp), day};
    if (const auto known = tab_d_.find(key); known != tab_d_.end()) return known->second;
    return tab_d_.emplace(key, hallartipdia(run_, emp, day)).first->second;
}

/// None for a holiday or rest day that replacements are not paid for.
std::optional<Text<4>> RowWriter::concept_of_day(const DayType& type, const Text<4>& ordinary) {
    if (type.clase_dia == run_.vsy.clase_dia) return ordinary;
    if (!(type.is_holiday ? nrt_.apl_fst : nrt_.apl_dmn).is("A")) return std::nullopt;
    return named_concept(run_, ordinary, type.is_holiday ? holiday_concept : rest_day_concept, ordinary);
}

void RowWriter::hold(const Emp& emp, const Item& item, Date current_day) {
    held_.push_back({&emp, item, current_day});
}

void RowWriter::write_replacement() {
    const Whole own = replacement_->cnsree;
    Whole other = 0;
    DateRange shared{};
    for (const Held& held : held_) {
        const auto paid = paid_days_.find(held.current_day);
        if (paid != paid_days_.end() && paid->second != own) {
            if (!other) {
                other = paid->second;
                shared = {held.current_day, held.current_day};
            }
            shared = {std::min(shared.first, held.current_day), std::max(shared.last, held.current_day)};
            continue;
        }
        if (write(*held.emp, held.item, held.current_day)) paid_days_.emplace(held.current_day, own);
    }
    held_.clear();
    if (other) {
        run_.trace("Empleado {} registro {}: REE se cruza con el registro {} del {} al {}; esos dias se pagan una vez",
                   replacement_->empleado, own, other, shared.first, shared.last);
    }
}

bool RowWriter::write(const Emp& emp, const Item& item, Date current_day) {
    if (item.value <= 0) return false;

    Nvn nvn = run_.novelty(emp, item.concepto);
    nvn.f_novedad = item.date;
    nvn.horas = item.hours;
    nvn.valor = item.value;
    nvn.org = workplace_codes(emp.org);
    run_.charge_to_department(nvn, emp);
    debug_(
        " ADICIONANDO NVN Empleado {} GLO:TAB_D {} clase {} VSY:MNJ_VACAC {} EMP:CLASE_VAC {} F_Ctl$ {} NVN:CNSKWEB {}",
        emp.empleado, tab_d_.size(), calendar_class(run_.vsy, emp), run_.vsy.mnj_vacac, emp.clase_vac, current_day,
        nvn.cnskweb);
    return run_.write(nvn);
}

}  // namespace dezor::replacements
