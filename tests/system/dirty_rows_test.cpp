#include <gmock/gmock.h>

#include "frame/console/generation.h"
#include "frame/shipments/exchange_record.h"
#include "frame/shipments/remote_export.h"
#include "frame/shipments/remote_import.h"
#include "platform/dictionary/absences.h"
#include "platform/dictionary/severance.h"
#include "platform/files/input_file.h"
#include "support/scratch.h"
#include "system/demo_payroll.h"

namespace dezor {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

/// What an action left, each row with the employee it pays: the novelties, without the numbers that a row left out
/// moves on, the vacations marked as passed to payroll, and for the export the records of the exchange file.
using Rows = std::multiset<std::pair<std::string, std::string>>;

Rows rows_of(Database& db, bool with_the_exchange_file) {
    Rows rows;
    for (Nvn nvn : db.all<Nvn>()) {
        // Piece-work names as its document the number of the row it re-values, which moves on as that row's own does.
        if (nvn.envio == "DE") nvn.n_prestamo = "";
        rows.emplace(nvn.empleado.str(), compared_text(nvn));
    }
    for (const Vac& vac : db.all<Vac>()) {
        if (vac.estado == "1" || vac.ind_dinero == "1")
            rows.emplace(vac.empleado.str(), fmt::format("VAC {}", vac.cnsvac));
    }
    if (with_the_exchange_file) {
        const std::string file = contents_of("NVZ.DAT");
        for (std::size_t at = 0; at + nvz_record_size <= file.size(); at += nvz_record_size) {
            rows.emplace(clipped(file.substr(at + 22, 12)), "NVZ " + file.substr(at, nvz_record_size));
        }
    }
    return rows;
}

Rows without(const Rows& all, const Rows& some) {
    Rows rest;
    std::ranges::set_difference(all, some, std::inserter(rest, rest.end()));
    return rest;
}

Outcome generate(Suite& suite, std::string_view shipment) {
    suite.glo.envio = shipment;
    suite.qrt.proceso_web = unattended_launcher;
    return generate_unattended(suite, "AAE", "C");
}

Outcome export_loans(Suite& suite, EarlierRecords earlier) {
    suite.glo.envio = "PR";
    suite.glo.nvz = "NVZ.DAT";
    return exportar_nvz(suite, earlier);
}

/// What the clerk does; each first prepares what it works on, in the working folder.
const std::map<std::string, DemoAction>& actions() {
    static const std::map<std::string, DemoAction> by_name = [] {
        std::map<std::string, DemoAction> all;
        for (const DemoAction& action : demo_actions()) all.emplace(action.name, action);
        all["CA"] = {"CA",
                     [](Suite& suite) {
                         suite.glo.string = "clock.txt";
                         return generate(suite, "CA");
                     },
                     [](Suite&) {
                         std::filesystem::copy_file(build_folder() / "demo/clock-totals.txt", "clock.txt",
                                                    std::filesystem::copy_options::overwrite_existing);
                     }};
        all["import"] = {"import",
                         [](Suite& suite) {
                             suite.glo.nvz = "NVZ.DAT";
                             return import_shipment(suite, {.target = "MA"}).outcome;
                         },
                         [](Suite& suite) {
                             generate(suite, "PR");
                             export_loans(suite, EarlierRecords::deleted);
                         }};
        all["export"] = {"export", [](Suite& suite) { return export_loans(suite, EarlierRecords::kept); },
                         [](Suite& suite) {
                             generate(suite, "PR");
                             write_file("NVZ.DAT", "");
                         }};
        return all;
    }();
    return by_name;
}

using Spoil = std::function<void(DemoSeat&)>;

Spoil executing(Sql sql, std::optional<Sql> then = std::nullopt) {
    return [sql = std::move(sql), then = std::move(then)](DemoSeat& seat) {
        seat.db.execute(sql);
        if (then) seat.db.execute(*then);
    };
}

/// Sets the bytes at `offset` of the first record of the exchange file to the number.
Spoil patching_the_first_record(std::size_t offset, double number) {
    return [offset, number](DemoSeat&) {
        std::string file = contents_of("NVZ.DAT");
        std::memcpy(file.data() + offset, &number, sizeof number);
        write_file("NVZ.DAT", file);
    };
}

/// Cuts the third line of the clock file, that of employee 1004, to `characters`.
Spoil cutting_the_third_clock_line(std::size_t characters) {
    return [characters](DemoSeat&) {
        std::string file = contents_of("clock.txt");
        const std::size_t third = file.find('\n', file.find('\n') + 1) + 1;
        file.erase(third + characters, file.find('\n', third) - third - characters);
        write_file("clock.txt", file);
    };
}

struct Dirt {
    const char* what;
    const char* action;
    Spoil spoil;
    std::string line;             ///< in the trace log, or in a message to the clerk
    const char* left_out;         ///< whose rows the action leaves out: one employee, "" nobody, "*" all
    bool only_on_sqlite = false;  ///< PostgreSQL cannot hold it
};

std::vector<Dirt> dirt() {
    const Spoil commission_undated = executing(Sql("UPDATE ACU SET FECHA = NULL WHERE CONCEPTO = '1400'"));
    const Spoil pay_undated = executing(Sql("UPDATE ACU SET FECHA = NULL WHERE CONCEPTO = '1510' AND VALOR = 1500000"));
    std::vector<Dirt> all{
        {"a NULL date in past pay", "AU", pay_undated, "Empleado 1008 registro A-0104: ACU:FECHA sin fecha", "1008"},
        {"a NULL date on the commission", "AJ", commission_undated,
         "Empleado 1008 registro AJ-042: ACU:FECHA sin fecha", "1008"},
        {"an adjustment of NaN", "AJ", executing(Sql("UPDATE AJE SET VALOR = 'NaN' WHERE N_AJUSTE = 'AJ-042'")),
         "Empleado 1008 registro 2: AJE:VALOR no es un numero", "1008"},
        {"a pending novelty of NaN", "PE", executing(Sql("UPDATE NVP SET VALOR = 'NaN' WHERE NUMERO = 'P-0031'")),
         "Empleado 1008 registro 1: NVP:VALOR no es un numero", "1008"},
        {"a pending novelty of Infinity", "PE",
         executing(Sql("UPDATE NVP SET VALOR = 'Infinity' WHERE NUMERO = 'P-0031'")),
         "Empleado 1008 registro 1: NVP:VALOR no es un numero", "1008"},
        {"a pending novelty of abc", "PE", executing(Sql("UPDATE NVP SET VALOR = 'abc' WHERE NUMERO = 'P-0031'")),
         "Empleado 1008 registro 1: NVP:VALOR no es un numero", "1008", true},
        {"a NUL byte in an employee's code", "PE",
         executing(Sql("UPDATE NVP SET EMPLEADO = '1008' || char(0) || 'x' WHERE NUMERO = 'P-0031'")),
         "Empleado 1008 registro 1: NVP:EMPLEADO contiene bytes nulos", "1008", true},
        {"a NUL byte in a salary's employee code", "AU",
         executing(Sql("INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO) "
                       "VALUES ('1003' || char(0) || 'x', '2026-03-01', 2400000)")),
         "Empleado 1003 registro A-0102: HSL:EMPLEADO contiene bytes nulos", "1003", true},
        {"a salary of NaN", "AU", executing(Sql("UPDATE HSL SET SALARIO = 'NaN' WHERE EMPLEADO = '1003'")),
         "Empleado 1003 registro A-0102: HSL:SALARIO no es un numero", "1003"},
        // Read before the row was guarded, it failed the whole run.
        {"a saver's salary of NaN", "AH", executing(Sql("UPDATE HSL SET SALARIO = 'NaN' WHERE EMPLEADO = '1007'")),
         "Empleado 1007 registro AH-2104: HSL:SALARIO no es un numero", "1007"},
        {"an incapacitated employee's salary of NaN", "IN",
         executing(Sql("UPDATE HSL SET SALARIO = 'NaN' WHERE EMPLEADO = '1002'")),
         "Empleado 1002 registro 1: HSL:SALARIO no es un numero", "1002"},
        // A type's row is read whole, not looked up by its key: the first days were paid and the rest was not.
        {"an incapacity type of NaN percent", "IN",
         executing(Sql("INSERT INTO INC (INCAPC, DESCRIPCION, ORIGEN, CNS_FACES, CONCEPTO, PORCENT, SAL_INC, N_DIAS, "
                       "DIAS_PRIM, CPTO_PRIM, SAL_PRIM, PORC_PRIM, CTLPRORROGA, TIM_PRORROGA, PORC_BONF, CPTO_BONF, "
                       "TP_BONF) SELECT 'EX', DESCRIPCION, ORIGEN, CNS_FACES, CONCEPTO, 'NaN', SAL_INC, N_DIAS, "
                       "DIAS_PRIM, CPTO_PRIM, SAL_PRIM, PORC_PRIM, CTLPRORROGA, TIM_PRORROGA, PORC_BONF, CPTO_BONF, "
                       "TP_BONF FROM INC WHERE INCAPC = 'EG'"),
                   Sql("UPDATE INE SET INCAPC = 'EX' WHERE EMPLEADO = '1002'")),
         "Empleado 1002 registro 1: INC:PORCENT no es un numero", "1002"},
        // SQLite keeps a fraction or a number beyond 64 bits in a whole-number column, and read it cut or capped.
        {"an incapacity type of a fraction of days", "IN",
         executing(Sql("UPDATE INC SET N_DIAS = 30.5 WHERE INCAPC = 'AT'")),
         "Empleado 1006 registro 2: INC:N_DIAS no es un numero", "1006", true},
        {"an incapacity type of more days than 64 bits hold", "IN",
         executing(Sql("UPDATE INC SET N_DIAS = 1e300 WHERE INCAPC = 'AT'")),
         "Empleado 1006 registro 2: INC:N_DIAS no es un numero", "1006", true},
        {"an absence type of NaN percent", "AU",
         executing(Sql("UPDATE APT SET PORC_COMP_APL = 'NaN' WHERE AUSENCIA = 'PS'")),
         "Empleado 1009 registro A-0105: APT:PORC_COMP_APL no es un numero", "1009"},
        {"a replacement's own hours of NaN", "RE", executing(Sql("UPDATE NRE SET HRS1 = 'NaN'")),
         "Empleado 1001 registro 1: NRE:HRS1 no es un numero", "1001"},
        {"a substitute's earlier salary of NaN", "RE",
         executing(Sql("UPDATE HSL SET SALARIO = 'NaN' WHERE EMPLEADO = '1001' AND F_AUMENTO = '2025-01-01'")),
         "Empleado 1001 registro 1: HSL:SALARIO no es un numero", "1001"},
        {"a NUL byte in an absence type's code", "AU",
         executing(Sql("UPDATE APT SET AUSENCIA = 'LR' || char(0) || 'x' WHERE AUSENCIA = 'LR'")),
         "Empleado 1003 registro A-0102: APT:AUSENCIA contiene bytes nulos", "1003", true},
        {"an imported value of 1e14", "import", patching_the_first_record(54, 1e14),
         "Registro 1 del archivo de intercambio omitido: VALOR fuera de rango", "1009"},
        {"an imported value of 1e300", "import", patching_the_first_record(54, 1e300),
         "Registro 1 del archivo de intercambio omitido: VALOR fuera de rango", "1009"},
        {"imported hours of 1e300", "import", patching_the_first_record(46, 1e300),
         "Registro 1 del archivo de intercambio omitido: HORAS fuera de rango", "1009"},
        {"an imported quantity of -1e20", "import", patching_the_first_record(38, -1e20),
         "Registro 1 del archivo de intercambio omitido: CANTIDAD fuera de rango", "1009"},
        {"a run exported twice into one file", "import",
         [](DemoSeat&) { write_file("NVZ.DAT", contents_of("NVZ.DAT") + contents_of("NVZ.DAT")); },
         "El archivo NVZ.DAT tiene dos veces el envio PR de QN/01 2026/03/2 (registro 65): no se importa", "*"},
        {"a run appended to a file that holds it", "export",
         [](DemoSeat& seat) { export_loans(seat.suite, EarlierRecords::deleted); },
         "Envio PR de QN/01 2026/03/2 ya esta en el archivo NVZ.DAT: marque \"Borrar Anteriror ?\"", ""},
        {"a clock line cut to 106 characters", "CA", cutting_the_third_clock_line(106),
         "Linea 3 del archivo del reloj omitida: tiene 106 caracteres, menos de 130", "1004"},
        {"a clock line cut to 90 characters", "CA", cutting_the_third_clock_line(90),
         "Linea 3 del archivo del reloj omitida: tiene 90 caracteres, menos de 130", "1004"},
        // Booked to the department cut at the byte; the whole run failed, naming a table that does not exist.
        {"a NUL byte in a clocked employee's department", "CA",
         executing(Sql("UPDATE EMP SET DPTO = 'LOG' || char(0) || 'x' WHERE EMPLEADO = '1004'")),
         "Linea 3 del archivo del reloj omitida: EMP:DPTO contiene bytes nulos", "1004", true},
    };
    // An incapacity type like that of employee 1002's illness, but for one column: a percent or a count of first
    // days below nothing paid the first days and not the rest, or the rest and not the first days.
    const std::pair<const char*, Sql> below_nothing[] = {
        {"PORCENT", Sql("UPDATE INC SET PORCENT = -2 WHERE INCAPC = 'EX'")},
        {"PORC_PRIM", Sql("UPDATE INC SET PORC_PRIM = -2 WHERE INCAPC = 'EX'")},
        {"DIAS_PRIM", Sql("UPDATE INC SET DIAS_PRIM = -2 WHERE INCAPC = 'EX'")},
    };
    for (const auto& [column, spoilt] : below_nothing) {
        const Sql copied(
            "INSERT INTO INC (INCAPC, DESCRIPCION, ORIGEN, CNS_FACES, CONCEPTO, PORCENT, SAL_INC, N_DIAS, DIAS_PRIM, "
            "CPTO_PRIM, SAL_PRIM, PORC_PRIM, CTLPRORROGA, TIM_PRORROGA, PORC_BONF, CPTO_BONF, TP_BONF) SELECT 'EX', "
            "DESCRIPCION, ORIGEN, CNS_FACES, CONCEPTO, PORCENT, SAL_INC, N_DIAS, DIAS_PRIM, CPTO_PRIM, SAL_PRIM, "
            "PORC_PRIM, CTLPRORROGA, TIM_PRORROGA, PORC_BONF, CPTO_BONF, TP_BONF FROM INC WHERE INCAPC = 'EG'");
        all.push_back(
            {"an incapacity type below nothing", "IN",
             [=](DemoSeat& seat) {
                 for (const Sql& sql : {copied, spoilt, Sql("UPDATE INE SET INCAPC = 'EX' WHERE EMPLEADO = '1002'")}) {
                     seat.db.execute(sql);
                 }
             },
             fmt::format("Empleado 1002 registro 1: INC:{} es negativo", column), "1002"});
    }
    // The amount lent is the base of the instalment and of the insurance: the interest alone was charged, or the
    // capital and not the insurance. No part of a loan is charged apart from one that no novelty can hold.
    const struct {
        const char* what;
        Sql update;
        const char* why;
    } loans[] = {
        {"a loan below nothing", Sql("UPDATE MSP SET VALOR = -5 WHERE N_PRESTAMO = 'PR-02'"), "MSP:VALOR es negativo"},
        {"a loan of 1e300", Sql("UPDATE MSP SET VALOR = 1e300 WHERE N_PRESTAMO = 'PR-02'"), "MSP:VALOR fuera de rango"},
        {"a loan's insurance of 1e300", Sql("UPDATE MSP SET TASA_SEG = 1e300 WHERE N_PRESTAMO = 'PR-02'"),
         "TBN:VALOR fuera de rango"},
        {"a loan's commitment of 1e300", Sql("UPDATE LIB SET VALOR = 1e300 WHERE N_PRESTAMO = 'PR-02'"),
         "LIB:VALOR fuera de rango"},
    };
    for (const auto& [what, update, why] : loans) {
        all.push_back({what, "PR", executing(update), fmt::format("Empleado 1001 registro PR-02: {}", why), "1001"});
    }
    // A rate of no day could be March's, or not: 1007's loan on the price index was charged nothing, and those on the
    // other index were charged at another month's rate, without a word.
    for (const char* stored : {"infinity", "", "2026-02-30", "20260305"}) {
        all.push_back(
            {"an index rate dated on no day", "PR",
             executing(Sql("UPDATE MNDC SET FECHA = ? WHERE ORIGEN = 'IPC'", stored)),
             fmt::format("Empleado 1007 registro PR-13: MNDC:FECHA {}", *stored ? "no es una fecha" : "sin fecha"),
             "1007", std::string_view(stored) != "infinity"});
    }
    // A detail whose settlement's number is no number went unpaid, and the rest of the settlement and the retirement
    // went through; one whose value is no number was named as a novelty's column.
    const struct {
        Sql update;
        const char* why;
        bool only_on_sqlite;
    } settlement_details[] = {
        {Sql("UPDATE LQD SET CNS_LQE = 'abc' WHERE CONCEPTO = '1840'"), "LQD:CNS_LQE no es un numero", true},
        {Sql("UPDATE LQD SET CNS_LQE = 1.5 WHERE CONCEPTO = '1840'"), "LQD:CNS_LQE no es un numero", true},
        {Sql("UPDATE LQD SET VALOR = 'NaN' WHERE CONCEPTO = '1840'"), "LQD:VALOR no es un numero", false},
    };
    for (const auto& [update, why, only_on_sqlite] : settlement_details) {
        all.push_back({"a settlement's detail that cannot be read", "LD", executing(update),
                       fmt::format("Empleado 1010 registro 1: {}", why), "1010", only_on_sqlite});
    }
    // A detail of the settlement's number typed under a code of nobody went unpaid in the same way.
    for (const Sql& update : {Sql("UPDATE LQD SET EMPLEADO = 'abc' WHERE CONCEPTO = '1840'"),
                              Sql("UPDATE LQD SET EMPLEADO = NULL WHERE CONCEPTO = '1840'")}) {
        all.push_back({"a settlement's detail naming no one", "LD", executing(update),
                       "Empleado 1010 registro 1: LQD:EMPLEADO no existe", "1010"});
    }
    // A detail of the settlement's number dated on another day went unpaid, and the rest of the settlement and the
    // retirement went through.
    all.push_back({"a settlement's detail dated otherwise", "LD",
                   executing(Sql("UPDATE LQD SET F_RETIRO = '2026-03-24' WHERE CONCEPTO = '1843'")),
                   "Empleado 1010 registro 1: LQD:F_RETIRO distinta de LQE:F_RETIRO", "1010"});
    // The detail of an earlier contract's settlement is never this one's: it left this settlement and its retirement
    // unpaid.
    all.push_back({"another settlement's detail that cannot be read", "LD",
                   executing(Sql("INSERT INTO LQD (CNS_LQE, EMPLEADO, F_RETIRO, CONCEPTO, VALOR) "
                                 "VALUES (7, '1010', '2024-01-31', '1840', 'NaN')")),
                   "", ""});
    // A day of no date in the calendar could be any date's: with the holiday of 23 March so stored, the shift worked on
    // it and the piece-work's holiday rate went unpaid, without a word.
    for (const char* stored : {"infinity", "", "2026-02-30"}) {
        for (const char* action : {"TU", "DE"}) {
            all.push_back({"a day of the calendar dated on no day", action,
                           executing(Sql("UPDATE DNH SET FECHA = ? WHERE FECHA = '2026-03-23'", stored)),
                           fmt::format("DNH:FECHA {}", *stored ? "no es una fecha" : "sin fecha"), "*",
                           std::string_view(stored) != "infinity"});
        }
        // Where shifts follow their own calendar, the holiday so stored there was read as an ordinary day, and the
        // holiday's pay of the shift worked on it went unpaid, without a word.
        all.push_back({"a day of the shift calendar dated on no day", "TU",
                       executing(Sql("INSERT INTO PCT (CNSPCT, CLD_TUR) VALUES (1, 'S')"),
                                 Sql("UPDATE DNT SET F_NOHABIL = ? WHERE F_NOHABIL = '2026-03-23'", stored)),
                       fmt::format("DNT:F_NOHABIL {}", *stored ? "no es una fecha" : "sin fecha"), "*",
                       std::string_view(stored) != "infinity"});
    }
    // Retiring the settled employee copies the whole file into the history and the snapshot, and a figure that is no
    // number failed the whole run, naming neither the employee nor the table.
    all.push_back({"a settled employee's file holding a figure that is no number", "LD",
                   executing(Sql("UPDATE EMP SET PORC_RFTE = 'NaN' WHERE EMPLEADO = '1010'")),
                   "Empleado 1010 registro 1: EMP:PORC_RFTE no es un numero", "1010"});
    // A date of it that is no date was copied into the snapshot as none, without a word.
    const struct {
        const char* column;
        Sql update;
        bool only_on_sqlite;
    } file_dates[] = {
        {"F_NACE", Sql("UPDATE EMP SET F_NACE = 'abc' WHERE EMPLEADO = '1010'"), true},
        {"F_INGRESO", Sql("UPDATE EMP SET F_INGRESO = 'infinity' WHERE EMPLEADO = '1010'"), false},
    };
    for (const auto& [column, update, only_on_sqlite] : file_dates) {
        all.push_back({"a settled employee's file holding a date that is no date", "LD", executing(update),
                       fmt::format("Empleado 1010 registro 1: EMP:{} no es una fecha", column), "1010",
                       only_on_sqlite});
    }
    // An employee whose own row holds a figure that is no number, in a column the run never reads, failed every run
    // that looked the employee up outside its row's check, naming the column but not the employee, and everyone's rows
    // of the run were lost.
    const struct {
        const char* action;
        const char* employee;
        const char* row;  ///< null for piece-work, whose rows the engine numbers
    } looked_up[] = {
        {"HE", "1009", "PHE"},     {"TU", "1009", "1"},     {"AJ", "1004", "AJ-041"},    {"PE", "1008", "P-0031"},
        {"AU", "1009", "A-0105"},  {"IM", "1001", "0003"},  {"CO", "1009", "INS-26-02"}, {"AX", "1001", "AX-2601"},
        {"AH", "1001", "AH-2601"}, {"PR", "1001", "PR-02"}, {"IN", "1002", "1"},         {"EM", "1004", "C1"},
        {"CE", "1004", "CES"},     {"RE", "1001", "1"},     {"LD", "1010", "1"},         {"TI", "1001", "1001"},
        {"DE", "1002", nullptr},
    };
    for (const auto& [action, employee, row] : looked_up) {
        all.push_back({"an employee's figure that is no number", action,
                       executing(Sql("UPDATE EMP SET VAR_TRA_01 = 'NaN' WHERE EMPLEADO = ?", std::string(employee))),
                       row ? fmt::format("Empleado {} registro {}: EMP:VAR_TRA_01 no es un numero", employee, row)
                           : fmt::format("NO PROCESADO - Empleado {} registro ", employee),
                       employee});
    }
    // The accident of 1006 is averaged over the closed periods of February: a period without its last day, or one
    // that ends before it begins, ended the window on the first fortnight, and one without its first day opened it on
    // no day, or with a first day after its last on none at all, without a word.
    const Sql last_day("UPDATE CPR SET F_FIN");
    const Sql first_day("UPDATE CPR SET F_INI");
    const struct {
        const char* column;
        Sql setting;  ///< the day is stored by setting + " = day" + the period
        const char* period;
        const char* stored;  ///< none: NULL
        const char* why;
    } closed_periods[] = {
        {"F_FIN", last_day, "2", nullptr, "sin fecha"},
        {"F_FIN", last_day, "2", "infinity", "no es una fecha"},
        {"F_FIN", last_day, "2", "", "sin fecha"},
        {"F_FIN", last_day, "2", "2026-02-30", "no es una fecha"},
        {"F_FIN", last_day, "2", "20260228", "no es una fecha"},
        {"F_INI", first_day, "1", nullptr, "sin fecha"},
        {"F_FIN", last_day, "2", "2026-02-10", "anterior a CPR:F_INI"},
        {"F_FIN", first_day, "1", "2026-12-01", "anterior a CPR:F_INI"},
    };
    for (const auto& [column, setting, period, stored, why] : closed_periods) {
        const bool on_both = !stored || std::string_view(stored) == "infinity" || Date::from_iso(stored).is_set();
        const Sql update = setting + (stored ? Sql(" = ?", std::string(stored)) : Sql(" = NULL")) +
                           Sql(" WHERE TIPO_NOM = 'QN' AND ANO = '2026' AND MES = '02' AND PERIODO = ?", period);
        all.push_back({"a closed period averaged with no day", "IN", executing(update),
                       fmt::format("Empleado 1006 registro 2: CPR:{} {}", column, why), "1006", !on_both});
    }
    // With the average of 1006's accident ending at the last closed period before it, a closed period without its last
    // day ended the average at the one before, and March's pay dropped out of it without a word.
    const Sql averaged_to_the_last_closed_period[] = {
        Sql("UPDATE INC SET SAL_INC = 'O' WHERE INCAPC = 'AT'"),
        Sql("INSERT INTO CVR (CONCEPTO, VARIABLE, VALOR) VALUES ('1610', 'Ine:UltPerCer', 'I'), "
            "('1610', 'INE:Agrup_Cpt_AC', 'IBC'), ('1610', 'INE:Dias_Acu', '30')"),
        Sql("INSERT INTO ACU (CNSACU, EMPLEADO, TIPO_NOM, CLASE_NOM, CONCEPTO, FECHA, HORAS, VALOR) "
            "VALUES (99, '1006', 'QN', '01', '1690', '2026-03-15', 120, 3000000)")};
    for (const auto& [stored, why] : {std::pair<const char*, const char*>{nullptr, "sin fecha"},
                                      {"infinity", "no es una fecha"},
                                      {"2026-03-32", "no es una fecha"}}) {
        const Sql last_day = Sql("UPDATE CPR SET F_FIN") +
                             (stored ? Sql(" = ?", std::string(stored)) : Sql(" = NULL")) +
                             Sql(" WHERE TIPO_NOM = 'QN' AND ANO = '2026' AND MES = '03' AND PERIODO = '1'");
        all.push_back({"the last closed period with no day", "IN",
                       [=](DemoSeat& seat) {
                           for (const Sql& sql : averaged_to_the_last_closed_period) seat.db.execute(sql);
                           seat.db.execute(last_day);
                       },
                       fmt::format("Empleado 1006 registro 2: CPR:F_FIN {}", why), "1006",
                       stored && std::string_view(stored) != "infinity"});
    }
    // The mark passes the time off on to payroll, which pays its days.
    const struct {
        const char* what;
        Sql update;
        const char* why;
    } vacations[] = {
        {"a vacation of NaN days", Sql("UPDATE VAC SET DIAS_VAC = 'NaN' WHERE CNSVAC = 1"),
         "Empleado 1001 registro VAC 1: VAC:DIAS_VAC no es un numero"},
        {"a vacation below nothing", Sql("UPDATE VAC SET DIAS_VAC = -3 WHERE CNSVAC = 1"),
         "Empleado 1001 registro VAC 1: VAC:DIAS_VAC es negativo"},
        {"a vacation naming no employee", Sql("UPDATE VAC SET EMPLEADO = '9999' WHERE CNSVAC = 1"),
         "Empleado 9999 registro VAC 1: VAC:EMPLEADO no existe"},
        {"a vacation naming no one at all", Sql("UPDATE VAC SET EMPLEADO = NULL WHERE CNSVAC = 1"),
         "Empleado  registro VAC 1: VAC:EMPLEADO no existe"},
    };
    for (const auto& [what, update, why] : vacations)
        all.push_back({what, "vacations", executing(update), why, "1001"});
    // Named as left out when the substitutes were gathered, and then paid all the same.
    all.push_back({"a NUL byte in a second replacement's post", "RE",
                   executing(Sql("INSERT INTO REE (CNSREE, EMPLEADO, F_INI, OFICIO_R, F_FIN, SAL_MES, ESTADO) VALUES "
                                 "(4, '1001', '2026-03-25', 'SUPERVISOR' || char(0) || 'x', '2026-03-27', 0, '')")),
                   "Empleado 1001 registro 4: REE:OFICIO_R contiene bytes nulos", "", true});
    all.push_back({"a second replacement's salary of NaN", "RE",
                   executing(Sql("INSERT INTO REE (CNSREE, EMPLEADO, F_INI, OFICIO_R, F_FIN, SAL_MES, ESTADO) VALUES "
                                 "(4, '1001', '2026-03-25', 'SUPERVISOR', '2026-03-27', 'NaN', '')")),
                   "Empleado 1001 registro 4: REE:SAL_MES no es un numero", ""});
    // The hours authorised were read as none. The line is left out, as one that is no date is; employee 1006 has
    // no other of its concept.
    all.push_back({"authorised hours of NaN", "TI",
                   executing(Sql("UPDATE PTLQ SET HORAS_AUT = 'NaN' WHERE CNSPTLQ = 5")),
                   "Empleado 1006 registro PTLQ 5: PTLQ:HORAS_AUT no es un numero", "1006"});
    // The band's hours were dropped from each stay on its schedule and day class.
    all.push_back({"a schedule's band ending at NaN", "CA_validated",
                   executing(Sql("UPDATE HCP SET H_FIN = 'NaN' WHERE CNSHCP = 2")),
                   "Horario PL clase de dia OR: HCP:H_FIN no es un numero", "1001", true});
    // A row that names no employee can be paid to no one, but it was left to vanish without a word.
    const struct {
        const char* action;
        Sql update;
        const char* row;
        const char* table;
        const char* of;
    } nameless[] = {
        {"PR", Sql("UPDATE MSP SET EMPLEADO = '9999' WHERE N_PRESTAMO = 'PR-02'"), "PR-02", "MSP", "1001"},
        {"CE", Sql("UPDATE CES SET EMPLEADO = '9999' WHERE EMPLEADO = '1004'"), "CES", "CES", "1004"},
        {"AH", Sql("UPDATE AHE SET EMPLEADO = '9999' WHERE N_AHORRO = 'AH-2601'"), "AH-2601", "AHE", "1001"},
        {"AJ", Sql("UPDATE AJE SET EMPLEADO = '9999' WHERE N_AJUSTE = 'AJ-041'"), "AJ-041", "AJE", "1004"},
        {"CO", Sql("UPDATE ECNC SET EMPLEADO = '9999' WHERE EMPLEADO = '1003'"), "INS-26-01", "ECNC", "1003"},
        {"HE", Sql("UPDATE PHE SET EMPLEADO = '9999' WHERE EMPLEADO = '1009'"), "PHE", "PHE", "1009"},
        {"TU", Sql("UPDATE NTU SET EMPLEADO = '9999' WHERE CNSNTU = 1"), "1", "NTU", "1009"},
        {"RE", Sql("UPDATE REE SET EMPLEADO = '9999' WHERE CNSREE = 3"), "3", "REE", "1004"},
        {"RE", Sql("UPDATE NRE SET EMPLEADO = '9999' WHERE CNSNRE = 1"), "1", "NRE", "1001"},
        {"LD", Sql("UPDATE LQE SET EMPLEADO = '9999' WHERE CNS = 1"), "1", "LQE", "1010"},
        {"AU", Sql("UPDATE APE SET EMPLEADO = '9999' WHERE N_AUSENCIA = 'A-0104'"), "A-0104", "APE", "1008"},
        {"IM", Sql("UPDATE EXV SET EMPLEADO = '9999' WHERE NROINTERNO = '0001'"), "0001", "EXV", "1008"},
        {"TI", Sql("UPDATE PTLQ SET EMPLEADO = '9999' WHERE CNSPTLQ = 5"), "PTLQ 5", "PTLQ", "1006"},
        {"AX", Sql("UPDATE AXE SET EMPLEADO = '9999' WHERE N_AUXILIO = 'AX-2601'"), "AX-2601", "AXE", "1001"},
    };
    for (const auto& [action, update, row, table, of] : nameless) {
        all.push_back({"a row naming no employee", action, executing(update),
                       fmt::format("Empleado 9999 registro {}: {}:EMPLEADO no existe", row, table), of});
    }
    // A seizure has its own line for an employee that is not found.
    all.push_back({"a seizure naming no employee", "EM",
                   executing(Sql("UPDATE EBE SET EMPLEADO = '9999' WHERE N_EMBARGO = 'C1'")),
                   " EL EMPLEADO 9999 NO ENCONTRADO", "1004"});
    // A row whose type, concept or grouping does not exist was never paid or deducted, period after period, without a
    // word; and a replacement that ends before it begins went unpaid.
    all.insert(all.end(), {{"a savings plan of no type", "AH",
                            executing(Sql("UPDATE AHE SET TIPO_AHORRO = 'ZZZ' WHERE N_AHORRO = 'AH-2601'")),
                            "Empleado 1001 registro AH-2601: AHE:TIPO_AHORRO no existe", "1001"},
                           {"a savings plan of no concept", "AH",
                            executing(Sql("UPDATE AHE SET CPTO = '9999' WHERE N_AHORRO = 'AH-2601'")),
                            "Empleado 1001 registro AH-2601: AHE:CPTO no existe", "1001"},
                           {"a subsidy whose type pays no concept", "AX",
                            executing(Sql("UPDATE AXT SET CONCEPTO = '9999' WHERE AUXILIO = 'EDUCACION'")),
                            "Empleado 1001 registro AX-2601: AXT:CONCEPTO no existe", "1001"},
                           {"a contract of no grouping", "CO",
                            executing(Sql("UPDATE ECNC SET AGRUPACION = 'ZZZ' WHERE EMPLEADO = '1003'")),
                            "Empleado 1003 registro INS-26-01: ECNC:AGRUPACION no existe", "1003"},
                           {"a day's overtime template of no layout", "HE",
                            executing(Sql("UPDATE PDE SET PLANTILLA = 'ZZ' WHERE EMPLEADO = '1004'")),
                            "Empleado 1004 registro PDE: PDE:PLANTILLA no existe", "1004"},
                           {"overtime of a template's concept that does not exist", "HE",
                            executing(Sql("UPDATE PHE SET CPTO_2 = '9999' WHERE EMPLEADO = '1009'")),
                            "Empleado 1009 registro PHE HORAS_2: PHE:CPTO_2 no existe", "1009"},
                           {"a time line dated outside its period's window", "TI",
                            executing(Sql("UPDATE PTLQ SET F_NOVEDAD = '2026-04-02 00:00:00' WHERE CNSPTLQ = 5")),
                            "Empleado 1006 registro PTLQ 5: PTLQ:F_NOVEDAD fuera de CPR:F_DESDE a CPR:F_HASTA", "1006"},
                           {"a replacement that ends before it begins", "RE",
                            executing(Sql("UPDATE REE SET F_FIN = '2026-03-18' WHERE CNSREE = 1")),
                            "Empleado 1001 registro 1: REE:F_FIN anterior a REE:F_INI", "1001"}});
    // Piece-work of a concept that has no price went unpaid without a word.
    all.push_back({"piece-work of no price", "DE", executing(Sql("UPDATE CPT SET VALOR = 0 WHERE CONCEPTO = '1300'")),
                   ": CPT:VALOR es cero", "1002"});
    // A commission with no commission paid the month before to compare, and no counterpart, went unpaid without a word.
    all.push_back({"a commission with nothing paid to compare", "AJ",
                   executing(Sql("DELETE FROM ACU WHERE CONCEPTO = '1400'")),
                   "Empleado 1008 registro AJ-042: AJE:CPTO_CONTRA en blanco", "1008"});
    // A replacement's direct row of a concept that does not exist went unpaid in every period without a word.
    all.push_back({"a replacement's direct row of no concept", "RE",
                   executing(Sql("UPDATE NRE SET CPT1 = '9999' WHERE CNSNRE = 1")),
                   "Empleado 1001 registro 1: NRE:CPT1 no existe", "1001"});
    // A substitute without a salary of their own has no rate to set against the post's: the days covered went unpaid
    // without a word.
    all.push_back({"a substitute without a salary", "RE", executing(Sql("DELETE FROM HSL WHERE EMPLEADO = '1004'")),
                   "Empleado 1004 sin salario definido", "1004"});
    // A loan at an index with no rate for the month, or for its start, was not charged at all, without a word.
    const Sql rateless_class(
        "INSERT INTO CMP (CLASE_PRE, DESCRIPCION, CPTO_K, CPTO_I, CPTO_S, CPTO_IM, CPTO_PAG, TASA_I, TIPINT, "
        "MONEDAINT, TASA_IM) SELECT 'DTFX', DESCRIPCION, CPTO_K, CPTO_I, CPTO_S, CPTO_IM, CPTO_PAG, 0, TIPINT, 'XXX', "
        "TASA_IM FROM CMP WHERE CLASE_PRE = 'DTF'");
    all.insert(all.end(),
               {{"a loan on an index with no rate for the month", "PR",
                 executing(Sql("DELETE FROM MNDC WHERE ORIGEN = 'IPC'")),
                 " PrestamoPR-13 EMPLEADO 1007 Tasa No Generada para Ano 2026 Mes 03", "1007"},
                {"an annuity on an index with no rate for its start", "PR",
                 executing(rateless_class, Sql("UPDATE MSP SET CLASE_PRE = 'DTFX' WHERE N_PRESTAMO = 'PR-05'")),
                 " PrestamoPR-05 EMPLEADO 1007 Tasa No Generada", "1007"}});
    all.push_back({"an episode naming no one at all", "IN",
                   executing(Sql("UPDATE INE SET EMPLEADO = NULL WHERE CNSINE = 1")),
                   "Empleado  registro 1: INE:EMPLEADO no existe", "1002"});
    // The sources read apart for codes of no one took a code never set (NULL) for no stranger: still never paid.
    all.insert(all.end(), {{"a time line naming no one at all", "TI",
                            executing(Sql("UPDATE PTLQ SET EMPLEADO = NULL WHERE CNSPTLQ = 5")),
                            "Empleado  registro PTLQ 5: PTLQ:EMPLEADO no existe", "1006"},
                           {"a subsidy naming no one at all", "AX",
                            executing(Sql("UPDATE AXE SET EMPLEADO = NULL WHERE N_AUXILIO = 'AX-2601'")),
                            "Empleado  registro AX-2601: AXE:EMPLEADO no existe", "1001"},
                           {"a replacement's direct row naming no one at all", "RE",
                            executing(Sql("UPDATE NRE SET EMPLEADO = NULL WHERE CNSNRE = 1")),
                            "Empleado  registro 1: NRE:EMPLEADO no existe", "1001"},
                           {"a seizure naming no one at all", "EM",
                            executing(Sql("UPDATE EBE SET EMPLEADO = NULL WHERE N_EMBARGO = 'C1'")),
                            " EL EMPLEADO  NO ENCONTRADO", "1004"}});
    all.push_back({"a loan of an unknown class", "PR",
                   executing(Sql("UPDATE MSP SET CLASE_PRE = 'NOPE' WHERE N_PRESTAMO = 'PR-02'")),
                   "Empleado 1001 registro PR-02: MSP:CLASE_PRE no existe", "1001"});
    all.push_back({"an index-linked loan with no days between instalments", "PR",
                   executing(Sql("UPDATE MSP SET AMORTIZACION = 0, CUOTAS_PAG = '0' WHERE N_PRESTAMO = 'PR-07'")),
                   "Empleado 1008 registro PR-07: MSP:AMORTIZACION es cero", "1008"});
    // SQLite holds any text in a date column; PostgreSQL only days.
    for (const char* text : {"", "2026-2-15", "20260215", "24/03/2026"}) {
        const std::string why = *text ? "no es una fecha" : "sin fecha";
        all.push_back({"a past pay dated on no day", "AU",
                       executing(Sql("UPDATE ACU SET FECHA = ? WHERE CONCEPTO = '1510' AND VALOR = 1500000", text)),
                       "Empleado 1008 registro A-0104: ACU:FECHA " + why, "1008", true});
        all.push_back({"a commission dated on no day", "AJ",
                       executing(Sql("UPDATE ACU SET FECHA = ? WHERE CONCEPTO = '1400'", text)),
                       "Empleado 1008 registro AJ-042: ACU:FECHA " + why, "1008", true});
    }
    // A read that chooses its rows by a span of days never chooses one dated on no day, which sorts anywhere or nowhere
    // among the days: it went unpaid, or was paid on no day, without a word. PostgreSQL holds NULL and infinity.
    // The mutual fund of 1007, saved in its conditioner's period, is saved only when a vacation begins in it.
    const Sql saved_only_when_a_vacation_begins[] = {
        Sql("UPDATE CVR SET VALOR = '1' WHERE CONCEPTO = '5261' AND VARIABLE = 'AHE:N_Con_Per'"),
        Sql("INSERT INTO CVR (CONCEPTO, VARIABLE, VALOR) VALUES ('5261', 'AHE:RestVac', 'I')")};
    const struct {
        const char* stored;  ///< none: NULL
        const char* why;
    } no_days[] = {
        {nullptr, "sin fecha"},           {"infinity", "no es una fecha"},   {"", "sin fecha"},
        {"2026-3-18", "no es una fecha"}, {"18/03/2026", "no es una fecha"}, {"2026-03-2", "no es una fecha"}};
    for (const auto& [stored, why] : no_days) {
        const bool on_both = !stored || std::string_view(stored) == "infinity";
        const auto setting = [stored](Sql update) {
            return stored ? update + Sql(" = ?", std::string(stored)) : update + Sql(" = NULL");
        };
        all.push_back({"a replacement's direct row dated on no day", "RE",
                       executing(setting(Sql("UPDATE NRE SET FECHA_N"))),
                       fmt::format("Empleado 1001 registro 1: NRE:FECHA_N {}", why), "1001", !on_both});
        if (!stored || !*stored) continue;  // a vacation not taken has no real days
        const std::pair<const char*, Sql> vacations[] = {
            {"F_SAL_R", setting(Sql("UPDATE VAC SET F_REG_R = '2026-04-10', F_SAL_R"))},
            {"F_REG_R", setting(Sql("UPDATE VAC SET F_SAL_R = '2026-03-18', F_REG_R"))}};
        for (const auto& [column, update] : vacations) {
            all.push_back({"a vacation of the period dated on no day", "AH",
                           [=](DemoSeat& seat) {
                               for (const Sql& sql : saved_only_when_a_vacation_begins) seat.db.execute(sql);
                               seat.db.execute(update + Sql(" WHERE EMPLEADO = '1007'"));
                           },
                           fmt::format("Empleado 1007 registro AH-2104: VAC:{} no es una fecha", column), "1007",
                           !on_both});
        }
    }
    return all;
}

struct Performed {
    Rows before;
    Rows after;
    std::string commitments;  ///< what treasury holds afterwards
    std::string links;        ///< whose severance advances are linked to a commitment, and so not sent again
};

/// The action on the demo payroll, rolled back afterwards, on the data as `spoil` leaves it.
Performed performed(DemoSeat& seat, const DemoAction& action, const Spoil& spoil) {
    seat.suite.buffers = {};
    seat.trace.clear();
    seat.prompts.messages.clear();
    const bool with_file = action.name == "export";
    Performed rows;
    seat.engine.rehearse([&] {
        action.prepare(seat.suite);
        if (spoil) spoil(seat);
        rows.before = rows_of(seat.db, with_file);
        action.perform(seat.suite);
        rows.after = rows_of(seat.db, with_file);
        const Contents contents = table_contents(seat.db, Clock::left_out);
        rows.commitments = contents.at("FCT") + contents.at("FCTI");
        for (const Ces& ces : seat.db.all<Ces>()) {
            if (!ces.cnsfct.blank()) rows.links += ces.empleado.str() + '\n';
        }
    });
    seat.trace.flush();
    return rows;
}

/// The case's action on the demo payroll, beside the same action on clean data (kept in `clean`, by action): the line
/// is written, nothing is paid that clean data does not pay, and what is missing is the named employee's.
void expect_named_and_nothing_paid_wrong(DemoSeat& seat, std::map<std::string, Performed>& clean, const Dirt& case_) {
    SCOPED_TRACE(case_.what);
    const DemoAction& action = actions().at(case_.action);
    if (!clean.contains(case_.action)) clean[case_.action] = performed(seat, action, nullptr);
    const Performed& expected = clean[case_.action];

    const Rows after = performed(seat, action, case_.spoil).after;
    std::string said = contents_of(seat.trace.path());
    for (const std::string& message : seat.prompts.messages) said += message + '\n';
    EXPECT_THAT(said, HasSubstr(case_.line));

    EXPECT_THAT(without(after, expected.after), IsEmpty()) << "paid what clean data does not";
    const Rows missing = without(expected.after, after);
    if (std::string_view(case_.left_out) == "*") {
        EXPECT_EQ(missing, without(expected.after, expected.before));
    } else if (*case_.left_out == '\0') {
        EXPECT_THAT(missing, IsEmpty());
    } else {
        EXPECT_THAT(missing, Not(IsEmpty()));
        for (const auto& [employee, row] : missing) EXPECT_EQ(employee, case_.left_out) << row;
    }
}

/// Rows that other modules or a hand edit leave, and files damaged on their way: each is named by a line, and
/// nothing is paid wrongly. What is left out is the named employee's, and the rest is paid as from clean data.
TEST(DirtyRows, AreNamedAndPayNothingWrong) {
    ScratchFolder folder;
    ScratchDatabase database;
    load_demo_into(database.address());
    DemoSeat seat(database.address());
    std::map<std::string, Performed> clean;

    for (const Dirt& case_ : dirt()) {
        if (case_.only_on_sqlite && !server_address().empty()) continue;
        expect_named_and_nothing_paid_wrong(seat, clean, case_);
    }
}

/// A salary that another program stored below nothing valued the hours it pays as deductions, or took away what a
/// policy or a cap reckons from it, without a word. It is bad data wherever it is read, as a salary that is no number
/// is: each row valued on it is left out with its line, and the rest of the run is paid as from clean data. So is a
/// subject's amount of a salary by subject.
TEST(DirtyRows, SalariesBelowNothingAreLeftOutWhereverTheyAreRead) {
    ScratchFolder folder;
    ScratchDatabase database;
    load_demo_into(database.address());
    DemoSeat seat(database.address());
    std::map<std::string, Performed> clean;
    const struct {
        const char* action;
        const char* employee;
        const char* row;  ///< the source row valued on the salary
        const char* what;
    } readers[] = {
        {"TI", "1001", "PTLQ", "overtime authorised, written as deductions"},
        {"AU", "1003", "A-0102", "an absence paid on the salary in force"},
        {"CO", "1003", "INS-26-01", "contract hours rated on the salary"},
        {"AX", "1006", "AX-2603", "a subsidy of a share of the salary"},
        {"AH", "1007", "AH-2104", "a savings instalment of a share of the salary"},
        {"PR", "1005", "PR-18", "a loan whose policy deducts a share of the salary"},
        {"IN", "1002", "1", "an incapacity paid on the salary"},
        {"EM", "1007", "C2", "a seizure of what the salary leaves"},
        {"RE", "1004", "3", "a replacement's difference over the substitute's own salary"},
    };
    for (const auto& [action, employee, row, what] : readers) {
        expect_named_and_nothing_paid_wrong(
            seat, clean,
            {what, action,
             executing(Sql("UPDATE HSL SET SALARIO = -SALARIO WHERE EMPLEADO = ?", std::string(employee))),
             fmt::format("Empleado {} registro {}: HSL:SALARIO es negativo", employee, row), employee});
    }
    expect_named_and_nothing_paid_wrong(
        seat, clean,
        {"a subject of a salary by subject, paid as a deduction", "TI",
         executing(Sql("UPDATE EMPM SET VALOR = -VALOR WHERE EMPLEADO = '3201' AND CONCEPTO = '1210'")),
         "Empleado 3201 registro PTLQ: EMPM:VALOR es negativo", "3201"});
}

/// A figure that another program stored below nothing, where a payment or what caps it is reckoned from it, paid more
/// than the row holds or turned pay into a deduction, without a word. The row is named and left out: the action does
/// what it does when the row is not there to pay, and pays or sends the rest as it was.
TEST(DirtyRows, BelowNothingWhereAPaymentIsReckonedFromThemAreLeftOutWithTheirLine) {
    ScratchFolder folder;
    ScratchDatabase database;
    load_demo_into(database.address());
    DemoSeat seat(database.address());
    const Sql annual_difference("INSERT INTO VSV (IDVARIABLE, DATO) VALUES ('Kvps:CptoAnual', '1801')");
    const Sql template_salary("INSERT INTO VSV (IDVARIABLE, DATO) VALUES ('kvk:SalarioOSA', 'S')");
    const struct {
        const char* action;
        const char* what;
        Spoil spoil;
        Spoil without_the_row;
        const char* line;
    } cases[] = {
        {"EM", "a seizure's total deducted below nothing raised its cap: 150,000 of the 80,000 owed",
         executing(Sql("UPDATE EBE SET PAG_ACM = -5 WHERE N_EMBARGO = 'C1'")),
         executing(Sql("UPDATE EBE SET ESTADO = 'T' WHERE N_EMBARGO = 'C1'")),
         "Empleado 1004 registro C1: EBE:PAG_ACM es negativo"},
        {"AX", "a subsidy's amount paid below nothing left more than was granted: 100,000 of the 50,000 left",
         executing(Sql("UPDATE AXE SET ACUMULADO = -5 WHERE N_AUXILIO = 'AX-2601'")),
         executing(Sql("UPDATE AXE SET ESTADOAXE = 'Anulado' WHERE N_AUXILIO = 'AX-2601'")),
         "Empleado 1001 registro AX-2601: AXE:ACUMULADO es negativo"},
        {"CE", "severance paid now below nothing paid an annual difference beyond the severance",
         executing(annual_difference, Sql("UPDATE CES SET VLR_CES_PAGO = -5 WHERE EMPLEADO = '1004'")),
         executing(annual_difference, Sql("UPDATE CES SET ESTADO = '3' WHERE EMPLEADO = '1004'")),
         "Empleado 1004 registro CES: CES:VLR_CES_PAGO es negativo"},
        {"HE", "a template's salary below nothing deducted the overtime worked",
         executing(template_salary, Sql("UPDATE PDE SET SALARIO = -2400000 WHERE EMPLEADO = '1004'")),
         executing(template_salary, Sql("DELETE FROM PDE WHERE EMPLEADO = '1004'")),
         "Empleado 1004 registro PDE: PDE:SALARIO es negativo"},
        {"LD", "a settlement's discount below nothing paid more than its detail holds",
         executing(Sql("UPDATE LQD SET IND_DESCUENTO = '1', VLR_DESCUENTO = -25000 WHERE CONCEPTO = '1840'")),
         executing(Sql("UPDATE LQE SET ESTADO = '9' WHERE CNS = 1")),
         "Empleado 1010 registro 1: LQD:VLR_DESCUENTO es negativo"},
        {"PR", "a loan's instalment below nothing paid its capital to the borrower as interest to capitalise",
         executing(Sql("UPDATE MSP SET CUOTA = -36000 WHERE N_PRESTAMO = 'PR-06'")),
         executing(Sql("DELETE FROM MSP WHERE N_PRESTAMO = 'PR-06'")),
         "Empleado 1004 registro PR-06: MSP:CUOTA es negativo"},
        {"PR", "a commitment paid below nothing was charged beyond its amount: 85,000 of the 80,000 it holds",
         executing(Sql("UPDATE LIB SET ACUM_PAG = -5000 WHERE N_PRESTAMO = 'PR-02'")),
         executing(Sql("DELETE FROM MSP WHERE N_PRESTAMO = 'PR-02'")),
         "Empleado 1001 registro PR-02: LIB:ACUM_PAG es negativo"},
        {"PR", "a pledge of a share below nothing went to payroll as a refund of 40 % of the pay it is taken from",
         executing(
             Sql("UPDATE LIB SET VAL_POR = 'P', PORCENT = -40 WHERE N_PRESTAMO = 'PR-11' AND CPTO_ASOC = '1902'")),
         executing(Sql("DELETE FROM MSP WHERE N_PRESTAMO = 'PR-11'")),
         "Empleado 1003 registro PR-11: LIB:PORCENT es negativo"},
        {"PR", "a loan repaid below nothing was charged interest on 1,205,000 of the 1,200,000 lent",
         executing(Sql("UPDATE MSP SET ACUM_PAG = -5000 WHERE N_PRESTAMO = 'PR-02'")),
         executing(Sql("DELETE FROM MSP WHERE N_PRESTAMO = 'PR-02'")),
         "Empleado 1001 registro PR-02: MSP:ACUM_PAG es negativo"},
        {"treasury_Tnp", "a loan below nothing was taken off the other loan paid out to its supplier",
         executing(Sql("UPDATE MSP SET VALOR = -1890000 WHERE N_PRESTAMO = '8002'")),
         executing(Sql("UPDATE MSP SET ESTADO = '0' WHERE N_PRESTAMO = '8002'")),
         "Empleado 8002 registro 8002: MSP:VALOR es negativo"},
        {"treasury_TNPS", "a severance advance below nothing was sent to the fund as its opposite",
         executing(Sql("UPDATE CES SET VLR_CES_PAGO = -1500000 WHERE EMPLEADO = '8001'")),
         executing(Sql("UPDATE CES SET ESTADO = '3' WHERE EMPLEADO = '8001'")),
         "Empleado 8001 registro CES: CES:VLR_CES_PAGO es negativo"},
    };
    for (const auto& case_ : cases) {
        SCOPED_TRACE(case_.what);
        const DemoAction& action = actions().at(case_.action);
        const Performed expected = performed(seat, action, case_.without_the_row);
        const Performed spoilt = performed(seat, action, case_.spoil);
        EXPECT_THAT(contents_of(seat.trace.path()), HasSubstr(case_.line));
        EXPECT_EQ(spoilt.after, expected.after);
        EXPECT_EQ(spoilt.commitments, expected.commitments);
    }
}

/// A severance to pay now above the severance its row records, a figure mistyped, paid the surplus beyond what is
/// owed. The severance run leaves such a row out, and so does treasury: the fund was sent all of 15,000,000 typed for
/// an advance of 1,500,000 on a severance of 1,560,000.
TEST(DirtyRows, AnAdvanceAboveTheSeveranceItsRowRecordsIsNotSentToTheFund) {
    ScratchFolder folder;
    ScratchDatabase database;
    load_demo_into(database.address());
    DemoSeat seat(database.address());
    const DemoAction& action = actions().at("treasury_TNPS");
    const Performed expected =
        performed(seat, action, executing(Sql("UPDATE CES SET ESTADO = '3' WHERE EMPLEADO = '8001'")));
    const Performed spoilt =
        performed(seat, action, executing(Sql("UPDATE CES SET VLR_CES_PAGO = 15000000 WHERE EMPLEADO = '8001'")));
    EXPECT_THAT(contents_of(seat.trace.path()),
                HasSubstr("Empleado 8001 registro CES: CES:VLR_CES_PAGO mayor que CES:VLR_CESANTIA"));
    EXPECT_EQ(spoilt.after, expected.after);
    EXPECT_EQ(spoilt.commitments, expected.commitments);
    // A severance worked out by days keeps fractions of a cent that the advance rounds up: it is sent.
    const Performed clean = performed(seat, action, nullptr);
    const Performed to_the_cent =
        performed(seat, action, executing(Sql("UPDATE CES SET VLR_CESANTIA = 1499999.996 WHERE EMPLEADO = '8001'")));
    EXPECT_EQ(to_the_cent.commitments, clean.commitments);
}

/// A column that another module left NULL reads as blank, or as 0, wherever it decides which rows are paid or sent to
/// treasury, as it does in every rule that reads the row: the action does exactly what it does with the blank or the 0.
TEST(DirtyRows, ThatHoldNullWhereABlankOrZeroIsMeantPayAsTheBlankOrZero) {
    ScratchFolder folder;
    ScratchDatabase database;
    load_demo_into(database.address());
    DemoSeat seat(database.address());
    const struct {
        const char* action;
        const char* what;
        Spoil spoil;
    } cases[] = {
        {"HE", "a time line never marked", executing(Sql("UPDATE PTLQ SET AUTORIZADO = NULL WHERE EMPLEADO = '1002'"))},
        {"PE", "a pending novelty of no state", executing(Sql("UPDATE NVP SET ESTADO = NULL"))},
        {"AJ", "an adjustment of no state", executing(Sql("UPDATE AJE SET ESTADO = NULL"))},
        {"TI", "employees of no state", executing(Sql("UPDATE EMP SET ESTADO = NULL WHERE ESTADO = ''"))},
        {"AX", "subsidies of which nothing was ever paid",
         executing(Sql("UPDATE AXE SET ACUMULADO = NULL WHERE ACUMULADO = 0"))},
        {"treasury_TNAX", "subsidies of which nothing was ever paid, to treasury",
         executing(Sql("UPDATE AXE SET ACUMULADO = NULL WHERE ACUMULADO = 0"))},
        {"treasury_Tnp", "loans of which nothing was ever paid",
         executing(Sql("UPDATE MSP SET ACUM_PAG = NULL WHERE ACUM_PAG = 0"))},
        {"treasury_Tnp", "loans linked to no commitment", executing(Sql("UPDATE MSP SET CNSFCT = NULL"))},
        {"treasury_TNAX", "subsidies linked to no commitment", executing(Sql("UPDATE AXE SET CNSFCT = NULL"))},
        {"treasury_TNPS", "severance advances linked to no commitment", executing(Sql("UPDATE CES SET CNSFCT = NULL"))},
        {"treasury_Tnp", "employees of no state, to treasury",
         executing(Sql("UPDATE EMP SET ESTADO = NULL WHERE ESTADO = ''"))},
        {"DE", "work recorded with no operation", executing(Sql("UPDATE NVN SET OPERACION = NULL"))},
    };
    for (const auto& case_ : cases) {
        SCOPED_TRACE(case_.what);
        const DemoAction& action = actions().at(case_.action);
        const Performed clean = performed(seat, action, nullptr);
        const Performed spoilt = performed(seat, action, case_.spoil);
        EXPECT_EQ(spoilt.after, clean.after);
        EXPECT_EQ(spoilt.commitments, clean.commitments);
    }
}

/// Another program may store a day with a time after it, which SQLite keeps as written: the row is still of that day.
/// On the last day that a statement chooses, it is taken as the day alone is; on the day after, it changes what is
/// paid, so that each case is seen to choose by that day.
TEST(DirtyRows, DatedWithATimeAfterTheLastDayTheyAreChosenOnPayAsTheDayAlone) {
    if (!server_address().empty()) GTEST_SKIP() << "PostgreSQL keeps only the day";
    ScratchFolder folder;
    ScratchDatabase database;
    load_demo_into(database.address());
    DemoSeat seat(database.address());
    // The mutual fund of 1007 is saved, outside the periods of its conditioner, only in one where a vacation begins.
    const Spoil saved_when_a_vacation_begins =
        executing(Sql("UPDATE CVR SET VALOR = '1' WHERE CONCEPTO = '5261' AND VARIABLE = 'AHE:N_Con_Per'"),
                  Sql("INSERT INTO CVR (CONCEPTO, VARIABLE, VALOR) VALUES ('5261', 'AHE:RestVac', 'I')"));
    const struct {
        const char* what;
        const char* action;
        Spoil prepare;
        Sql setting;  ///< the day is stored by setting + " = day" + where
        Sql where;
        const char* last;   ///< the last day that the statement chooses
        const char* after;  ///< none where the row's own day is what it is chosen by
    } cases[] = {
        {"a replacement's direct row", "RE", nullptr, Sql("UPDATE NRE SET FECHA_N"), Sql(), "2026-03-30", "2026-03-31"},
        {"a vacation that begins in the period", "AH", saved_when_a_vacation_begins,
         Sql("UPDATE VAC SET F_REG_R = '2026-04-10', F_SAL_R"), Sql(" WHERE EMPLEADO = '1007'"), "2026-03-30",
         "2026-03-31"},
        {"a severance advance, linked by its day to the commitment that sends it", "treasury_TNPS", nullptr,
         Sql("UPDATE CES SET FECHA"), Sql(" WHERE EMPLEADO = '8001'"), "2026-03-18", nullptr},
    };
    for (const auto& [what, action_name, prepare, setting, where, last, after] : cases) {
        const DemoAction& action = actions().at(action_name);
        const auto dated_on = [&](const std::string& stored) {
            return performed(seat, action, [&](DemoSeat& on) {
                if (prepare) prepare(on);
                on.db.execute(setting + Sql(" = ?", stored) + where);
            });
        };
        const Performed on_the_day = dated_on(last);
        for (const char* time : {" 00:00:00", " 10:00:00"}) {
            SCOPED_TRACE(fmt::format("{}, stored as {}{}", what, last, time));
            const Performed with_time = dated_on(std::string(last) + time);
            EXPECT_EQ(with_time.after, on_the_day.after);
            EXPECT_EQ(with_time.commitments, on_the_day.commitments);
            EXPECT_EQ(with_time.links, on_the_day.links);
        }
        if (after) {
            EXPECT_NE(dated_on(after).after, on_the_day.after) << what;
        } else {
            EXPECT_THAT(on_the_day.links, Not(IsEmpty())) << what;
        }
    }
}

}  // namespace
}  // namespace dezor
