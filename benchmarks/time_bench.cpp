/*
 * Prepares the inputs of the workloads that turn time into pay: recorded lines, templates, piece
 * work, shifts, adjustments, pending items and clock files. Most steps insert rows built on a
 * shared base that carries the run's payroll and period. The two clock workloads write a text file
 * instead, which a preparation step then names to the suite before timing starts. None has an
 * action of its own, so all go through the unattended generation.
 */
#include <fstream>

#include "platform/dictionary/adjustments.h"
#include "platform/dictionary/calendars.h"
#include "platform/dictionary/history.h"
#include "platform/dictionary/overtime.h"
#include "platform/dictionary/times.h"
#include "workload.h"

namespace dezor::bench {
namespace {

// Covers 16 to 30 March, the run's fortnight, and starts again after 15 rows.
Date day_of(Whole row) {
    return Date(2026, 3, 16) + row % 15;
}

/// A row of the run's payroll and period for the employee of source row `row`.
template <class Row>
Row of_run(const Payroll& payroll, Whole row) {
    // Designated initialisers must follow the order of declaration, so the remaining members are
    // assigned, which works whatever order a row type has them in.
    Row source{.tipo_nom = "QN", .clase_nom = "01"};
    source.ano = "2026";
    source.mes = "03";
    source.periodo = "2";
    source.empleado = payroll.employee(row);
    return source;
}

Ptlq time_line(const Payroll& payroll, Whole row) {
    const char* concepts[] = {"1100", "1130", "1130", "1180"};
    auto line = of_run<Ptlq>(payroll, row);
    // The second and third passes share concept 1130 but not the day: at full scale the first
    // employee has them on 21 and 26 March.
    line.concepto = concepts[row / payroll.employees % 4];
    line.f_novedad.date = day_of(row);
    line.horas = line.horas_aut = 2;
    line.turno = "T1";
    line.horario = "PL";
    line.clase_dia = "OR";
    line.org = {.dpto = "PRO", .ccosto = "CORTE", .oficio = "OPERARIO"};
    return line;
}

void add_time_lines(const Payroll& payroll) {
    for (Whole row = 0; row < payroll.rows; ++row) payroll.db.insert(time_line(payroll, row));
}

void add_templates(const Payroll& payroll) {
    // Each turn inserts into four tables, so a quarter of the turns still yields the full number
    // of source rows.
    for (Whole row = 0; row < payroll.rows / 4; ++row) {
        auto pue = of_run<Pue>(payroll, row);
        auto pde = of_run<Pde>(payroll, row);
        auto phe = of_run<Phe>(payroll, row);
        pue.concepto = phe.cpto_1 = "1130";
        pue.horas = pde.horas_1 = phe.horas_1 = 2;
        pde.plantilla = "BO";
        pde.fecha = day_of(row);
        payroll.db.insert(pue);
        payroll.db.insert(pde);
        payroll.db.insert(phe);
        payroll.db.insert(time_line(payroll, row));
    }
}

void add_piece_work(const Payroll& payroll) {
    for (Whole row = 0; row < payroll.rows; ++row) {
        auto nvn = of_run<Nvn>(payroll, row);
        // The source rows carry HE while the run is DE. The floor can thus tell what was read from
        // what was written in the same table.
        nvn.envio = "HE";
        nvn.concepto = "1300";
        nvn.horas = 6;
        nvn.f_novedad = day_of(row);
        // One row in ten is on shift T3.
        nvn.turno = row % 10 == 0 ? "T3" : "T1";
        payroll.db.insert(nvn);
    }
}

void add_shift_novelties(const Payroll& payroll) {
    // One schedule and one concept row serve all the novelties below, which refer to them by the
    // schedule FE.
    payroll.db.insert(Hor{.horario = "FE"});
    payroll.db.insert(Hcp{.horario = "FE", .clase_dia = "FE", .concepto = "1120", .horas = 8});
    for (Whole row = 0; row < payroll.rows; ++row) {
        payroll.db.insert(Ntu{.empleado = payroll.employee(row),
                              .ano = "2026",
                              .mes = "03",
                              .periodo = "2",
                              .cns = row,
                              .ccosto = "CORTE",
                              .turno = "T1",
                              .horario = "FE"});
    }
}

void add_adjustments(const Payroll& payroll) {
    for (Whole row = 0; row < payroll.rows; ++row) {
        // The first pass over the staff adjusts 1400 and the later ones 1130, so at full scale
        // 50,000 of the 200,000 are commissions.
        const bool is_commission = row < payroll.employees;
        payroll.db.insert(Aje{.n_ajuste = std::to_string(row),
                              .empleado = payroll.employee(row),
                              .concepto = is_commission ? "1400" : "1130",
                              .ano = "2026",
                              .mes = "02",
                              .periodo = "2",
                              .valor = 70'000,
                              .ano_act = "2026",
                              .mes_act = "03",
                              .periodo_act = "2"});
        if (!is_commission) continue;
        // Commissions also get a past payment inside the adjusted period, of 60,000 against the
        // adjustment's 70,000.
        payroll.db.insert(Acu{.empleado = payroll.employee(row),
                              .tipo_nom = "QN",
                              .clase_nom = "01",
                              .concepto = "1400",
                              .fecha = Date(2026, 2, 28),
                              .valor = 60'000});
    }
}

void add_pending_novelties(const Payroll& payroll) {
    for (Whole row = 0; row < payroll.rows; ++row) {
        auto nvp = of_run<Nvp>(payroll, row);
        nvp.numero = std::to_string(row);
        nvp.concepto = "1420";
        nvp.valor = 50'000;
        // Dates are spread over the whole fortnight, so no single day holds all the pending items.
        nvp.f_p_liq = day_of(row);
        payroll.db.insert(nvp);
    }
}

/// Each employee's lines are of days of their own, as a clock writes the totals of each part of the period: the same
/// days twice would be the same hours paid twice.
void write_hour_totals(const Payroll& payroll) {
    const char* const parts[] = {"20260316 20260319", "20260320 20260323", "20260324 20260327", "20260328 20260330"};
    std::ofstream file("clock.txt");
    for (Whole row = 0; row < payroll.rows; ++row) {
        // Columns are fixed: the employee fills 28 characters and the dates 54, so the seven
        // figures start at column 83. Only the second is not zero, at 3.50.
        file << fmt::format("{:<28}{:<54}000.00 003.50 000.00 000.00 000.00 000.00 000.00\n", payroll.employee(row),
                            parts[row / payroll.employees % 4]);
    }
}

void write_punches(const Payroll& payroll) {
    payroll.db.insert(Vsv{.idvariable = "dezor:cntrFechas", .dato = "S"});
    // Two passes give each employee two assignments of shift T1, one with schedule PL and one with
    // PO.
    for (Whole row = 0; row < 2 * payroll.employees; ++row) {
        payroll.db.insert(Ptu{.empleado = payroll.employee(row),
                              .tipo_pro = "T",
                              .tp_per = "C",
                              .turno = "T1",
                              .horario = row < payroll.employees ? "PL" : "PO",
                              .dias = 7,
                              .f_ini = Date(2026, 3, 1)});
    }
    // An employee's four stays are on four dates: two at the same time would be the same hours paid twice.
    std::ofstream file("clock.txt");
    for (Whole row = 0; row < payroll.rows; ++row) {
        // Passes move the date by four days and wrap at 15: the first employee gets 16, 20, 24 and
        // 28 March, and the fifteenth 30, 19, 23 and 27 March.
        const Date date = Date(2026, 3, 16) + (row % payroll.employees + 4 * (row / payroll.employees)) % 15;
        file << fmt::format("{:<80}{}06:0014:00\n", payroll.employee(row), slashed(date));
    }
}

// The name must match the file that the populating step wrote and the source file listed in the
// workload, which the floor loads line by line.
void name_clock_file(Suite& suite) {
    suite.glo.string = "clock.txt";
}

// The hour totals list no tables for the floor, because their input is the file alone; the punches
// also count the shift assignments.
const Listed time_workloads[] = {
    Workload{"OGEN_PTLQ", "TI", add_time_lines, {{&Ptlq::table()}}},
    Workload{"OGEN_TNK", "HE", add_templates, {{&Pue::table()}, {&Pde::table()}, {&Phe::table()}, {&Ptlq::table()}}},
    Workload{"OGEN_DEST", "DE", add_piece_work, {{&Nvn::table(), Sql("ENVIO = 'HE'")}}},
    Workload{"OGEN_TNT", "TU", add_shift_novelties, {{&Ntu::table()}}},
    Workload{"OGEN_TNAJ", "AJ", add_adjustments, {{&Aje::table()}, {&Acu::table()}}},
    Workload{"OGEN_TNNP", "PE", add_pending_novelties, {{&Nvp::table()}}},
    Workload{"OGEN_TNCA", "CA", write_hour_totals, {}, "clock.txt", name_clock_file},
    Workload{"OGEN_TNCA_VAL", "CA", write_punches, {{&Ptu::table()}}, "clock.txt", name_clock_file},
};

}  // namespace
}  // namespace dezor::bench
