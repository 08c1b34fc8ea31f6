#include "settlement_test.h"

namespace dezor {
namespace {

class Settlements : public SettlementTest {
protected:
    /// Generates the settlements after storing earlier novelties of E1, as `spoil` leaves them.
    std::vector<Nvn> generate_over(std::vector<Nvn> earlier, const std::optional<Sql>& spoil = {}) {
        std::vector<Nvn> rows = generate([&](dezor::Run& run) {
            for (Nvn& nvn : earlier) {
                nvn.tipo_nom = "MS", nvn.clase_nom = "01", nvn.empleado = "E1";
                run.db.insert(nvn);
            }
            if (spoil) run.db.execute(*spoil);
            ogen_vin(run);
        });
        std::erase_if(rows, [](const Nvn& nvn) { return nvn.envio != "XX"; });
        return rows;
    }

    /// A novelty of February's first period that a distributed detail is shared by.
    static Nvn in_the_basis(const char* code, double hours, const char* dpto, double valor = 0) {
        return Nvn{.envio = "LX",
                   .ano = "2026",
                   .mes = "02",
                   .periodo = "1",
                   .concepto = code,
                   .horas = hours,
                   .valor = valor,
                   .org = {.dpto = dpto}};
    }
};

TEST_F(Settlements, CopyEachDetailIntoItsRow) {
    const DateTime start{Date(2026, 1, 1), Time(8, 0)};
    const DateTime end{Date(2026, 3, 20), Time(17, 0)};
    settle(lqe, {{0, 0, "", {}, "A", 100, 8, "DOC", {.dpto = "DET"}, 900, "", "", 0, start, end, 1, 2, 3, 4, 5}});

    const Nvn row = generate(ogen_vin).at(0);

    Nvn expected{.cnsnvn = row.cnsnvn,
                 .numero = 1,
                 .empleado = "E1",
                 .concepto = "A",
                 .horas = 8,
                 .valor = 100,
                 .f_p_liq = Date(2026, 3, 30),
                 .n_prestamo = "DOC",
                 .f_novedad = Date(2026, 3, 20),
                 .org = {.dpto = "DET"},
                 .nrocontrato = "C-1",
                 .base = 900,
                 .cnshsl = e1.cnshsl,
                 .fecha_inicio = start,
                 .fecha_final = end,
                 .porc_f_solidaridad = 1,
                 .porc_f_subsistencia = 2,
                 .porcentaje = 3,
                 .sal_int = 1,
                 .valor_f_solidaridad = 4,
                 .valor_f_subsistencia = 5,
                 .hrs_dia = 8};
    RunKey::of(glo).stamp(expected);
    EXPECT_EQ(row, expected);
}

TEST_F(Settlements, PassOnlyTheDetailsThatArePayable) {
    set_for("B", "Ldf:PasaEspecieCpt", "S");
    const struct {
        Lqd detail;
        std::vector<std::string> rows;
        const char* line = "";
    } cases[] = {
        {{.concepto = "A", .valor = 100, .vlr_descuento = 30}, {"A 0 100"}},
        {{.concepto = "A", .valor = 100, .ind_descuento = "1", .vlr_descuento = 100}, {"A 0 0"}},
        {{.concepto = "A", .valor = 100, .ind_descuento = "1", .vlr_descuento = 120},
         {},
         "E1 Sin detalles de liquidación"},
        {{.concepto = "A", .valor = 100, .estado = "z"},
         {},
         "REVISE SELECT * FROM LQD  WHERE  LQD.EMPLEADO = 'E1' AND"},
        {{.concepto = "NONE", .valor = 100}, {}, " EMPLEADO E1 F_RETIRO 20260320 LQD:Concepto NONE MO EXISTE \n"},
        {{.concepto = "B", .valor = 100, .estado = "2"}, {"B 0 100"}},
    };
    for (const auto& [detail, rows, line] : cases) {
        start_again();
        settle(lqe, {detail});
        EXPECT_EQ(amounts(generate(ogen_vin)), rows);
        EXPECT_THAT(traced(), HasSubstr(line));
        EXPECT_EQ(is_retired("E1"), !rows.empty());
    }
    EXPECT_EQ(novelties().at(0).operacion, "8");
}

TEST_F(Settlements, AreSelectedByStatePeriodAndPayroll) {
    hire({.empleado = "AWAY", .clase_nom = "02"});
    add(Cad{"DEF", "B"});
    const struct {
        const char* employee;
        const char* state;
        const char* period;
        const char* by_period;
        const char* deferred;
        std::vector<Text<4>> concepts;
    } cases[] = {
        {"E1", "1", "2026031", "S", "", {"A", "B"}}, {"E1", "1", "2026032", "S", "", {}},
        {"E1", "1", "2026032", "N", "", {"A", "B"}}, {"E1", "X", "2026031", "S", "", {}},
        {"E1", "X", "2026031", "S", "DEF", {"B"}},   {"E1", "1", "2026031", "S", "DEF", {"B"}},
        {"AWAY", "1", "2026031", "S", "", {}},       {"NOBODY", "1", "2026031", "S", "", {}},
    };
    for (const auto& [employee, state, period, by_period, deferred, concepts] : cases) {
        start_again();
        set("O_Gen_Vin:PerAcum", by_period);
        set("Lqe:AgrAplazadas", deferred);
        lqe.empleado = employee, lqe.estado = state, lqe.per_pro_acum = period;
        settle(lqe, {{.concepto = "B", .valor = 1}, {.concepto = "A", .valor = 1}});
        EXPECT_EQ(each(generate(ogen_vin), &Nvn::concepto), concepts) << employee << state << period << deferred;
    }
}

/// A settlement deferred by hand as "x", or stored "X" with a blank after it by another program, is the suite's
/// deferred "X": it was never selected, its details never paid and its employee never retired, without a word.
TEST_F(Settlements, DeferredInSmallLettersPassTheirDeferredDetails) {
    add(Cad{"DEF", "B"});
    set("Lqe:AgrAplazadas", "DEF");
    const Sql marks[] = {Sql("UPDATE LQE SET ESTADO = 'x'"), Sql("UPDATE LQE SET ESTADO = 'X '"),
                         Sql("UPDATE LQE SET ESTADO = 'x '")};
    for (const Sql& deferred : marks) {
        SCOPED_TRACE(deferred.shown());
        start_again();
        settle(lqe, {{.concepto = "B", .valor = 1}, {.concepto = "A", .valor = 1}});
        db.execute(deferred);
        EXPECT_EQ(each(generate(ogen_vin), &Nvn::concepto), std::vector<Text<4>>{"B"});
        EXPECT_TRUE(is_retired("E1"));
    }
}

/// Payroll pays under "B" what a grouping of deferred concepts typed by hand names "b": the settlement went with that
/// detail left out, and the employee retired with it never paid, without a word.
TEST_F(Settlements, DeferredPassTheDetailsOfAConceptTheirGroupingNamesInSmallLetters) {
    add(Cad{"LOW", "b"});
    set("Lqe:AgrAplazadas", "LOW");
    lqe.estado = "X";
    settle(lqe, {{.concepto = "B", .valor = 1}, {.concepto = "A", .valor = 1}});
    EXPECT_EQ(each(generate(ogen_vin), &Nvn::concepto), std::vector<Text<4>>{"B"});
}

/// A grouping of deferred concepts that does not exist, such as one typed in small letters, passes no detail of any
/// settlement: each was named as one without details, which sent the clerk to the details rather than the setting.
TEST_F(Settlements, DeferredOverAGroupingOfNoConceptAreNamedForIt) {
    add(Cad{"DEF", "B"}, Cad{"EMPT", ""});
    lqe.estado = "X";
    for (const char* grouping : {"def", "NOPE", "EMPT"}) {
        start_again();
        set("Lqe:AgrAplazadas", grouping);
        settle(lqe, {{.concepto = "B", .valor = 1}});
        EXPECT_THAT(generate(ogen_vin), IsEmpty()) << grouping;
        EXPECT_THAT(traced(), HasSubstr(fmt::format("Empleado E1 registro {}: Lqe:AgrAplazadas {} no existe\n", lqe.cns,
                                                    grouping)));
        EXPECT_FALSE(is_retired("E1")) << grouping;
    }
}

TEST_F(Settlements, OfSomeoneAlreadyRetiredNeedTheSameDateOrTheFlag) {
    const auto another = [&](Whole cns, int day, const char* again) {
        Lqe later = lqe;
        later.cns = cns, later.f_retiro = Date(2026, 3, day), later.indreliq = again;
        settle(later, {{.concepto = "A", .valor = static_cast<double>(cns)}});
    };
    another(4, 22, "1");
    another(3, 21, "");
    another(2, 20, "");
    another(1, 20, "");
    EXPECT_THAT(each(generate(ogen_vin), &Nvn::valor), ElementsAre(1, 2, 4));
    EXPECT_EQ(traced(), "Empleado E1 Con mas de una liquidación\n");
    EXPECT_THAT(each(db.all<Emr>(), &Emr::cns_lqe), ElementsAre(1));
    EXPECT_EQ(db.find<Emp>("E1")->f_retiro, Date(2026, 3, 20));
}

TEST_F(Settlements, AreDistributedOverTheShipmentOfTheirBasisPeriod) {
    set("O_Gen_Vin:Debug", "1");
    for (const char* code : {"A", "B"}) set_for(code, "Ldf:PasaDistribCpt", "S");
    lqe.periodo_dist = "2026021";
    settle(lqe, {{.concepto = "A", .valor = 1000, .org = {.dpto = "DET"}}, {.concepto = "B", .valor = 50}});
    const auto earlier = [](const char* shipment, const char* month, double hours, const char* dpto) {
        return Nvn{.envio = shipment,
                   .ano = "2026",
                   .mes = month,
                   .periodo = "1",
                   .concepto = "A",
                   .horas = hours,
                   .n_prestamo = dpto,
                   .org = {.dpto = dpto}};
    };

    const std::vector<Nvn> rows = generate_over({earlier("LX", "02", 10, "ONE"), earlier("LX", "01", 5, "OLD"),
                                                 earlier("TI", "02", 5, "TIME"), earlier("LX", "02", 30, "TWO")});

    ASSERT_THAT(amounts(rows), ElementsAre("A 10 250", "A 30 750", "B 0 50"));
    EXPECT_THAT(each(rows, &Nvn::operacion), ElementsAre("7", "7", ""));
    EXPECT_EQ(rows[1].org.dpto, "TWO");
    EXPECT_EQ(rows[1].n_prestamo, "TWO");
    EXPECT_THAT(traced(), HasSubstr("LQD:Valor 1000 Loc:VlrNvd 750 loc:operacion 7 PARADISTRI# 2\n"));
}

TEST_F(Settlements, AreLeftOutWhenABasisNoveltyOfADistributedConceptHoldsNoNumber) {
    set_for("A", "Ldf:PasaDistribCpt", "S");
    lqe.periodo_dist = "2026021";
    settle(lqe, {{.concepto = "A", .valor = 1000}});
    const auto earlier = [](const char* code, double hours, const char* dpto) {
        return in_the_basis(code, hours, dpto, 300);
    };
    // Paid by its hours, or as the whole detail, the shares of the others took the part of a value that is no number.
    const struct {
        Sql spoil;
        const char* line;
    } cases[] = {
        {Sql("UPDATE NVN SET VALOR = 'NaN' WHERE DPTO = 'ONE'"), "NVN:VALOR no es un numero"},
        {Sql("UPDATE NVN SET VALOR = 'Infinity' WHERE DPTO = 'ONE'"), "NVN:VALOR no es un numero"},
        {Sql("UPDATE NVN SET HORAS = 'NaN' WHERE DPTO = 'ONE'"), "NVN:HORAS no es un numero"},
    };
    for (const auto& [spoil, line] : cases) {
        start_again();
        settle(lqe, {{.concepto = "A", .valor = 1000}});
        const std::vector<Nvn> rows = generate_over({earlier("A", 10, "ONE"), earlier("A", 30, "TWO")}, spoil);
        EXPECT_THAT(rows, IsEmpty()) << line;
        EXPECT_THAT(traced(), HasSubstr(fmt::format("NO PROCESADO - Empleado E1 registro 7: {}\n", line)));
        EXPECT_FALSE(is_retired("E1"));
    }

    // One of a concept that no detail distributes is no business of the settlement.
    start_again();
    settle(lqe, {{.concepto = "A", .valor = 1000}});
    const Sql spoil("UPDATE NVN SET VALOR = 'NaN' WHERE DPTO = 'OTHER'");
    const std::vector<Nvn> rows =
        generate_over({earlier("A", 10, "ONE"), earlier("A", 30, "TWO"), earlier("B", 5, "OTHER")}, spoil);
    EXPECT_THAT(amounts(rows), ElementsAre("A 10 300", "A 30 700"));
}

TEST_F(Settlements, AreLeftOutWhenTheHoursTheirDetailIsSharedByHoldNoNumber) {
    set_for("A", "Ldf:PasaDistribCpt", "S");
    lqe.periodo_dist = "2026021";
    const auto earlier = [](const char* code, double hours, const char* dpto) {
        return in_the_basis(code, hours, dpto);
    };
    // A detail of no hours of its own is shared by the hours of the whole basis, those of other concepts included:
    // one of them that is no number gave every share nothing and the last the whole detail, or no share a number.
    const Sql spoilt[] = {Sql("UPDATE NVN SET HORAS = 'Infinity' WHERE DPTO = 'OTHER'"),
                          Sql("UPDATE NVN SET HORAS = 'NaN' WHERE DPTO = 'OTHER'")};
    for (const Sql& spoil : spoilt) {
        start_again();
        settle(lqe, {{.concepto = "A", .valor = 1000}});
        const std::vector<Nvn> rows =
            generate_over({earlier("A", 10, "ONE"), earlier("A", 30, "TWO"), earlier("B", 5, "OTHER")}, spoil);
        EXPECT_THAT(amounts(rows), IsEmpty()) << spoil.shown();
        EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro 7: NVN:HORAS no es un numero\n"));
        EXPECT_FALSE(is_retired("E1"));
    }

    // With hours of its own the detail does not hang on theirs.
    start_again();
    settle(lqe, {{.concepto = "A", .valor = 1000, .horas = 40}});
    const std::vector<Nvn> rows =
        generate_over({earlier("A", 10, "ONE"), earlier("A", 30, "TWO"), earlier("B", 5, "OTHER")},
                      Sql("UPDATE NVN SET HORAS = 'NaN' WHERE DPTO = 'OTHER'"));
    EXPECT_THAT(amounts(rows), ElementsAre("A 10 250", "A 30 750"));
}

TEST_F(Settlements, PayUndistributedADetailWhoseBasisRowsHaveNeitherHoursNorValues) {
    set_for("A", "Ldf:PasaDistribCpt", "S");
    lqe.periodo_dist = "2026021";
    settle(lqe, {{.concepto = "A", .valor = 1000}});
    const Nvn without_hours{.envio = "LX", .ano = "2026", .mes = "02", .periodo = "1", .concepto = "A"};

    EXPECT_THAT(amounts(generate_over({without_hours, without_hours})), ElementsAre("A 0 1000"));
    EXPECT_EQ(novelties().at(2).operacion, "");
    EXPECT_THAT(traced(), HasSubstr("E1 F_RETIRO 20.03.2026 No existen ni Valores Ni Horas para distribuir\n"
                                    " Para  EMPLEADO E1 F_RETIRO 20.03.2026 No existen ni Valores Ni Horas"));
}

TEST_F(Settlements, AreDistributedByAgreementOverAGrouping) {
    set_for("1000", "Ldf:CadDistrib", "DIST");
    set_for("A", "Ldf:PasaDistribCpt", "S");
    add(Cad{"DIST", "A"}, Cad{"DIST", "C"});
    lqe.f_inicio = Date(2026, 2, 1);
    settle(lqe, {{.concepto = "A", .valor = 1000}, {.concepto = "B", .valor = 50}});
    const auto earlier = [](const char* concepto, Date settled, double hours, const char* agreement) {
        return Nvn{.concepto = concepto, .horas = hours, .f_p_liq = settled, .agreement = {agreement}};
    };

    const std::vector<Nvn> rows =
        generate_over({earlier("A", Date(2026, 1, 31), 9, "X"), earlier("A", Date(2026, 2, 1), 20, "Y"),
                       earlier("C", Date(2026, 2, 9), 30, "X"), earlier("B", Date(2026, 2, 9), 9, "X"),
                       earlier("A", Date(2026, 3, 1), 10, "X"), earlier("A", Date(2026, 3, 2), 9, "X")});

    // The A row under X weighs 10 of the 60 hours that the grouping holds since February: 166.67, rounded.
    ASSERT_THAT(amounts(rows), ElementsAre("A 10 167", "A 20 833", "B 0 50"));
    EXPECT_THAT(each(rows, &Nvn::agreement), ElementsAre(Agreement{"X"}, Agreement{"Y"}, Agreement{"Y"}));
}

/// A grouping of the basis that does not exist, such as one typed in small letters, or that takes in no concept, found
/// no basis: the detail was paid whole under the employee's own codes, its agreements' shares (167 and 833) lost,
/// without a word. The settlement is named and waits; one whose details are not distributed is paid.
TEST_F(Settlements, DistributedOverAGroupingOfNoConceptAreNamedAndLeftOut) {
    set_for("A", "Ldf:PasaDistribCpt", "S");
    add(Cad{"DIST", "A"}, Cad{"EMPT", ""});
    lqe.f_inicio = Date(2026, 2, 1);
    settle(lqe, {{.concepto = "A", .valor = 1000}});
    const auto earlier = [](double hours, const char* agreement) {
        return Nvn{.concepto = "A", .horas = hours, .f_p_liq = Date(2026, 2, 9), .agreement = {agreement}};
    };
    for (const char* grouping : {"dist", "NOPE", "EMPT"}) {
        set_for("1000", "Ldf:CadDistrib", grouping);
        EXPECT_THAT(amounts(generate_over({earlier(10, "X"), earlier(40, "Y")})), IsEmpty()) << grouping;
        EXPECT_THAT(traced(), HasSubstr(fmt::format("Empleado E1 registro {}: Ldf:CadDistrib {} no existe\n", lqe.cns,
                                                    grouping)));
    }
    set_for("A", "Ldf:PasaDistribCpt", "N");
    EXPECT_THAT(amounts(generate_over({earlier(10, "X")})), ElementsAre("A 0 1000")) << "not distributed";
}

/// The basis rows paid under "C" belong to a grouping typed by hand as "c": left out of the grouping's hours, they
/// gave their weight to the others, and the A row under X took 10 of 30 hours (333) where it weighs 10 of 60 (167).
TEST_F(Settlements, AreDistributedOverAGroupingThatNamesTheirBasisConceptsInSmallLetters) {
    set_for("1000", "Ldf:CadDistrib", "LOW");
    set_for("A", "Ldf:PasaDistribCpt", "S");
    add(Cad{"LOW", "A"}, Cad{"LOW", "c"});
    lqe.f_inicio = Date(2026, 2, 1);
    settle(lqe, {{.concepto = "A", .valor = 1000}});
    const auto earlier = [](const char* concepto, double hours, const char* agreement) {
        return Nvn{.concepto = concepto, .horas = hours, .f_p_liq = Date(2026, 2, 9), .agreement = {agreement}};
    };
    EXPECT_THAT(amounts(generate_over({earlier("A", 10, "X"), earlier("A", 20, "Y"), earlier("C", 30, "X")})),
                ElementsAre("A 10 167", "A 20 833"));
}

/// Only SQLite keeps a basis row's concept that another program wrote longer than its column; read, it is its first
/// four characters, as PostgreSQL, which keeps no longer one, would have it. Left out of the grouping's hours, the row
/// gave its weight to the others, and the A row under X took 10 of 30 hours (333) where it weighs 10 of 60 (167).
TEST_F(Settlements, AreDistributedOverAGroupingWithTheBasisRowsOfAConceptWrittenLongerThanItsColumn) {
    if (on_postgresql()) GTEST_SKIP() << "PostgreSQL keeps no text longer than its column";
    set_for("1000", "Ldf:CadDistrib", "DIST");
    set_for("A", "Ldf:PasaDistribCpt", "S");
    add(Cad{"DIST", "A"}, Cad{"DIST", "CCCC"});
    lqe.f_inicio = Date(2026, 2, 1);
    settle(lqe, {{.concepto = "A", .valor = 1000}});
    const auto earlier = [](const char* concepto, double hours, const char* agreement) {
        return Nvn{.concepto = concepto, .horas = hours, .f_p_liq = Date(2026, 2, 9), .agreement = {agreement}};
    };
    EXPECT_THAT(amounts(generate_over({earlier("A", 10, "X"), earlier("A", 20, "Y"), earlier("CCCC", 30, "X")},
                                      Sql("UPDATE NVN SET CONCEPTO = 'CCCCC' WHERE CONCEPTO = 'CCCC'"))),
                ElementsAre("A 10 167", "A 20 833"));
}

/// Another program may store a novelty's day of liquidation with a time after it: on the period's first day, the last
/// that the grouping takes, the novelty is still of the basis.
TEST_F(Settlements, OverAGroupingTakeANoveltyOfThePeriodsFirstDayWhateverFollowsTheDayWhereItIsStored) {
    if (on_postgresql()) GTEST_SKIP() << "PostgreSQL keeps only the day";
    set_for("1000", "Ldf:CadDistrib", "DIST");
    set_for("A", "Ldf:PasaDistribCpt", "S");
    add(Cad{"DIST", "A"});
    lqe.f_inicio = Date(2026, 2, 1);
    settle(lqe, {{.concepto = "A", .valor = 1000}});
    std::vector<Nvn> rows = generate([&](dezor::Run& run) {
        const auto earlier = [&](Date settled, double hours, const char* agreement) {
            run.db.insert(Nvn{.tipo_nom = "MS",
                              .clase_nom = "01",
                              .empleado = "E1",
                              .concepto = "A",
                              .horas = hours,
                              .f_p_liq = settled,
                              .agreement = {agreement}});
        };
        earlier(Date(2026, 2, 1), 20, "Y");
        earlier(Date(2026, 3, 1), 10, "X");
        run.db.execute(Sql("UPDATE NVN SET F_P_LIQ = '2026-03-01 10:00:00' WHERE HORAS = 10"));
        ogen_vin(run);
    });
    std::erase_if(rows, [](const Nvn& nvn) { return nvn.envio != "XX"; });

    // Left out, the X row's share of 10 of the 30 hours went to Y, which took the whole 1000.
    EXPECT_THAT(amounts(rows), ElementsAre("A 10 333", "A 20 667"));
}

/// A basis novelty dated on no day would drop out of the grouping's hours and give its share to the others, also a text
/// that sorts beyond the days that the grouping takes ("hola", "2026-3-24", "infinity"). One never liquidated is not of
/// the basis.
TEST_F(Settlements, OverAGroupingAreLeftOutWhenABasisNoveltyIsDatedOnNoDay) {
    set_for("1000", "Ldf:CadDistrib", "DIST");
    set_for("A", "Ldf:PasaDistribCpt", "S");
    add(Cad{"DIST", "A"});
    lqe.f_inicio = Date(2026, 2, 1);
    settle(lqe, {{.concepto = "A", .valor = 1000}});
    for (const BadDate& bad : bad_dates()) {
        if (bad.left_empty()) continue;
        const std::vector<Nvn> rows = generate([&](dezor::Run& run) {
            for (const double hours : {10, 30}) {
                run.db.insert(Nvn{.tipo_nom = "MS",
                                  .clase_nom = "01",
                                  .empleado = "E1",
                                  .concepto = "A",
                                  .horas = hours,
                                  .f_p_liq = Date(2026, 2, 9),
                                  .agreement = {"X"}});
            }
            spoil(Nvn::table(), "F_P_LIQ", bad, Sql(" WHERE HORAS = 30"));
            ogen_vin(run);
        });
        EXPECT_THAT(each(rows, &Nvn::envio), Not(Contains("XX"))) << *bad.stored;
        EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro 7: NVN:F_P_LIQ no es una fecha"))
            << *bad.stored;
        EXPECT_FALSE(is_retired("E1"));
    }
}

/// Without its first day a settlement distributed over a grouping would be shared over every novelty of the grouping
/// ever liquidated, years back, and booked under their agreements and codes. One that distributes nothing needs none.
TEST_F(Settlements, OverAGroupingAreLeftOutWhenTheyDistributeWithoutAFirstDay) {
    set_for("1000", "Ldf:CadDistrib", "DIST");
    add(Cad{"DIST", "A"});
    const std::vector<Nvn> earlier = {{.concepto = "A", .horas = 30, .f_p_liq = Date(2019, 1, 31)},
                                      {.concepto = "A", .horas = 10, .f_p_liq = Date(2026, 2, 1)}};
    settle(lqe, {{.concepto = "A", .valor = 1000}});
    EXPECT_THAT(amounts(generate_over(earlier)), ElementsAre("A 0 1000"));

    set_for("A", "Ldf:PasaDistribCpt", "S");
    empty<Nvn>();
    start_again();
    settle(lqe, {{.concepto = "A", .valor = 1000}});
    EXPECT_THAT(generate_over(earlier), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro 7: LQE:F_INICIO sin fecha\n"));
    EXPECT_FALSE(is_retired("E1"));

    lqe.f_inicio = Date(2026, 2, 1);
    empty<Nvn>();
    start_again();
    settle(lqe, {{.concepto = "A", .valor = 1000}});
    EXPECT_THAT(amounts(generate_over(earlier)), ElementsAre("A 10 1000"));
}

TEST_F(Settlements, UnderAgreementsRetireNobody) {
    glo.ind_convenio = 1;
    lqe.agreement = {"K", "text", 9};
    settle(lqe, {{.concepto = "A", .valor = 1, .org = {.dpto = "DET"}}});
    EXPECT_EQ(generate(ogen_vin).at(0).agreement, (Agreement{"DET", "text", 9}));

    add(Empv{.empleado = "E1", .convenio = "K", .dpto = "MAQ"});
    const Nvn row = generate(ogen_vin).at(0);
    EXPECT_EQ(row.agreement.convenio, "K");
    EXPECT_EQ(row.org.dpto, "DET");
    EXPECT_FALSE(is_retired("E1"));
}

TEST_F(Settlements, AreWrittenWholeWithTheirRetirementOrNotAtAll) {
    hire({.empleado = "E2"});
    settle(lqe, {{.concepto = "A", .valor = 1}, {.concepto = "B", .valor = 1e300}});
    lqe.cns = 8, lqe.empleado = "E2";
    settle(lqe);
    EXPECT_THAT(each(generate(ogen_vin), &Nvn::empleado), ElementsAre("E2"));
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro 7"));
    EXPECT_FALSE(is_retired("E1"));

    start_again();
    settle(lqe);
    refuse_writes_to(Meft::table());
    EXPECT_THAT(generate(ogen_vin), IsEmpty());
    EXPECT_EQ(outcome, Outcome::failed);
    EXPECT_FALSE(is_retired("E2"));
    EXPECT_EQ(db.count<Emr>(), 0);
}

TEST_F(Settlements, AreLeftOutWhenADetailOfTheirNumberIsDatedOtherwise) {
    settle(lqe, {{.concepto = "A", .valor = 100}, {.concepto = "B", .valor = 997.5}});
    // The detail of an earlier settlement of the employee keeps its own date.
    add(Lqd{.cns_lqe = 6, .empleado = "E1", .f_retiro = Date(2025, 1, 31), .concepto = "B", .valor = 5});
    db.execute(Sql("UPDATE LQD SET F_RETIRO = '2026-03-24' WHERE CONCEPTO = 'B' AND CNS_LQE = 7"));
    EXPECT_THAT(generate(ogen_vin), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro 7: LQD:F_RETIRO distinta de LQE:F_RETIRO\n"));
    EXPECT_FALSE(is_retired("E1"));

    db.execute(Sql("UPDATE LQD SET F_RETIRO = '2026-03-20' WHERE CNS_LQE = 7"));
    EXPECT_THAT(amounts(generate(ogen_vin)), ElementsAre("A 0 100", "B 0 997.5"));
    EXPECT_TRUE(is_retired("E1"));
}

/// The settlement's number is its own: a detail under it typed with another employee's code is, in all likelihood, its
/// own mistyped, and went unpaid by either while the rest of the settlement retired the employee.
TEST_F(Settlements, AreLeftOutWhenADetailOfTheirNumberNamesAnotherEmployee) {
    hire({.empleado = "E2"});
    settle(lqe, {{.concepto = "A", .valor = 100}, {.concepto = "B", .valor = 50}});
    Lqe other = lqe;
    other.cns = 8, other.empleado = "E2";
    settle(other, {{.concepto = "A", .valor = 7}});
    db.execute(Sql("UPDATE LQD SET EMPLEADO = 'E2' WHERE CONCEPTO = 'B'"));
    EXPECT_THAT(amounts(generate(ogen_vin)), ElementsAre("A 0 7"));
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro 7: LQD:EMPLEADO distinto de LQE:EMPLEADO\n"));
    EXPECT_FALSE(is_retired("E1"));
    EXPECT_TRUE(is_retired("E2"));

    db.execute(Sql("UPDATE LQD SET EMPLEADO = 'E1' WHERE CONCEPTO = 'B'"));
    start_again();
    settle(lqe, {{.concepto = "A", .valor = 100}, {.concepto = "B", .valor = 50}});
    EXPECT_THAT(amounts(generate(ogen_vin)), ElementsAre("A 0 100", "B 0 50"));
}

TEST_F(Settlements, SayInTheTraceLogWhatIsMissing) {
    generate(ogen_vin);
    EXPECT_EQ(traced(), "No hay liquidaciones definitivas\n");

    add(Lqe{.cns = 1});
    generate(ogen_vin);
    EXPECT_EQ(traced(), "No hay detalle de liquidaciones definitivas\n");

    settle(lqe);
    empty<Pss>();
    EXPECT_THAT(generate(ogen_vin), IsEmpty());
    EXPECT_EQ(traced(), "Diligencie parametros de Seguridad Social\n");
}

}  // namespace
}  // namespace dezor
