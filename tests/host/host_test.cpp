#include "support/host_process.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

using Arguments = std::vector<std::string>;

class Host : public DatabaseTest {
protected:
    Host() { EXPECT_EQ(run_host({"init", "--db", database.address(), "--demo"}).status, 0); }

    Arguments generating(const Arguments& more = {"EM"}, const std::string& address = "") const {
        Arguments arguments{"generate",  "--db",      address.empty() ? database.address() : address,
                            "--payroll", "QN/01",     "--period",
                            "2026/03/2", "--shipment"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }
};

TEST_F(Host, GeneratesTheDemoSeizuresOnce) {
    const auto first = run_host(generating());
    EXPECT_EQ(first.status, 0) << first.err;
    // 25 % of 900,000; the 80,000 still owed; 20 % of 2,100,000 less 875,452.50; a fixed 300,000.
    EXPECT_THAT(each(db.all<Nvn>(), &Nvn::valor), ElementsAre(225'000, 80'000, 244'909.5, 300'000));
    EXPECT_THAT(first.out, testing::MatchesRegex("EM  Embargos +4 rows +0.00 hours +849,909.50\n"));
    EXPECT_EQ(db.first<Tev>().value().t_valores, 849'909.5);

    const auto second = run_host(generating());
    EXPECT_EQ(second.status, 1);
    EXPECT_THAT(second.out, HasSubstr("Envio EM ya generado - Revise"));
    EXPECT_EQ(db.count<Nvn>(), 4);
}

TEST_F(Host, LetsOneOfEightRacingProcessesWriteTheShipment) {
    db.execute(
        Sql("INSERT INTO EBE (EMPLEADO, CONCEPTO, VALOR, FORMA_D, ESTADO) WITH RECURSIVE N(I) AS "
            "(SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 10000) SELECT '1001', '5010', 1, 'D', 'A' FROM N"));
    std::vector<HostProcess> racers;
    for (int racer = 0; racer < 8; ++racer) racers.emplace_back(generating());

    std::multiset<int> statuses;
    for (const HostProcess& racer : racers) statuses.insert(racer.wait().status);
    EXPECT_THAT(statuses, ElementsAre(0, 1, 1, 1, 1, 1, 1, 1));
    EXPECT_EQ(db.count<Nvn>(), 10'004);
}

TEST_F(Host, OpensOnlyWindowsAndWithNoMoreArgumentsThanTheyTake) {
    EXPECT_EQ(run_host({"open", "--db", database.address(), "OGEN_TNE"}).status, 2);
    EXPECT_EQ(run_host({"open", "--db", database.address(), "ZTGEN:EXTRAENV", "EM"}).status, 2);
}

TEST_F(Host, LeavesNoRowWhenAnInsertFails) {
    db.engine().run_script("CREATE UNIQUE INDEX ONE_FOR_EACH_CONCEPT ON NVN (CONCEPTO)");
    const auto ending = run_host(generating({"EM", "PM"}));
    EXPECT_EQ(ending.status, 3);
    EXPECT_THAT(ending.err, testing::MatchesRegex("Error de base de datos [^\n]*\n"));
    EXPECT_THAT(contents_of("RRU.txt"), HasSubstr(ending.err + "Envio EM No generado - Revise Atencion\n"));
    EXPECT_EQ(db.count<Nvn>() + db.count<Tev>(), 0);
}

TEST_F(Host, TakesCodesWithQuotesAndAccents) {
    for (const Table* table : {&Tnm::table(), &Nom::table(), &Cpr::table(), &Emp::table()}) {
        db.execute(Sql("UPDATE ") + Sql(*table) + Sql(" SET TIPO_NOM = 'ñ''; ' WHERE TIPO_NOM = 'QN'"));
    }
    Arguments arguments = generating();
    arguments[4] = "ñ';/01";
    EXPECT_EQ(run_host(arguments).status, 0);
    EXPECT_THAT(each(db.all<Nvn>(), &Nvn::tipo_nom), testing::AllOf(testing::SizeIs(4), testing::Each("ñ';")));
}

TEST_F(Host, AnswersBadInputWithOneLineAndChangesNothing) {
    write_file("foreign", std::string(4096, 'x'));
    write_file("empty", "");
    const struct {
        Arguments arguments;
        int status;
    } cases[] = {
        {generating({"EM"}, "missing.db"), 3},
        {generating({"EM"}, "foreign"), 3},
        {generating({"EM"}, "empty"), 3},
        {{"init", "--db", "foreign"}, 3},
        {{"init", "--db", database.address(), "--demo"}, 3},
        {generating({"EM"}, "postgresql://u:secret@127.0.0.1:1/d"), 3},
        {generating({"EM"}, "postgresql://u:a@secret@127.0.0.1:1/d"), 3},
        {generating({"EM"}, "postgresql://u:secret%zz@127.0.0.1:1/d"), 3},
        {generating({"EM"}, "postgre://u:secret@127.0.0.1/d"), 3},
        {generating({"EM", "--trace", "no/such/folder"}), 3},
        {generating({"EM", "--trace", "/dev/full"}), 3},
        {generating({"EMB"}), 2},
        {generating({"EM", "--loans", "Z"}), 2},
        {{"generate", "--db", "x", "--payroll", "QN", "--period", "2026/03/2", "--shipment", "EM"}, 2},
    };
    for (const auto& [arguments, status] : cases) {
        const auto ending = run_host(arguments);
        EXPECT_EQ(ending.status, status) << ending.err;
        EXPECT_THAT(ending.err, testing::MatchesRegex("[^\n]+\n"));
        EXPECT_THAT(ending.err, Not(HasSubstr("secret")));
    }
    EXPECT_EQ(db.count<Nvn>(), 0);
    EXPECT_FALSE(std::filesystem::exists("missing.db") || std::filesystem::exists("RRU.txt"));
    EXPECT_EQ(contents_of("foreign"), std::string(4096, 'x'));
    EXPECT_EQ(contents_of("empty"), "");
}

}  // namespace
}  // namespace dezor
