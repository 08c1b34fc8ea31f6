#pragma once

#include "generators/absence/incapacity/incapacities.h"
#include "platform/dictionary/incapacities.h"
#include "support/payroll_test.h"

namespace dezor::incapacity {

/// Days are those of March 2026, running on at both ends: 0 is 28 February, -27 its 1st, and 32 is 1 April.
inline Date march(int day) {
    return {2026, 3, day};
}

inline Ine ill(int first, int last, std::string_view estado = "") {
    return {.f_ini = march(first), .f_fin = march(last), .tipo_i = "N", .estado = estado};
}

inline Ine extension(int first, int last, int onset, std::string_view estado = "") {
    return {.f_ini = march(first), .f_fin = march(last), .tipo_i = "P", .estado = estado, .fecha_ant = march(onset)};
}

inline Ine really(int first, int last, Ine ine) {
    ine.finir = march(first);
    ine.ffinr = march(last);
    return ine;
}

/// Everybody earns 10,000 an hour, and the legal minimum is 5,000. E1 works full days and HALF half days.
class IncapacityTest : public PayrollTest {
protected:
    struct Case {
        const char* reason;
        std::string settings;  ///< "Key=value; CONCEPT/Variable=value"
        Inc type;              ///< on the concepts INC, PRIM, NPAG, AJUS and BONO
        std::vector<Ine> episodes;
        std::vector<std::string> rows{};
        const char* employee = "E1";
    };

    IncapacityTest() {
        add(Jor{"P", 0.5});
        hire({.empleado = "E1", .apellido = "Ríos", .nombre = "Ana", .org = {.ccosto = "CORTE"}});
        hire({.empleado = "HALF", .jornada = "P"});
        for (const char* concepto : {"INC", "PRIM", "NPAG", "AJUS", "BONO", "BON2", "ADIC", "D31", "HALF", "NONE",
                                     "TOPE", "SUBS", "OTRO", "ZZC", "OWN", "LATE", "ACC"}) {
            add_concept(concepto);
        }
    }

    void configure(std::string_view settings) {
        empty<Vsv, Cvr>();
        for (const std::string_view setting : split(settings, ';')) {
            if (setting.empty()) continue;
            const auto name_and_value = split(setting, '=');
            const auto name = split(name_and_value.at(0), '/');
            name.size() == 1 ? set(name[0], name_and_value.at(1)) : set_for(name[0], name[1], name_and_value.at(1));
        }
    }

    /// Makes these the only type, "EG", and the only episodes, numbered from 1.
    void record(Inc inc, std::vector<Ine> episodes, std::string_view employee = "E1") {
        empty<Inc, Ine>();
        inc.incapc = "EG";
        inc.concepto = "INC";
        inc.cpto_prim = "PRIM";
        inc.cpto_npag = "NPAG";
        inc.cpto_b = "AJUS";
        inc.cpto_bonf = "BONO";
        add(inc);
        for (Whole number = 0; Ine & ine : episodes) {
            ine.cnsine = ++number;
            if (ine.empleado.blank()) ine.empleado = employee;
            if (ine.incapc.blank()) ine.incapc = "EG";
            add(ine);
        }
    }

    /// HALF's one day of another type, "ZZ", paid 20,000 under ZZC: what stays paid beside an episode left out.
    void add_another_paid_episode() {
        add(Inc{.incapc = "ZZ", .porcent = 50, .concepto = "ZZC"}, Ine{.cnsine = 99,
                                                                       .empleado = "HALF",
                                                                       .f_ini = march(25),
                                                                       .f_fin = march(25),
                                                                       .incapc = "ZZ",
                                                                       .tipo_i = "N"});
    }

    std::vector<Nvn> pay() {
        lines.clear();
        return generate(
            [&](dezor::Run& run) { summary = genera_inc(run, {[&](const auto& line) { lines.push_back(line); }}); });
    }

    void check(const std::vector<Case>& cases) {
        for (const Case& one : cases) {
            configure(one.settings);
            record(one.type, one.episodes, one.employee);
            EXPECT_THAT(amounts(pay()), ElementsAreArray(one.rows)) << one.reason;
            EXPECT_EQ(outcome, Outcome::done) << one.reason;
        }
    }

    std::vector<ReportLine> lines;
    Summary summary;
};

}  // namespace dezor::incapacity
