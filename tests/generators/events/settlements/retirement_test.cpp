/*
 * Checks what a paid settlement does to its employee: EMP is marked retired, a history row (Emr)
 * and a snapshot (Meft) are written, and open affiliations (Ese) are reported as Nvs rows and
 * closed. Tests arrange rows and settings, adjust `lqe`, generate, then read the tables and the
 * trace log. retire() takes back the previous run first, so a test can loop over cases, but it
 * does not reopen affiliations; loops that need them open reset ESE themselves.
 */
#include <thread>

#include "platform/dictionary/incapacities.h"
#include "platform/dictionary/organisation.h"
#include "platform/dictionary/savings.h"
#include "platform/dictionary/severance.h"
#include "settlement_test.h"
#include "support/lock_wait.h"

namespace dezor {
namespace {

class Retirement : public SettlementTest {
protected:
    Retirement() {
        set("Lqe:aplicaSegSoc", "S");
        add(Cat{1, "2023", "12", Date(2023, 12, 1), Date(2023, 12, 31), "X"},
            Cat{2, "2024", "01", Date(2023, 12, 1), Date(2023, 12, 31), "I"});
        lqe.f_retiro = Date(2023, 12, 31);
    }

    void retire() {
        start_again();
        settle(lqe);
        generate(ogen_vin);
    }

    /// Each social-security row as "service code year/month date days base previous-base".
    std::vector<std::string> reported() {
        std::vector<std::string> lines;
        for (const Nvs& nvs : db.all<Nvs>()) {
            lines.push_back(fmt::format("{} {} {}/{} {} {} {} {}", nvs.servicio, nvs.novedad, nvs.ano, nvs.mes,
                                        nvs.fecha, nvs.dias, nvs.ibc, nvs.ibc_ant));
        }
        return lines;
    }

    // Looks for exactly "R", the mark that the run writes, so an affiliation stored as "r" is not
    // closed to this helper. The row must exist.
    bool is_closed(std::string_view employee, std::string_view service) {
        return db.find<Ese>(employee, service)->estado == "R";
    }
};

TEST_F(Retirement, RecordsTheHistoryAndTheWholeEmployee) {
    db.execute(Sql("UPDATE EMP SET SEXO = 'F', DV = '4', F_NACE = '1990-05-06', USUARIO = 'x', IDEMPLEADOOR = 'E0'"));
    add(Dts{"Ccosto", "CORTE", "Sala de corte"}, Fem{0, "E1", "F1"}, Fem{0, "E1", "F2"});
    // P1 and P2 are of one kind, whatever the letter case, and the snapshot has a single place for
    // it, where P2 is expected. ZZ has no Ser row and appears nowhere.
    add(Ser{"P1", "P"}, Ser{"P2", "p"}, Ser{"RL", "R"}, Ser{"SA", "S"});
    for (const std::string service : {"P1", "P2", "RL", "SA", "ZZ"}) {
        add(Ese{"E1", service, "D1", "AD" + service, "SUC" + service, "CT" + service});
    }
    glo.ciausr = "01";
    // The snapshot splits the period into 2024, 03 and 01. C-9 differs from E1's own C-1, to tell
    // which contract each row took.
    lqe.periodo_liq = "20240301", lqe.cdg_retiro = "RV", lqe.nrocontrato = "C-9";

    retire();

    Emp retired = e1;
    retired.estado = "R", retired.f_retiro = lqe.f_retiro;
    EXPECT_EQ(db.find<Emp>("E1"), retired);

    const Emr emr = db.first<Emr>().value();
    EXPECT_EQ(emr, (Emr{emr.cnsemr,
                        "E1",
                        lqe.f_retiro,
                        {},
                        {.dpto = "OWN", .ccosto = "CORTE", .rel_laboral = "INTEGRAL"},
                        "Sala de corte",
                        "MS",
                        "01",
                        "E0",
                        "",
                        "",
                        "",
                        "RV",
                        7,
                        "C-9",
                        "D1",
                        e1.cnshsl}));

    // Only the snapshot's copy of the employee takes the settlement's contract; EMP was compared
    // above with C-1 still in place.
    retired.nrocontrato = "C-9";
    const PersonnelFile file{
        .sexo = "F", .f_nace = Date(1990, 5, 6), .idempleadoor = "E0", .usuario = "ana", .dv = "4"};
    const Meft meft = db.first<Meft>().value();
    EXPECT_EQ(meft, (Meft{meft.cnsmeft, "2024",  "03", "01",   "EMR",   "ADDEMR", retired, file,    "01",
                          "ADSA",       "SUCSA", "SA", "ADP2", "SUCP2", "P2",     "ADRL",  "SUCRL", "RL",
                          "CTRL",       "F1",    0,    0,      0,       0,        0,       "RV"}));
}

TEST_F(Retirement, CanBeTurnedOff) {
    // The switch is stored for A, the concept that cpto_ret names here, and a small "n" is enough
    // to turn it off. The payment still goes through.
    vsy.cpto_ret = "A";
    set_for("A", "Lqe:AplicaRet", "n");
    retire();
    EXPECT_EQ(novelties().size(), 1);
    EXPECT_FALSE(is_retired("E1"));
    EXPECT_EQ(db.count<Meft>(), 0);
}

TEST_F(Retirement, SnapshotHoldsTheMonthlyBenefitsThatAreSwitchedOn) {
    // Fifteen days are half a month, so an Ase amount whose last field is 0 counts twice in the
    // monthly figures; with 1 or 2 it counts once.
    tnm.dias_p = 15;
    add(Cpt{.concepto = "V1", .des_corta = "APV"}, Cpt{.concepto = "V2", .des_corta = "APV"},
        Cpt{.concepto = "H", .des_corta = "AFC"});
    add(Ase{"E1", "AS", "FLY", 100'000, 0}, Ase{"E1", "AS", "V1", 50'000, 0}, Ase{"E1", "AS", "V2", 30'000, 1},
        Ase{"E1", "AS", "H", 7, 2}, Ase{"E2", "AS", "V1", 9, 0}, Emv{"E1", "YES", "X"}, Emv{"E1", "NO", "S"});
    const auto benefits = [&] {
        retire();
        const Meft meft = db.first<Meft>().value();
        return std::vector{meft.prima_vuelo, meft.vlr_apv, meft.vlr_afc, meft.benef_ppg, meft.benef_pai};
    };
    EXPECT_THAT(benefits(), ElementsAre(0, 0, 0, 0, 0));

    set("CH033:Asociacion", "AS"), set("CH033:ConceptoASE", "FLY");
    set("Meft:MnjAPV", "S"), set("Meft:BENEF_PPG", "YES"), set("Meft:BENEF_PAI", "NO");
    // FLY gives 100,000 x 2. V1 and V2 are both APV: 50,000 x 2 + 30,000 = 130,000, without E2's
    // 9. AFC is not switched on yet. A variable holding X counts as 1, one holding S as 0.
    EXPECT_THAT(benefits(), ElementsAre(200'000, 130'000, 0, 1, 0));

    set("CH033:ConceptoASE", "V2"), set("Meft:MnjAFC", "S"), set("Meft:BENEF_PPG", "LOST"),
        set("Meft:BENEF_PAI", "YES");
    // The premium now follows V2, which counts once. E1 has no variable LOST, so that benefit is 0
    // and is named in the trace log.
    EXPECT_THAT(benefits(), ElementsAre(30'000, 130'000, 7, 0, 1));
    EXPECT_THAT(traced(), HasSubstr(" EMPLEADO E1 SIN VARIABLE DE USUARIO BENEFICIO PPG "));

    // In small letters, as the run's other letters and marks are read: the savings and the benefit went as none.
    db.execute(Sql("UPDATE EMV SET VALOR = 'x' WHERE VARIABLE = 'YES'"));
    set("Meft:MnjAPV", "s"), set("Meft:MnjAFC", "s");
    EXPECT_THAT(benefits(), ElementsAre(30'000, 130'000, 7, 0, 1)) << "in small letters";
}

TEST_F(Retirement, FlightPremiumOfAPayrollWithoutHoursIsTracedAndLeftAtNought) {
    tnm.hrs_dia = 0;
    add(Ase{"E1", "AS", "FLY", 100'000, 0});
    set("CH033:Asociacion", "AS"), set("CH033:ConceptoASE", "FLY");
    // The premium alone is given up: the snapshot is still written and can be read below.
    retire();
    EXPECT_EQ(db.first<Meft>().value().prima_vuelo, 0);
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro PRIMA VUELO"));
}

/// A typo in either setting looked like an employee who draws no premium.
TEST_F(Retirement, FlightPremiumOfAnAssociationThatDoesNotExistIsTracedAndLeftAtNought) {
    // E2's row makes V1 a concept that exists in AS, so E1's lack of it is ordinary and leaves no
    // line, unlike the names in `cases`, which match no Ase row.
    add(Ase{"E1", "AS", "FLY", 100'000, 0}, Ase{"E2", "AS", "V1", 9, 0});
    // An employee who is not a member of one that exists draws none, as before.
    set("CH033:Asociacion", "AS"), set("CH033:ConceptoASE", "V1");
    retire();
    EXPECT_EQ(db.first<Meft>().value().prima_vuelo, 0);
    EXPECT_THAT(traced(), Not(HasSubstr("PRIMA VUELO")));
    const struct {
        const char* asociacion;
        const char* concepto;
        const char* why;
    } cases[] = {{"as", "FLY", "CH033:Asociacion as no existe"},
                 {"AS", "FLYX", "CH033:ConceptoASE FLYX no existe en CH033:Asociacion AS"}};
    for (const auto& [asociacion, concepto, why] : cases) {
        set("CH033:Asociacion", asociacion), set("CH033:ConceptoASE", concepto);
        retire();
        EXPECT_EQ(db.first<Meft>().value().prima_vuelo, 0) << why;
        EXPECT_THAT(traced(), HasSubstr(fmt::format("registro PRIMA VUELO: {}", why)));
    }
}

TEST_F(Retirement, ReportsItsMonthAndThoseStillPending) {
    // A has three months pending. B's "0" still means one month, while D's blank means none. C is
    // closed and stays out. D is E9's but carries E1's document, so it is reported and closed with
    // E1's.
    add(Ess{"CAP", 3000}, Ese{"E1", "A", "D1", "CAP", "", "", 5000, "", 0, "3"},
        Ese{"E1", "B", "D1", "", "", "", 700, "", 0, "0"}, Ese{"E1", "C", "D1", "", "", "", 700, "R"},
        Ese{"E9", "D", "D1", "", "", "", 800});
    retire();
    // The 31st is reported as the 30th, with 30 days, while February 2024 keeps its 29. A's months
    // run from that of the retirement; from 2024/01 its base of 5000 gives way to the 3000 of the
    // Ess row CAP. The last figure is the base before: 3000 after 5000, then 3000 after 3000.
    EXPECT_THAT(reported(),
                ElementsAre("A RET 2024/01 30.12.2023 30 5000 5000", "A MES 2023/12 30.12.2023 30 5000 5000",
                            "A MES 2024/01 30.01.2024 30 3000 5000", "A MES 2024/02 29.02.2024 29 3000 3000",
                            "B RET 2024/01 30.12.2023 30 700 700", "B MES 2023/12 30.12.2023 30 700 700",
                            "D RET 2024/01 30.12.2023 30 800 800"));
    EXPECT_TRUE(is_closed("E1", "A") && is_closed("E9", "D"));
    const Nvs first = db.first<Nvs>().value();
    EXPECT_EQ(std::tie(first.org, first.usuario, first.cnscat), std::tuple(e1.org, Text<30>("ana"), 2));
}

/// Read as 0, months still to report typed as "dos" would report one month of them, and half a settlement would be
/// written by the time the retirement reads them: the settlement is left out whole, before it is paid.
TEST_F(Retirement, PendingMonthsTypedAsNoNumberAreNamedAndLeaveTheWholeSettlementOut) {
    hire({.empleado = "E2", .docto_ident = "D2"});
    const struct {
        const char* reason;
        const char* months;
        const char* state = "";   ///< of E1's affiliation
        const char* exempt = "";  ///< the settlement's switch
        bool is_left_out = false;
    } cases[] = {
        {"blank months are none", ""},
        {"months in words", "dos", "", "", true},
        {"months with a decimal comma", "1,5", "", "", true},
        {"an affiliation closed before is not read", "dos", "R"},
        {"nor one of an exempt settlement", "dos", "", "N"},
    };
    for (const auto& [reason, months, state, exempt, is_left_out] : cases) {
        start_again();
        // start_again() keeps affiliations, and these would collide with the last case's or carry
        // its closing over.
        empty<Ese>();
        add(Ese{"E1", "A", "D1", "", "", "", 700, state, 0, months}, Ese{"E2", "A", "D2", "", "", "", 800});
        lqe.aplica_ss = exempt;
        Lqe other = lqe;
        other.cns = 8, other.empleado = "E2", other.aplica_ss = "";
        settle(lqe);
        settle(other);
        generate(ogen_vin);

        const std::vector<std::string> paid =
            is_left_out ? std::vector<std::string>{"E2"} : std::vector<std::string>{"E1", "E2"};
        EXPECT_THAT(each(novelties(), &Nvn::empleado), ElementsAreArray(paid)) << reason;
        // Blank months leave one RET row and no MES row, hence the count of 1 below. An
        // affiliation closed beforehand counts as closed without being reported.
        const bool reports = !is_left_out && !*state && !*exempt;
        EXPECT_EQ(is_retired("E1"), !is_left_out) << reason;
        EXPECT_EQ(is_closed("E1", "A"), *state || reports) << reason;
        EXPECT_EQ(db.number(Sql("SELECT COUNT(*) FROM NVS WHERE DOCTO_IDENT = 'D1'")), reports ? 1 : 0) << reason;
        EXPECT_TRUE(is_retired("E2") && is_closed("E2", "A")) << reason;
        if (is_left_out) {
            EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro 7: ESE:MESES_PEND no es un numero\n"))
                << reason;
        } else {
            EXPECT_THAT(traced(), Not(HasSubstr("NO PROCESADO"))) << reason;
        }
    }
}

TEST_F(Retirement, LeavesAffiliationsOpenWhenTheSettlementIsExempt) {
    add(Ese{"E1", "A", "D1"});
    for (const char* exempt : {"0", "a", "N"}) {
        lqe.aplica_ss = exempt;
        retire();
        EXPECT_TRUE(is_retired("E1")) << exempt;
    }
    // One check after the loop covers the three runs, since a closing by any of them would have
    // stayed. The Nvs rows are those of the last run only, as each start empties them.
    EXPECT_FALSE(is_closed("E1", "A"));
    EXPECT_THAT(reported(), IsEmpty());
}

TEST_F(Retirement, LeavesAffiliationsOpenWhenNoContributionPeriodCoversTheRetirement) {
    add(Ese{"E1", "A", "D1"});
    lqe.aplica_ss = "1";
    // Both periods end on 31 December 2023. The retirement is written all the same; only its
    // social-security part is dropped.
    lqe.f_retiro = Date(2024, 1, 5);
    retire();
    EXPECT_THAT(traced(), HasSubstr("Empleado E1 sin periodo en el calendario CAT para el retiro 05.01.2024"));
    EXPECT_TRUE(is_retired("E1"));
    EXPECT_FALSE(is_closed("E1", "A"));

    // A period without a first day would count the days of the month from day zero.
    add(Cat{3, "2024", "01", Date(), Date(2024, 1, 31), "I"});
    retire();
    EXPECT_TRUE(is_retired("E1"));
    EXPECT_FALSE(is_closed("E1", "A"));
    EXPECT_THAT(reported(), IsEmpty());
}

/// A settlement and its complement, of one retirement day, paid in two periods: the run of the other period, on another
/// workstation, has retired the employee and not yet committed when this run begins. Each reading the employee as
/// active, both would write the retirement, and report it to social security twice.
TEST_F(Retirement, OfAnEmployeeThatARunOfAnotherWorkstationIsRetiringIsWrittenOnlyByThatRun) {
    if (!on_postgresql()) GTEST_SKIP() << "a file has one writer at a time";
    add(Ese{"E1", "A", "D1", "", "", "", 700});
    settle(lqe);
    Database workstation(connect(database.address()));
    // This holds the lock of the run key that generate() uses below, so that run has to wait for
    // this transaction.
    Transaction run(workstation, settlements_lock(RunKey::of(glo)));
    Emp retired = e1;
    retired.estado = "R", retired.f_retiro = lqe.f_retiro;
    workstation.update(retired, retired.estado, retired.f_retiro);
    // No Meft is inserted with it, so a snapshot found afterwards could only come from the waiting
    // run.
    workstation.insert(Emr{.empleado = "E1", .f_retiro = lqe.f_retiro});
    // generate() blocks this thread until the other run commits, so the commit needs a thread of
    // its own. It is joined before `run` and `workstation`, which it uses, are destroyed.
    std::thread committing = commit_once_another_waits(workstation, run);
    generate(ogen_vin);
    committing.join();

    // The detail is still paid, because E1 was retired on this settlement's own date. The single
    // Emr is the other run's.
    EXPECT_THAT(each(novelties(), &Nvn::valor), ElementsAre(100));
    EXPECT_EQ(db.count<Emr>(), 1);
    EXPECT_EQ(db.count<Meft>(), 0);
    EXPECT_THAT(reported(), IsEmpty());
    EXPECT_FALSE(is_closed("E1", "A"));
}

/// An employee hired again after the settlement's retirement day works under a new contract: retiring them on that
/// day would end the new one and stop their pay. The earlier contract's settlement is still owed, and is paid; the
/// clerk is told that nobody was retired.
TEST_F(Retirement, NeverEndsAnEmploymentThatBeganAfterTheRetirementDay) {
    add(Ese{"E1", "A", "D1", "", "", "", 700});
    // The retirement day itself is the limit: hired on 31 December 2023, E1 is still retired on
    // that day; hired on 2 January 2024, no longer.
    const struct {
        const char* hired;
        bool retired;
    } cases[] = {{"2024-01-02", false}, {"2023-12-31", true}, {"2020-06-01", true}};
    for (const auto& [hired, retired] : cases) {
        // The second case closes the affiliation, and the third needs it open again.
        db.execute(Sql("UPDATE ESE SET ESTADO = ''"));
        db.execute(Sql("UPDATE EMP SET F_INGRESO = ? WHERE EMPLEADO = 'E1'", hired));
        retire();
        EXPECT_EQ(novelties().size(), 1) << hired;
        EXPECT_EQ(is_retired("E1"), retired) << hired;
        EXPECT_EQ(db.count<Emr>() + db.count<Meft>(), retired ? 2 : 0) << hired;
        EXPECT_EQ(is_closed("E1", "A"), retired) << hired;
        EXPECT_EQ(reported().empty(), !retired) << hired;
        if (!retired) {
            EXPECT_THAT(traced(), HasSubstr("Empleado E1 registro 7: LQE:F_RETIRO 31.12.2023 anterior a "
                                            "EMP:F_INGRESO 02.01.2024 - se paga sin retirar\n"));
        }
    }
}

TEST_F(Retirement, WithoutADocumentClosesNoStrangersAffiliation) {
    db.execute(Sql("UPDATE EMP SET DOCTO_IDENT = ''"));
    // Both rows have a blank document, like E1 itself. Matching on it would tie E9 to E1, so E1's
    // row must be found by employee code.
    add(Ese{"E1", "A"}, Ese{"E9", "A"});
    retire();
    EXPECT_TRUE(is_closed("E1", "A"));
    EXPECT_FALSE(is_closed("E9", "A"));
}

/// Another program may close an affiliation as "r": it is closed all the same, neither reported again when its
/// employee retires nor keeping the retirement of an alias unreported.
TEST_F(Retirement, TakesAnAffiliationClosedInSmallLettersForClosed) {
    hire({.empleado = "SHUT", .docto_ident = "D3"});
    // Were SHUT's "r" read as open, the alias would hold back the report of E1's PE.
    add(Ese{"E1", "PE", "D1"}, Ese{.empleado = "E1", .servicio = "SA", .docto_ident = "D1", .estado = "r"},
        Ese{.empleado = "SHUT", .servicio = "PE", .docto_ident = "D3", .estado = "r"}, Emx{0, "E1", "SHUT", "N"});
    set("liq:MnjAlias", "N");
    retire();
    EXPECT_THAT(reported(), ElementsAre("PE RET 2024/01 30.12.2023 30 0 0"));
    // The stored letter is read directly, to show that the run did not rewrite it as "R".
    EXPECT_EQ(db.find<Ese>("E1", "SA")->estado, "r");
}

TEST_F(Retirement, IsNotReportedWhileAnAliasStaysAffiliated) {
    hire({.empleado = "OPEN", .docto_ident = "D2"});
    hire({.empleado = "SHUT", .docto_ident = "D3"});
    hire({.empleado = "BARE", .docto_ident = "D4"});
    // SHUT has left PE but is still in SA, which must not count for PE. BARE has no affiliation
    // row at all.
    add(Ese{"E1", "PE", "D1"}, Ese{"OPEN", "PE", "D2"}, Ese{"SHUT", "SA", "D3"},
        Ese{.empleado = "SHUT", .servicio = "PE", .docto_ident = "D3", .estado = "R"});
    const Emx to_open{0, "E1", "OPEN", "n"};
    const struct {
        const char* reason;
        const char* handling;
        const char* origin;
        std::vector<Emx> relations;
        bool is_reported;
    } cases[] = {
        {"an alias is still affiliated", "Cx", "", {to_open}, false},
        {"aliases are not looked at", "S", "", {to_open}, true},
        {"the alias has left that service", "N", "", {{0, "E1", "SHUT", "C"}}, true},
        {"nothing says that it has", "N", "", {{0, "E1", "BARE", "C"}}, false},
        {"no alias in force",
         "N",
         "",
         {{0, "E1", "OPEN", "Z"}, {0, "E1", "OPEN", "N", "I"}, {0, "E1", "LOST", "N"}},
         true},
        {"the origin is an alias", "N", "OPEN", {}, false},
        {"a lost origin ends the check", "N", "LOST", {to_open, to_open}, true},
        {"a lone relation is taken for the origin's", "N", "SHUT", {to_open}, true},
        {"two are looked at", "N", "SHUT", {{0, "E1", "SHUT", "N"}, to_open}, false},
    };
    for (const auto& [reason, handling, origin, relations, is_reported] : cases) {
        set("liq:MnjAlias", handling);
        db.execute(Sql("UPDATE EMP SET IDEMPLEADOOR = ?", origin));
        db.execute(Sql("UPDATE ESE SET ESTADO = '' WHERE EMPLEADO = 'E1'"));
        empty<Emx>();
        for (const Emx& relation : relations) add(relation);
        retire();
        EXPECT_EQ(reported().size(), is_reported ? 1 : 0) << reason;
        // Aliases decide only whether the retirement is reported; E1's own affiliation is closed
        // either way.
        EXPECT_TRUE(is_closed("E1", "PE")) << reason;
    }
}

}  // namespace
}  // namespace dezor
