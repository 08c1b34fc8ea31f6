#include "windows/treasury/generation.h"

#include <thread>

#include "platform/dictionary/novelties.h"
#include "platform/dictionary/severance.h"
#include "platform/dictionary/subsidies.h"
#include "treasury_test.h"
#include "windows/treasury/commitment_keys.h"
#include "windows/treasury/removal.h"

namespace dezor::treasury {
namespace {

const Selection march{.fdesde = Date(2026, 3, 1), .fhasta = Date(2026, 3, 31)};
const Selection the_period{.by_payroll = true};

/// An amount that another program stored in the second of two rows owed to third party "A".
struct SpoiltAmount {
    const char* reason;
    Sql spoil;
    bool sent;
    const char* named;  ///< the column that leaves it out
    bool only_on_sqlite = false;
};

class Commitments : public TreasuryTest {
protected:
    Batch batch(const Selection& selection = march) { return batch_of(suite, selection).value(); }
    Outcome send(const Selection& selection = march) { return treasury::generate(suite, batch(selection)); }

    /// Sends `selection` as another user, on a connection of its own, and runs `meanwhile` as a second user once the
    /// first has read what it sends and not yet written it.
    Outcome send_overtaken(const Selection& selection, const std::function<void()>& meanwhile) {
        struct Overtaken : RecordedPrompts {
            std::function<void()> meanwhile;
            std::jthread second;
            void progress() override {
                if (!second.joinable()) second = std::jthread(meanwhile);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        } first_user;
        first_user.meanwhile = meanwhile;

        Shared own_globals = globals;
        Database own_db(connect(database.address()));
        TraceLog own_trace("other.txt");
        Suite first(own_globals, own_db, own_trace, first_user);
        const Outcome outcome = treasury::generate(first, batch(selection));
        first_user.second.join();
        return outcome;
    }

    /// A novelty that the period's run of `envio` wrote.
    Nvn novelty_of_run(std::string_view envio, std::string_view employee, std::string_view concepto,
                       double valor) const {
        return {.tipo_nom = cpr.tipo_nom,
                .clase_nom = cpr.clase_nom,
                .envio = envio,
                .ano = cpr.ano,
                .mes = cpr.mes,
                .periodo = cpr.periodo,
                .empleado = employee,
                .concepto = concepto,
                .valor = valor};
    }

    /// The batches of this module send severance advances, of the regime that the run's parameters name.
    void send_severance_advances() {
        glo.modulo = "TNPS";
        vsy.rel_cesnvo = "LEY50";
        store_run_rows();
        Pce pce;
        pce.cpto_ces_par = "D";
        add(pce);
    }

    /// Sends the rows of `Row` that `add_both` adds, spoilt by each case in turn: the first alone books `alone`, both
    /// book `both`. The trace names the second as `second`.
    template <class Row>
    void send_spoilt(std::span<const SpoiltAmount> cases, const std::function<void()>& add_both,
                     const Selection& selection, std::string_view alone, std::string_view both,
                     std::string_view second = "1 registro 2") {
        for (const auto& [reason, spoil, sent, named, only_on_sqlite] : cases) {
            if (only_on_sqlite && on_postgresql()) continue;
            empty<Row>();
            empty<Fct>();
            empty<Fcti>();
            add_both();
            db.execute(spoil);

            send(selection);
            const std::string_view amount = sent ? both : alone;
            EXPECT_THAT(booked(), ElementsAre(fmt::format("A 1365 DB {}", amount), fmt::format("A 2335 CR {}", amount)))
                << reason;
            EXPECT_EQ(links<Row>(), sent ? "AA" : "A-") << reason;
            expect_left_out_for_no_number(second, named, reason);
        }
    }

    static Axe subsidy(std::string_view number, std::string_view form, Date from, Date to) {
        return {.n_auxilio = number,
                .empleado = "1",
                .auxilio = "EDU",
                .f_ini = from,
                .f_fin = to,
                .monto = 300,
                .acumulado = 100,
                .idtercero = "A",
                .estadoaxe = "Aprobado",
                .formapago = form};
    }

    void add_advance(std::string_view employee, int day, double interest) {
        Ces ces{.empleado = employee, .fecha = Date(2026, 3, day)};
        ces.tipo = "P";
        ces.estado = "2";
        ces.idtercero = "B";
        ces.vlr_ces_pago = 1000;
        ces.vlr_int_pago = interest;
        add(ces);
    }
};

TEST_F(Commitments, SumLoansByThirdPartyAndLinkEveryOne) {
    add(loan("1", "B", 70, 31), loan("2", "A", 100, 1), loan("3", "A", 25.5), loan("4", "A", 999, 32));
    EXPECT_EQ(send(), Outcome::done);
    EXPECT_THAT(booked(), ElementsAre("A 1365 DB 125.5", "A 2335 CR 125.5", "B 1365 DB 70", "B 2335 CR 70"));
    EXPECT_EQ(links<Msp>(), "BAA-");
    EXPECT_EQ(traced(), "");
}

TEST_F(Commitments, FindNothingDueOnceEveryLoanIsSent) {
    add(loan("1", "B", 70, 31), loan("2", "A", 100, 1));
    ASSERT_EQ(send(), Outcome::done);

    EXPECT_EQ(send({.fdesde = Date(2026, 2, 1), .fhasta = Date(2026, 3, 31)}), Outcome::refused);
    EXPECT_EQ(db.count<Fct>(), 2);
    EXPECT_THAT(traced(), HasSubstr("No Se pudo Crear en Tabla de Compromisos Tnp\nSELECT * FROM MSP,EMP"));
    EXPECT_THAT(traced(), HasSubstr("Generacion NO Realizada de Tnp"));
    EXPECT_EQ(prompts.documents.size(), 1U) << "the trace log is shown";
}

TEST_F(Commitments, TakeTheirTermsAndDimensionsFromTheFirstRow) {
    glo.idsede = "MED";
    db.execute(Sql("UPDATE EMP SET GRUPO = 'G', SUBGRUPO = 'S'"));
    add(Trf{"01", "CXP", 10, 15}, Ipfr{"01", "1365", 1, "Ccosto"}, Ipfr{"01", "1365", 2, "SubGrupo"},
        Ipfr{"01", "2335", 1, "Tercero"}, Ipfr{"02", "2335", 1, "Depto"});
    set_for("D", "Fct:Transaccion", "CXP");
    set_for("D", "Fct:Plazo", "30");
    Msp earlier = loan("9", "A", 40, 2);
    earlier.empleado = "2";
    add(loan("1", "A", 60), earlier);
    send({.fdesde = Date(2026, 3, 2), .fhasta = Date(2026, 3, 31)});

    const Fct fct = db.first<Fct>().value();
    EXPECT_EQ(fmt::format("{} {} {} {} {} {} {}-{}-{} {}/{} {} {}", fct.clase, fct.n_factura, fct.vr_factura,
                          fct.vr_total, fct.f_vence, fct.cnsmodulo, fct.ano_factura, fct.mes_factura, fct.dia_factura,
                          fct.ano_periodo, fct.mes_periodo, fct.ciudad, fct.idafiliado),
              "P FCTP00000001 100 100 01.04.2026 9 2026-03-02 2026/03 05001 01AL:46082Tnp");

    std::vector<std::string> lines;
    for (const Fcti& line : db.all<Fcti>()) {
        EXPECT_EQ(line.mcpcns, fct.cnsfct);
        lines.push_back(fmt::format("{} {} {} [{}|{}|{}|{}|{}] {}{} {}", line.n_cuota, line.dias, line.f_p_c,
                                    line.centrocosto, line.dpto, line.grupo, line.subgrupo, line.idtercero,
                                    line.tipo_imp, line.ind_clase2, line.idsede));
    }
    EXPECT_THAT(lines, ElementsAre("1 15 01.04.2026 [CAJA||G|S|] A MED", "2 30 01.04.2026 [||||A] P1 MED"));
}

TEST_F(Commitments, LeaveOutTheLoansThatAreNotOwed) {
    hire({.empleado = "R", .estado = "R"});
    hire({.empleado = "Q", .tipo_nom = "QN"});
    add(Fpf{.formapago = "NOMINA", .form_pag = "n"}, Cmp{.clase_pre = "SIN"}, Cmp{.clase_pre = "X", .cpto_pag = "X"},
        Cmp{.clase_pre = "MAL", .cpto_pag = "M"}, Cmp{.clase_pre = "MED", .cpto_pag = "H"});
    add_booked_concept("M", "9999");
    add_booked_concept("H", "1365");
    set_for("H", "Fct:ImputaCXP", "");

    const struct {
        const char* reason;
        void (*change)(Msp&);
        std::size_t lines;
        const char* traced = "";
    } cases[] = {
        {"a period takes any date", [](Msp& msp) { msp.f_aprobado = Date(2020, 1, 1); }, 2},
        {"an unknown payment form is treasury's", [](Msp& msp) { msp.formapago = "OTRA"; }, 2},
        {"paid through the payroll", [](Msp& msp) { msp.formapago = "NOMINA"; }, 0},
        {"a retired employee", [](Msp& msp) { msp.empleado = "R"; }, 0},
        {"another payroll", [](Msp& msp) { msp.empleado = "Q"; }, 0},
        {"not approved", [](Msp& msp) { msp.f_aprobado = {}; }, 0},
        {"not in force", [](Msp& msp) { msp.estado = "2"; }, 0},
        {"already disbursed", [](Msp& msp) { msp.ind_pag = "2"; }, 0},
        {"repaid", [](Msp& msp) { msp.acum_pag = msp.monto_t; }, 0},
        {"a class without concept", [](Msp& msp) { msp.clase_pre = "SIN"; }, 0},
        {"an unknown class", [](Msp& msp) { msp.clase_pre = "ZZ"; }, 0,
         "NO PROCESADO - Empleado 1 registro 1: MSP:CLASE_PRE no existe"},
        {"an unknown concept", [](Msp& msp) { msp.clase_pre = "X"; }, 0,
         "NO PROCESADO - Empleado 1 registro 1: CMP:CPTO_PAG no existe"},
        {"an unknown supplier", [](Msp& msp) { msp.proveedor = "Z"; }, 0, "Z Tercero No Encontrado"},
        {"an unknown imputation", [](Msp& msp) { msp.clase_pre = "MAL"; }, 0,
         "9999 Imputacion No Encontrada Para el Concepto M Compania 01"},
        {"no account payable", [](Msp& msp) { msp.clase_pre = "MED"; }, 1,
         " No existe Imputacion De la Cuenta por Pagar en el Concepto H Compania 01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        empty<Msp, Fct, Fcti>();
        Msp msp = loan("1", "A", 100);
        c.change(msp);
        add(msp);
        send(the_period);
        EXPECT_EQ(booked().size(), c.lines);
        EXPECT_EQ(links<Msp>(), c.lines > 0 ? "A" : "-");
        EXPECT_THAT(traced(), HasSubstr(c.traced));
    }
}

/// Where the suite's own treasury is not the one that pays loans out (`Kvlg:NativaMCH` 0), every loan run lists the
/// loans paid out by file in the file that is read to pay them out: sent to treasury as well, they were lent twice.
/// One repaid at the cash desk, which the loan runs pass over where they are told to, or one of a borrower whose code
/// the file cannot carry, is in no file, and is sent.
TEST_F(Commitments, LeaveTheLoansPaidOutByFileToTheLoanRunsFileUnlessTreasuryPaysThemOut) {
    add(Fpf{.formapago = "CHEQUE", .form_pag = "R"}, Fpf{.formapago = "ORDEN", .form_pag = "o"},
        Fpf{.formapago = "GIRO", .form_pag = "T"});
    set("MSP:MnjFormaDscto", "s");
    Msp by_cheque = loan("1", "A", 100);
    by_cheque.formapago = "CHEQUE";
    Msp by_order = loan("2", "A", 200);
    by_order.formapago = "ORDEN";
    Msp by_transfer = loan("3", "A", 300);
    by_transfer.formapago = "GIRO";
    Msp at_cash_desk = loan("4", "A", 400);
    at_cash_desk.formapago = "CHEQUE";
    at_cash_desk.tipodescuento = "Caja";
    hire({.empleado = "1001000000001"});
    Msp of_long_code = loan("5", "A", 500);
    of_long_code.empleado = "1001000000001";
    of_long_code.formapago = "CHEQUE";
    add(by_cheque, by_order, by_transfer, at_cash_desk, of_long_code);
    EXPECT_EQ(send(), Outcome::done);
    EXPECT_THAT(booked(), ElementsAre("A 1365 DB 1200", "A 2335 CR 1200"));
    EXPECT_EQ(links<Msp>(), "--AAA");
    EXPECT_THAT(traced(),
                testing::EndsWith("\nEmpleado 1 registro 1: FPF:FORM_PAG R se desembolsa por archivo PREEXT "
                                  "(Kvlg:NativaMCH 0)\nEmpleado 1 registro 2: FPF:FORM_PAG o se desembolsa por archivo "
                                  "PREEXT (Kvlg:NativaMCH 0)\n"));

    empty<Fct, Fcti>();
    db.execute(Sql("UPDATE MSP SET CNSFCT = ' '"));
    set("Kvlg:NativaMCH", "1");
    EXPECT_EQ(send(), Outcome::done);
    EXPECT_THAT(booked(), ElementsAre("A 1365 DB 1500", "A 2335 CR 1500"));
    EXPECT_EQ(traced(), "");
}

/// A loan run paid the loan out through payroll, and its payment form was turned to treasury's afterwards: sent as
/// well, it was lent twice. Another loan's payout, another concept of the loan, or a payout of a period that ended
/// before the loan was approved, of an earlier loan under its number, is no payout of it; nor is one of a period that
/// payroll has closed, having taken that payout, of a loan marked to pay out anew since.
TEST_F(Commitments, SendNoLoanThatALoanRunHasPaidOutThroughPayrollAndNameIt) {
    Cpr closed = cpr;
    closed.periodo = "2";
    closed.estado = "C";
    add(closed, loan("1", "A", 100), loan("2", "A", 200), loan("3", "A", 300), loan("4", "A", 400),
        loan("5", "A", 500));
    const auto paid_out = [&](std::string_view number, std::string_view concepto, Date f_p_liq = Date(2026, 3, 31)) {
        Nvn nvn = novelty_of_run("PR", "1", concepto, 100);
        nvn.f_p_liq = f_p_liq;
        nvn.n_prestamo = number;
        return nvn;
    };
    Nvn of_closed_period = paid_out("5", "D");
    of_closed_period.periodo = closed.periodo;
    add(paid_out("1", "D"), paid_out("2", "K"), paid_out("9", "D"), paid_out("4", "D", Date(2026, 2, 28)),
        of_closed_period);
    ASSERT_EQ(send(), Outcome::done);
    EXPECT_THAT(booked(), ElementsAre("A 1365 DB 1400", "A 2335 CR 1400"));
    EXPECT_EQ(links<Msp>(), "-AAAA");
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado 1 registro 1: CMP:CPTO_PAG ya pagado en nomina, Envio PR "
                                    "MS/01 2026/03/1"));
}

/// Read as none, the amount of a loan that was never entered was sent as a commitment of nothing and linked to it, and
/// the loan was paid out by no one while it was charged as lent. One of none is a loan that lends nothing.
TEST_F(Commitments, SendNoLoanWhoseAmountLentWasNeverEnteredAndNameIt) {
    for (const Sql& none : never_entered()) {
        SCOPED_TRACE(none.text());
        empty<Msp, Fct, Fcti>();
        trace.clear();
        add(loan("1", "A", 100), loan("2", "A", 200), loan("3", "A", 0));
        db.execute(Sql("UPDATE MSP SET VALOR = ") + none + Sql(" WHERE N_PRESTAMO = '2'"));
        ASSERT_EQ(send(), Outcome::done);
        EXPECT_THAT(booked(), ElementsAre("A 1365 DB 100", "A 2335 CR 100"));
        EXPECT_EQ(links<Msp>(), "A-A");
        EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado 1 registro 2: MSP:VALOR en blanco"));
    }
}

TEST_F(Commitments, TakeWholeTheSubsidiesThatPayrollDoesNotPay) {
    glo.modulo = "tnax";
    const Date january(2026, 1, 1);
    const Date june(2026, 6, 30);
    Axe untyped = subsidy("7", "T", january, june);
    untyped.auxilio = "X";
    add(Axt{.auxilio = "EDU", .concepto = "D"}, subsidy("1", "T", january, cpr.f_ini),
        subsidy("2", "T", cpr.f_fin, june), subsidy("3", "T", january, cpr.f_ini - 1), subsidy("4", "N", january, june),
        subsidy("5", "n", january, june), subsidy("6", "", january, june), untyped);

    send(the_period);
    EXPECT_THAT(booked(), ElementsAre("A 1365 DB 600", "A 2335 CR 600"));
    EXPECT_EQ(links<Axe>(), "AA-----");
    EXPECT_EQ(db.first<Fct>()->idafiliado, "012026031MS01tnax");
    EXPECT_THAT(traced(), HasSubstr("Forma de Pago  T Inicia Aprobado EMPLEADO 1 LOC:FDESDE  LOC:FHASTA  "
                                    "axe:F_INI 01.01.2026 axe:f_fin 01.03.2026"));
    EXPECT_THAT(traced(), HasSubstr("Empleado 1 TIPO AUXILIO indefinida"));

    send({.fdesde = january, .fhasta = january});
    EXPECT_EQ(links<Axe>(), "AAA----");
}

TEST_F(Commitments, BookSeveranceByRegimeAndOnlyOnce) {
    glo.modulo = "TNPS";
    vsy.rel_cesnvo = "LEY50";
    store_run_rows();
    hire({.empleado = "N#1", .apellido = "Botero", .org = {.rel_laboral = "LEY50"}});
    add(Ipf{"01", "2510", "Cesantias", "A", "DB"});
    add_booked_concept("NVO", "2510");
    add_advance("1", 5, -20);
    add_advance("2", 5, 120);
    add_advance("N#1", 6, 7);

    EXPECT_EQ(send(), Outcome::refused);
    EXPECT_THAT(traced(), HasSubstr("No se pudo abrir los Parametros de las Cesantias PCE"));
    EXPECT_THAT(prompts.documents, IsEmpty());

    Pce pce;
    pce.cpto_ces_par = "D";
    pce.cptocesparnvo = "NVO";
    add(pce);
    send();
    send(the_period);
    EXPECT_THAT(booked(), ElementsAre("B 1365 DB 2120", "B 2335 CR 3127", "B 2510 DB 1007"));
    EXPECT_EQ(db.first<Fct>()->vr_total, 3127);
    EXPECT_EQ(db.first<Fct>()->cnsmodulo, "2#46085");  // Arango comes before Zapata
    EXPECT_EQ(links<Ces>(), "BBB");

    remove_unpaid(suite, batch());
    EXPECT_EQ(links<Ces>(), "---");
}

/// A commitment takes its first row's key and dimensions, and its rows come by surname: a surname that other programs
/// stored with blanks after it goes by code with the same surname stored without, as the server reads it, where SQLite
/// put it after it; and one of no surname (NULL) comes first, as on SQLite, where the server put it last. The two
/// engines charged the same commitment to different employees' departments.
TEST_F(Commitments, TakeTheFirstRowBySurnameWhateverBlanksFollowItOrWhereThereIsNone) {
    Axe second = subsidy("2", "T", Date(2026, 1, 1), Date(2026, 6, 30));
    second.empleado = "2";
    add(Axt{.auxilio = "EDU", .concepto = "D"}, subsidy("1", "T", Date(2026, 1, 1), Date(2026, 6, 30)), second);
    Pce pce;
    pce.cpto_ces_par = "D";
    add(pce);
    add_advance("2", 5, 0);
    add_advance("1", 5, 0);
    vsy.rel_cesnvo = "LEY50";
    for (const char* surnames : {"CASE EMPLEADO WHEN '1' THEN 'Lara  ' ELSE 'Lara' END",
                                 "CASE EMPLEADO WHEN '1' THEN NULL ELSE 'Arango' END"}) {
        SCOPED_TRACE(surnames);
        db.engine().run_script(fmt::format("UPDATE EMP SET APELLIDO = {}", surnames));
        for (const auto& [module, first] : {std::pair{"TNAX", "1"}, {"TNPS", "1#46085"}}) {
            empty<Fct, Fcti>();
            db.execute(Sql("UPDATE AXE SET CNSFCT = NULL"));
            db.execute(Sql("UPDATE CES SET CNSFCT = NULL"));
            glo.modulo = module;
            store_run_rows();
            send(the_period);
            EXPECT_EQ(db.first<Fct>().value().cnsmodulo, first) << module;
        }
    }
}

/// A subsidy that payroll does not pay is approved for treasury as payroll would read its state, or paid by no one.
TEST_F(Commitments, SendASubsidyInEveryStateThatPayrollReadsAsApproved) {
    glo.modulo = "TNAX";
    add(Axt{.auxilio = "EDU", .concepto = "D"});
    const char* states[] = {"Aprobado", "aprobada", "APROBADO", "", "", "En estudio", "Anulado"};
    for (int number = 1; const char* state : states) {
        Axe axe = subsidy(std::to_string(number++), "T", cpr.f_ini, cpr.f_fin);
        axe.estadoaxe = state;
        add(axe);
    }
    db.execute(Sql("UPDATE AXE SET ESTADOAXE = NULL WHERE N_AUXILIO = '5'"));

    send(the_period);
    EXPECT_EQ(links<Axe>(), "AAAAA--");
    EXPECT_THAT(booked(), ElementsAre("A 1365 DB 1500", "A 2335 CR 1500"));
}

TEST_F(Commitments, SayNothingOfTheRowsOfEmployeesThatTheBatchLeavesOut) {
    glo.modulo = "TNAX";
    hire({.empleado = "R", .estado = "R"});
    hire({.empleado = "Q", .tipo_nom = "QN"});
    add(Axt{.auxilio = "EDU", .concepto = "D"});
    for (const char* employee : {"1", "R", "Q", "unknown"}) {
        Axe undated = subsidy(employee, "T", {}, cpr.f_fin);
        undated.empleado = employee;
        add(undated);
    }
    send(the_period);
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado 1 registro 1"));
    EXPECT_THAT(traced(), Not(HasSubstr("Empleado R")));
    EXPECT_THAT(traced(), Not(HasSubstr("Empleado Q")));
    EXPECT_THAT(traced(), Not(HasSubstr("unknown")));
}

/// A row due under a code that names no employee can be sent by no batch and paid by no run: it is named.
TEST_F(Commitments, NameTheRowsDueUnderACodeThatNamesNoOne) {
    hire({.empleado = "R", .estado = "R"});
    add(Axt{.auxilio = "EDU", .concepto = "D"});
    const struct {
        const char* modulo;
        std::function<void(std::string_view)> add_due;
    } cases[] = {
        {"Tnp",
         [&](std::string_view employee) {
             Msp msp = loan(employee, "A", 100);
             msp.empleado = employee;
             add(msp);
         }},
        {"TNAX",
         [&](std::string_view employee) {
             Axe axe = subsidy(employee, "T", cpr.f_ini, cpr.f_fin);
             axe.empleado = employee;
             add(axe);
         }},
        {"TNPS", [&](std::string_view employee) { add_advance(employee, 5, 0); }},
    };
    send_severance_advances();
    for (const auto& [modulo, add_due] : cases) {
        SCOPED_TRACE(modulo);
        glo.modulo = modulo;
        empty<Msp, Axe, Ces, Fct, Fcti>();
        for (const char* employee : {"1", "R", "9999"}) add_due(employee);
        send(the_period);
        EXPECT_EQ(booked().size(), 2U);
        EXPECT_THAT(traced(), HasSubstr("Empleado No Encontrado 9999"));
        EXPECT_THAT(traced(), Not(HasSubstr("Empleado No Encontrado R")));
    }
}

/// A subsidy type or a severance regime whose concept has no row books nothing, in treasury or in payroll.
TEST_F(Commitments, NameTheRowsWhoseConceptHasNoRow) {
    hire({.empleado = "N", .org = {.rel_laboral = "LEY50"}});
    add(Axt{.auxilio = "EDU", .concepto = "D"}, Axt{.auxilio = "MAL", .concepto = "Q"});
    send_severance_advances();  // of no concept for the new regime

    glo.modulo = "TNAX";
    Axe untyped = subsidy("2", "T", cpr.f_ini, cpr.f_fin);
    untyped.auxilio = "MAL";
    add(subsidy("1", "T", cpr.f_ini, cpr.f_fin), untyped);
    send(the_period);
    EXPECT_EQ(links<Axe>(), "A-");
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado 1 registro 2: AXT:CONCEPTO no existe"));

    glo.modulo = "TNPS";
    add_advance("1", 5, 0);
    add_advance("N", 5, 0);
    send(the_period);
    EXPECT_EQ(links<Ces>(), "B-");
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado N registro CES: PCE:CPTOCESPARNVO no existe"));
}

/// A subsidy paid to a third party whose amount granted was never entered has nothing to send, and the subsidy run,
/// which pays those through payroll, does not look at it: it was paid by no one, in any batch, without a line. One
/// granted 0 is granted nothing, and one through payroll is the run's to name.
TEST_F(Commitments, NameASubsidyToAThirdPartyWhoseAmountGrantedWasNeverEntered) {
    glo.modulo = "TNAX";
    hire({.empleado = "Q", .tipo_nom = "QN"});
    add(Axt{.auxilio = "EDU", .concepto = "D"});
    Axe elsewhere = subsidy("5", "T", cpr.f_ini, cpr.f_fin);
    elsewhere.empleado = "Q";
    for (const Sql& none : never_entered()) {
        SCOPED_TRACE(none.text());
        empty<Axe, Fct, Fcti>();
        trace.clear();
        add(subsidy("1", "T", cpr.f_ini, cpr.f_fin), subsidy("2", "T", cpr.f_ini, cpr.f_fin),
            subsidy("3", "N", cpr.f_ini, cpr.f_fin), subsidy("4", "T", cpr.f_ini, cpr.f_fin), elsewhere,
            subsidy("6", "T", cpr.f_fin + 1, cpr.f_fin + 30));
        db.execute(Sql("UPDATE AXE SET MONTO = ") + none + Sql(" WHERE N_AUXILIO IN ('2', '3', '5', '6')"));
        db.execute(Sql("UPDATE AXE SET MONTO = 0 WHERE N_AUXILIO = '4'"));

        send(the_period);
        EXPECT_THAT(booked(), ElementsAre("A 1365 DB 300", "A 2335 CR 300"));
        EXPECT_EQ(links<Axe>(), "A-----");
        EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado 1 registro 2: AXE:MONTO en blanco\n"));
        EXPECT_THAT(traced(), Not(HasSubstr("registro 3")));
        EXPECT_THAT(traced(), Not(HasSubstr("registro 4")));
        EXPECT_THAT(traced(), Not(HasSubstr("registro 5")));
        EXPECT_THAT(traced(), Not(HasSubstr("registro 6")));
    }
}

/// Granted below nothing, a sign mistyped, a subsidy to a third party has no balance, and the subsidy run passes over
/// what payroll does not pay: it was paid by no one without a word.
TEST_F(Commitments, NameASubsidyToAThirdPartyGrantedBelowNothing) {
    glo.modulo = "TNAX";
    add(Axt{.auxilio = "EDU", .concepto = "D"}, subsidy("1", "T", cpr.f_ini, cpr.f_fin),
        subsidy("2", "T", cpr.f_ini, cpr.f_fin), subsidy("3", "T", cpr.f_fin + 1, cpr.f_fin + 30));
    db.execute(Sql("UPDATE AXE SET MONTO = -300 WHERE N_AUXILIO IN ('2', '3')"));

    send(the_period);
    EXPECT_THAT(booked(), ElementsAre("A 1365 DB 300", "A 2335 CR 300"));
    EXPECT_EQ(links<Axe>(), "A--");
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado 1 registro 2: AXE:MONTO es negativo\n"));
    EXPECT_THAT(traced(), Not(HasSubstr("registro 3")));
}

TEST_F(Commitments, LeaveOutASubsidyWithABlankPaymentFormSinceThePayrollPaysIt) {
    glo.modulo = "TNAX";
    add(Axt{.auxilio = "EDU", .concepto = "D"}, subsidy("1", "", cpr.f_ini, cpr.f_fin),
        subsidy("2", "T", cpr.f_ini, cpr.f_fin));
    send(the_period);
    EXPECT_EQ(links<Axe>(), "-A");
    EXPECT_THAT(booked(), ElementsAre("A 1365 DB 300", "A 2335 CR 300"));
}

/// Compared on the server, an amount granted or paid that another program stored as no plain number ranked beyond any
/// amount: a subsidy so paid went unsent without a line, and one so granted was sent for nothing or for no number. It
/// is named as any number column that holds no number is; a blank amount paid is none.
TEST_F(Commitments, ASubsidyWhoseAmountIsNoNumberIsNamedAndABlankOneIsNone) {
    glo.modulo = "TNAX";
    const SpoiltAmount cases[] = {
        {"nothing paid yet, blank", Sql("UPDATE AXE SET ACUMULADO = '' WHERE N_AUXILIO = '2'"), true, "", true},
        {"paid a word", Sql("UPDATE AXE SET ACUMULADO = 'abc' WHERE N_AUXILIO = '2'"), false, "AXE:ACUMULADO", true},
        {"granted a word", Sql("UPDATE AXE SET MONTO = 'abc' WHERE N_AUXILIO = '2'"), false, "AXE:MONTO", true},
        {"paid NaN", Sql("UPDATE AXE SET ACUMULADO = 'NaN' WHERE N_AUXILIO = '2'"), false, "AXE:ACUMULADO"},
        {"paid Infinity", Sql("UPDATE AXE SET ACUMULADO = 'Infinity' WHERE N_AUXILIO = '2'"), false, "AXE:ACUMULADO"},
        {"granted NaN", Sql("UPDATE AXE SET MONTO = 'NaN' WHERE N_AUXILIO = '2'"), false, "AXE:MONTO"},
        {"granted Infinity", Sql("UPDATE AXE SET MONTO = 'Infinity' WHERE N_AUXILIO = '2'"), false, "AXE:MONTO"},
        {"granted -Infinity", Sql("UPDATE AXE SET MONTO = '-Infinity' WHERE N_AUXILIO = '2'"), false, "AXE:MONTO"},
    };
    add(Axt{.auxilio = "EDU", .concepto = "D"});
    send_spoilt<Axe>(
        cases, [&] { add(subsidy("1", "T", cpr.f_ini, cpr.f_fin), subsidy("2", "T", cpr.f_ini, cpr.f_fin)); },
        the_period, "300", "600");
}

/// The same for a loan's amounts repaid and to repay, and for the amount it pays out.
TEST_F(Commitments, ALoanWhoseAmountIsNoNumberIsNamedAndABlankOneIsNone) {
    const SpoiltAmount cases[] = {
        {"nothing repaid yet, blank", Sql("UPDATE MSP SET ACUM_PAG = '' WHERE N_PRESTAMO = '2'"), true, "", true},
        {"nothing to repay, blank", Sql("UPDATE MSP SET MONTO_T = '' WHERE N_PRESTAMO = '2'"), false, "", true},
        {"repaid a word", Sql("UPDATE MSP SET ACUM_PAG = 'abc' WHERE N_PRESTAMO = '2'"), false, "MSP:ACUM_PAG", true},
        {"to repay a word", Sql("UPDATE MSP SET MONTO_T = 'abc' WHERE N_PRESTAMO = '2'"), false, "MSP:MONTO_T", true},
        {"lent a word", Sql("UPDATE MSP SET VALOR = 'abc' WHERE N_PRESTAMO = '2'"), false, "MSP:VALOR", true},
        {"repaid NaN", Sql("UPDATE MSP SET ACUM_PAG = 'NaN' WHERE N_PRESTAMO = '2'"), false, "MSP:ACUM_PAG"},
        {"repaid Infinity", Sql("UPDATE MSP SET ACUM_PAG = 'Infinity' WHERE N_PRESTAMO = '2'"), false, "MSP:ACUM_PAG"},
        {"to repay NaN", Sql("UPDATE MSP SET MONTO_T = 'NaN' WHERE N_PRESTAMO = '2'"), false, "MSP:MONTO_T"},
        {"to repay -Infinity", Sql("UPDATE MSP SET MONTO_T = '-Infinity' WHERE N_PRESTAMO = '2'"), false,
         "MSP:MONTO_T"},
    };
    send_spoilt<Msp>(
        cases, [&] { add(loan("1", "A", 100), loan("2", "A", 50)); }, march, "100", "150");
}

/// A day left blank by another program is no day, as NULL is: the loan is not approved yet, in a batch of the payroll
/// period, which takes loans of any day, as in one of a range.
TEST_F(Commitments, ALoanApprovedOnNoDayIsNotSentWhateverItsEmptyDayHolds) {
    if (on_postgresql()) GTEST_SKIP() << "PostgreSQL keeps a day or NULL";
    for (const char* stored : {"", "  "}) {
        for (const auto& [selection, batch_kind] : {std::pair{the_period, "period"}, std::pair{march, "range"}}) {
            const std::string reason = fmt::format("'{}' in a batch of a {}", stored, batch_kind);
            empty<Msp, Fct, Fcti>();
            add(loan("1", "A", 100), loan("2", "A", 50));
            db.execute(Sql("UPDATE MSP SET F_APROBADO = ? WHERE N_PRESTAMO = '2'", stored));

            send(selection);
            EXPECT_THAT(booked(), ElementsAre("A 1365 DB 100", "A 2335 CR 100")) << reason;
            EXPECT_EQ(links<Msp>(), "A-") << reason;
            EXPECT_THAT(traced(), Not(HasSubstr("NO PROCESADO"))) << reason;
        }
    }
}

/// The same for an advance's amounts paid: one of no number failed the whole batch.
TEST_F(Commitments, ASeveranceAdvanceWhoseAmountIsNoNumberIsNamed) {
    send_severance_advances();
    const SpoiltAmount cases[] = {
        {"paid a word", Sql("UPDATE CES SET VLR_CES_PAGO = 'abc' WHERE FECHA > ?", Date(2026, 3, 5)), false,
         "CES:VLR_CES_PAGO", true},
        {"interest a word", Sql("UPDATE CES SET VLR_INT_PAGO = 'abc' WHERE FECHA > ?", Date(2026, 3, 5)), false,
         "CES:VLR_INT_PAGO", true},
        {"paid NaN", Sql("UPDATE CES SET VLR_CES_PAGO = 'NaN' WHERE FECHA > ?", Date(2026, 3, 5)), false,
         "CES:VLR_CES_PAGO"},
        {"interest Infinity", Sql("UPDATE CES SET VLR_INT_PAGO = 'Infinity' WHERE FECHA > ?", Date(2026, 3, 5)), false,
         "CES:VLR_INT_PAGO"},
    };
    const auto add_both = [&] {
        add_advance("1", 5, 0);
        add_advance("1", 6, 0);
        db.execute(Sql("UPDATE CES SET IDTERCERO = 'A'"));
    };
    send_spoilt<Ces>(cases, add_both, march, "1000", "2000", "1 registro 1 2026-03-06");
}

/// An advance whose severance to pay was never entered reads as none: sent, it was a commitment of nothing, or of its
/// interest alone, and linked, so that no later batch sent the severance once entered and the fund was never paid it.
TEST_F(Commitments, SendNoSeveranceAdvanceWhoseSeveranceToPayWasNeverEnteredAndNameIt) {
    send_severance_advances();
    for (const Sql& none : never_entered()) {
        for (const double interest : {0.0, 30.0}) {
            SCOPED_TRACE(fmt::format("{} with interest {}", none.text(), interest));
            empty<Ces, Fct, Fcti>();
            trace.clear();
            add_advance("1", 5, 0);
            add_advance("2", 6, interest);
            db.execute(Sql("UPDATE CES SET VLR_CES_PAGO = ") + none + Sql(" WHERE EMPLEADO = '2'"));

            ASSERT_EQ(send(), Outcome::done);
            EXPECT_THAT(booked(), ElementsAre("B 1365 DB 1000", "B 2335 CR 1000"));
            EXPECT_EQ(links<Ces>(), "B-");
            EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado 2 registro CES: CES:VLR_CES_PAGO en blanco"));
        }
    }
}

/// Read as none, an advance's interest to pay that was never entered was sent with the severance alone and linked, and
/// the severance run pays no interest of a linked advance: no one paid the fund its interest once entered.
TEST_F(Commitments, SendNoSeveranceAdvanceWhoseInterestToPayWasNeverEnteredAndNameIt) {
    send_severance_advances();
    for (const Sql& none : never_entered()) {
        SCOPED_TRACE(none.text());
        empty<Ces, Fct, Fcti>();
        trace.clear();
        add_advance("1", 5, 0);
        add_advance("2", 6, 30);
        db.execute(Sql("UPDATE CES SET VLR_INT_PAGO = ") + none + Sql(" WHERE EMPLEADO = '2'"));

        ASSERT_EQ(send(), Outcome::done);
        EXPECT_THAT(booked(), ElementsAre("B 1365 DB 1000", "B 2335 CR 1000"));
        EXPECT_EQ(links<Ces>(), "B-");
        EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado 2 registro CES: CES:VLR_INT_PAGO en blanco"));
    }
}

TEST_F(Commitments, SendASeveranceRowAlreadyLinkedToACommitmentNoMore) {
    send_severance_advances();
    add_advance("1", 5, 0);
    ASSERT_EQ(send(), Outcome::done);
    ASSERT_EQ(db.count<Fct>(), 1);

    // Another batch would pay the same advance twice.
    EXPECT_EQ(send({.fdesde = Date(2026, 3, 2), .fhasta = Date(2026, 3, 31)}), Outcome::refused);
    EXPECT_EQ(db.count<Fct>(), 1);
}

/// A severance run of the period, before the batch, paid the advance in payroll: sent too, the fund is paid it again.
TEST_F(Commitments, SendNoSeveranceAdvanceThatThePayrollHasPaidAndNameIt) {
    send_severance_advances();
    add_advance("1", 5, 20);
    add_advance("2", 5, 0);
    add_advance("2", 6, 0);
    const auto paid = [&](std::string_view employee, std::string_view concepto, int day) {
        Nvn nvn = novelty_of_run("CE", employee, concepto, 1000);
        nvn.f_novedad = Date(2026, 3, day);
        return nvn;
    };
    // Only the severance or interest of that advance counts: another day, or another concept, is another payment.
    add(paid("1", "D", 5), paid("2", "D", 4), paid("2", "X", 6));
    hire({.empleado = "3"});
    db.execute(Sql("UPDATE PCE SET CPTO_INT_PAR = 'I'"));
    add_advance("3", 5, 30);
    add(paid("3", "I", 5), paid("1", "I", 5));

    ASSERT_EQ(send(), Outcome::done);
    EXPECT_THAT(booked(), ElementsAre("B 1365 DB 3000", "B 2335 CR 3000"));
    EXPECT_EQ(links<Ces>(), "-BBB");
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado 1 registro CES: CES:VLR_CES_PAGO ya pagado en nomina, "
                                    "Envio CE MS/01 2026/03/1"));
    EXPECT_THAT(traced(), HasSubstr("Empleado 3 registro CES: CES:VLR_INT_PAGO ya pagado en nomina, Envio CE MS/01 "
                                    "2026/03/1 - se envia sin intereses"));
}

/// A severance run that paid the severance alone (option "PC") leaves the interest to the fund: left out with the
/// severance, it was paid by no one.
TEST_F(Commitments, SendToTheFundTheInterestOfAnAdvanceWhoseSeveranceAlonePayrollHasPaid) {
    send_severance_advances();
    db.execute(Sql("UPDATE PCE SET CPTO_INT_PAR = 'I'"));
    add_advance("1", 5, 20);
    Nvn severance = novelty_of_run("CE", "1", "D", 1000);
    severance.f_novedad = Date(2026, 3, 5);
    add(severance);

    ASSERT_EQ(send(), Outcome::done);
    EXPECT_THAT(booked(), ElementsAre("B 1365 DB 20", "B 2335 CR 20"));
    EXPECT_EQ(links<Ces>(), "B");
    EXPECT_THAT(traced(), HasSubstr("Empleado 1 registro CES: CES:VLR_CES_PAGO ya pagado en nomina, Envio CE MS/01 "
                                    "2026/03/1 - se envian solo intereses"));
}

TEST_F(Commitments, SendAnAdvanceWhoseKindIsTypedInSmallLetters) {
    send_severance_advances();
    add_advance("1", 5, 0);
    add_advance("1", 6, 0);
    add_advance("1", 7, 0);
    db.execute(Sql("UPDATE CES SET TIPO = 'p' WHERE FECHA > ?", Date(2026, 3, 5)));
    db.execute(Sql("UPDATE CES SET TIPO = 'c' WHERE FECHA > ?", Date(2026, 3, 6)));
    send();
    EXPECT_EQ(links<Ces>(), "BB-");
}

TEST_F(Commitments, LinkASeveranceRowByItsDayWhateverFollowsTheDayWhereItIsStored) {
    if (on_postgresql()) GTEST_SKIP() << "PostgreSQL keeps only the day";
    send_severance_advances();
    add_advance("1", 5, 0);
    for (const char* stored : {"2026-03-05 00:00:00", "2026-03-05T08:30:00", "2026-03-05 "}) {
        db.execute(Sql("UPDATE CES SET FECHA = ?", stored));
        ASSERT_EQ(send(), Outcome::done) << stored;
        EXPECT_EQ(links<Ces>(), "B") << stored;

        // Unlinked, another batch would pay the same advance again.
        EXPECT_EQ(send({.fdesde = Date(2026, 3, 2), .fhasta = Date(2026, 3, 31)}), Outcome::refused) << stored;
        EXPECT_EQ(db.count<Fct>(), 1) << stored;
        remove_unpaid(suite, batch());
    }
}

TEST_F(Commitments, SplitTheSeveranceKeyAtItsLastHash) {
    glo.modulo = "TNPS";
    vsy.rel_cesnvo = "LEY50";
    store_run_rows();
    hire({.empleado = "N#1", .apellido = "Botero"});
    Pce pce;
    pce.cpto_ces_par = "D";
    add(pce);
    add_advance("N#1", 6, 0);
    send();
    EXPECT_EQ(db.first<Fct>()->cnsmodulo, fmt::format("N#1#{}", Date(2026, 3, 6).number()));
    EXPECT_EQ(links<Ces>(), "B");
}

/// A commitment is worth its debit lines: a concept whose imputations book no debit, a nature left NULL or blank or
/// typed as a credit, was sent as a commitment of nothing and linked to it, so paid by no one; one that books two was
/// sent at twice its amount.
TEST_F(Commitments, SendNoRowWhoseImputationsBookOtherThanOneDebitAndNameIt) {
    const struct {
        Sql account;
        Sql payable;
        double sent;  ///< the commitment's amount, 0 for none
    } cases[] = {
        {Sql("'DB'"), Sql("'CR'"), 100}, {Sql("'db'"), Sql("'cr'"), 100}, {Sql("'CR'"), Sql("'DB'"), 100},
        {Sql("NULL"), Sql("'CR'"), 0},   {Sql("' '"), Sql("'CR'"), 0},    {Sql("'CR'"), Sql("'CR'"), 0},
        {Sql("'DB'"), Sql("'DB'"), 0},
    };
    for (const auto& [account, payable, sent] : cases) {
        SCOPED_TRACE(account.text() + " " + payable.text());
        empty<Msp, Fct, Fcti>();
        trace.clear();
        db.execute(Sql("UPDATE IPF SET NATURALEZA = ") + account + Sql(" WHERE IMPUTACION = '1365'"));
        db.execute(Sql("UPDATE IPF SET NATURALEZA = ") + payable + Sql(" WHERE IMPUTACION = '2335'"));
        add(loan("1", "A", 100));

        send();
        if (sent > 0) {
            EXPECT_EQ(db.first<Fct>().value().vr_total, sent);
            EXPECT_EQ(links<Msp>(), "A");
        } else {
            EXPECT_EQ(db.count<Fct>(), 0);
            EXPECT_EQ(links<Msp>(), "-");
            EXPECT_THAT(traced(), HasSubstr("Imputaciones 1365 2335 del Concepto D Compania 01 sin un solo Debito"));
        }
    }
}

TEST_F(Commitments, KeysTakeTheNextFreeClockValue) {
    add(Fct{.cnsfct = "2024030451234615Tnp"}, Fct{.cnsfct = "2024030451234715TNAX"});
    CommitmentKeys keys(db, {Date(2024, 3, 15), Time::from_number(4'512'345)}, "Tnp");
    EXPECT_EQ(keys.next(), "2024030451234515Tnp");
    EXPECT_EQ(keys.next(), "2024030451234715Tnp");
}

TEST_F(Commitments, RemovalSparesWhatWasPaidAndOtherBatches) {
    add(Pro{"C"}, loan("1", "A", 100), loan("2", "A", 50), loan("3", "B", 70), loan("4", "C", 5, 40));
    send();
    send(the_period);
    for (const Fct& fct : db.all<Fct>()) {
        add(Mcp{"01", fct.cnsfct}, Mcp{"02", fct.cnsfct}, Mch{0, "01", fct.cnsfct}, Mch{0, "02", fct.cnsfct});
    }
    EXPECT_EQ(state_of(db, batch()), BatchState::generated);
    pay("B", 0.01);

    EXPECT_EQ(remove_unpaid(suite, batch()), Outcome::done);
    EXPECT_EQ(links<Msp>(), "--BC");
    EXPECT_EQ(db.count<Fcti>(), 4);
    EXPECT_EQ(db.count<Mcp>(), 5);
    EXPECT_EQ(db.count<Mch>(), 5);

    send();
    EXPECT_EQ(links<Msp>(), "AABC");
    EXPECT_EQ(state_of(db, batch()), BatchState::with_payments);
}

TEST_F(Commitments, AFailureUndoesTheWholeGenerationOrRemoval) {
    add(loan("1", "A", 100, 1), loan("2", "B", 70, 40));
    send();
    refuse_writes_to(Msp::table());

    EXPECT_EQ(send(the_period), Outcome::failed);
    EXPECT_THAT(traced(), HasSubstr("Generacion NO Realizada de Tnp"));
    add(Mcp{"01", db.first<Fct>()->cnsfct});
    EXPECT_EQ(remove_unpaid(suite, batch()), Outcome::failed);

    EXPECT_THAT(prompts.stops, ElementsAre(HasSubstr("refused"), HasSubstr(" msp ")));
    EXPECT_THAT(booked(), ElementsAre("A 1365 DB 100", "A 2335 CR 100"));
    EXPECT_EQ(db.count<Mcp>(), 1);
}

TEST_F(Commitments, ADayCountTypedAsNoNumberIsNamedAndSendsNothingOfTheBatch) {
    // The days come from the concept of A's loan; B's loan, of another class and concept, is in the same batch.
    add(Trf{"01", "CXP", 10, 15}, Cmp{.clase_pre = "OT", .cpto_pag = "E"});
    add_booked_concept("E", "1365");
    Msp other = loan("2", "B", 70);
    other.clase_pre = "OT";
    add(loan("1", "A", 100), other);
    const struct {
        const char* reason;
        const char* variable;
        const char* value;
        const char* sent;  ///< A's due date and days between instalments, or the prompt
        const char* links;
        const char* imputation = "1365";
    } cases[] = {
        {"days to the due date in words", "Fct:Plazo", "treinta", "Concepto D Fct:Plazo 'treinta' no es un numero",
         "--"},
        {"days between instalments with their unit", "Fct:AMORTIZACION", "15d",
         "Concepto D Fct:AMORTIZACION '15d' no es un numero", "--"},
        {"a concept that books nothing reads no days", "Fct:Plazo", "treinta", "", "-B", "9999"},
        {"a blank due date is the transaction type's", "Fct:Plazo", "", "11.03.2026 15", "AB"},
        {"a due date of its own", "Fct:Plazo", "30", "31.03.2026 15", "AB"},
        {"blank days between instalments are the transaction type's", "Fct:AMORTIZACION", "", "11.03.2026 15", "AB"},
        {"days between instalments of its own", "Fct:AMORTIZACION", "20", "11.03.2026 20", "AB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        empty<Fct, Fcti, Cvr>();
        db.execute(Sql("UPDATE MSP SET CNSFCT = ''"));
        for (const auto& [concepto, imputacion] : {std::pair{"D", c.imputation}, {"E", "1365"}}) {
            set_for(concepto, "Fct:Imputacion", imputacion);
            set_for(concepto, "Fct:ImputaCXP", "2335");
        }
        set_for("D", "Fct:Transaccion", "CXP");
        set_for("D", c.variable, c.value);
        prompts.stops.clear();

        const Outcome outcome = send();
        const std::optional<Fct> to_a = db.first<Fct>(select_all<Fct>() + Sql(" WHERE IDTERCERO = 'A'"));
        const std::string prompted = prompts.stops.empty() ? "" : prompts.stops.back();
        EXPECT_EQ(to_a ? fmt::format("{} {}", to_a->f_vence, to_a->amortizacion) : prompted, c.sent);
        EXPECT_EQ(links<Msp>(), c.links);
        EXPECT_EQ(outcome, prompted.empty() ? Outcome::done : Outcome::failed);
    }
}

TEST_F(Commitments, TwoUsersCannotSendTheSameLoan) {
    add(loan("1", "A", 100));
    EXPECT_EQ(send_overtaken(march, [&] { EXPECT_EQ(send(the_period), Outcome::refused); }), Outcome::done);
    EXPECT_THAT(booked(), ElementsAre("A 1365 DB 100", "A 2335 CR 100"));
}

// Two workstations press "Generar" on one batch, one for the first fortnight and one for the month: the second had
// been offered it before the first generated, and joined the loans of its own range to the first's commitments, none
// paid, as though the batch had been generated once.
TEST_F(Commitments, ABatchGeneratedOnAnotherWorkstationMeanwhileIsNotGeneratedAgain) {
    add(loan("1", "A", 100), loan("2", "A", 50, 20));
    const Selection fortnight{.fdesde = Date(2026, 3, 1), .fhasta = Date(2026, 3, 15)};
    ASSERT_EQ(batch(fortnight).idafiliado, batch(march).idafiliado);

    EXPECT_EQ(send_overtaken(fortnight, [&] { EXPECT_EQ(send(march), Outcome::refused); }), Outcome::done);
    EXPECT_THAT(booked(), ElementsAre("A 1365 DB 100", "A 2335 CR 100"));
    EXPECT_EQ(links<Msp>(), "A-");
}

TEST_F(Commitments, DebuggingFollowsALoanFromStatementToTotals) {
    set("Dezor:WinFCTMSP", "1");
    add(loan("1", "A", 100), loan("2", "A", 50));
    send();
    for (const char* line :
         {"Para la Generacion de Prestamos a Tesoreria ", "El Usuario ana De la Empresa La Ceiba\nSELECT * FROM MSP",
          " Suma Cola Nit A Imputacion 2335 valor total 150 valor 50 CONCEPTO D",
          " Pasar a FCT/Fcti A Imputacion 1365 LOC:NIT  QFCT:NIT A", "IPFR.IMPUTACION = '2335' ORDER BY IPFR.INDICE",
          " Actualiza FCT FCT:VR_FACTURA 150 VALORn$ 150 FCT:VR_TOTAL 150 VALOR$ 150"}) {
        EXPECT_THAT(traced(), HasSubstr(line));
    }
}

}  // namespace
}  // namespace dezor::treasury
