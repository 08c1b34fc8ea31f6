#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/dictionary/adjustments.h"
#include "platform/dictionary/security.h"
#include "platform/dictionary/seizures.h"
#include "platform/dictionary/settings.h"
#include "support/host_process.h"
#include "support/loopback_proxy.h"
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

TEST(CommandLine, NamesTheWordItDidNotKnowAndWhereToLook) {
    const std::string commands = "the commands are init, generate, vacations and open; see dezor --help\n";
    const struct {
        Arguments arguments;
        std::string said;
    } cases[] = {
        {{"frobnicate"}, "dezor: \"frobnicate\" is no command; " + commands},
        {{}, "dezor: no command was given; " + commands},
        {{"--db", "x.db"}, "dezor: no command was given; " + commands},
        {{"generate", "--db", "x.db"}, "dezor: --payroll is required; see dezor generate --help\n"},
    };
    for (const auto& [arguments, said] : cases) {
        const auto ending = run_host(arguments);
        EXPECT_EQ(ending.status, 2);
        EXPECT_EQ(ending.err, said);
    }
    const auto version = run_host({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_THAT(version.out, testing::MatchesRegex("dezor [0-9]+\\.[0-9]+\n"));
}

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

TEST_F(Host, RefusesToOpenAWindowWithNoDisplayToShowItOn) {
    // The host inherits these from the tests, which show their windows off screen.
    std::map<std::string, std::string> kept;
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        if (const char* value = std::getenv(name)) kept[name] = value;
        unsetenv(name);
    }
    const struct {
        const char* display;
        const char* said;
    } cases[] = {
        {nullptr, "dezor: there is no display to open a window on\n"},
        {":1999", "dezor: the display cannot be opened\n"},
    };
    for (const auto& [display, said] : cases) {
        display ? setenv("DISPLAY", display, 1) : unsetenv("DISPLAY");
        const auto ending = run_host({"open", "--db", database.address()});
        EXPECT_EQ(ending.status, 1) << ending.err;
        EXPECT_EQ(ending.err, said);
    }
    unsetenv("DISPLAY");
    for (const auto& [name, value] : kept) setenv(name.c_str(), value.c_str(), 1);
}

TEST_F(Host, OpensTheSeveranceAndLoanWindowsByTheirNames) {
    // Rights reserved to somebody else keep each window from waiting for a user, once the host has found it.
    for (const char* procedure : {"Dezor:WinGences", "tnp:tp_nv"}) {
        db.insert(Qrtder{.aplicacion = "DEZOR", .procedimiento = procedure, .usuario = "nobody", .a_mod = 1});
    }
    for (const char* window : {"DEZOR:WINGENCES", "TNP_TP_NV"}) {
        const auto ending = run_host({"open", "--db", database.address(), "--shipment", "CE", window});
        EXPECT_EQ(ending.status, 1) << window << ending.err;
        EXPECT_THAT(ending.err, Not(HasSubstr("no such window")));
    }
}

// The clock's shipments read the file that the host names, from the console and the batch too: without it they could
// only say "Archivo del Reloj no definido" there.
TEST_F(Host, NamesTheClockFileToTheWindowsToo) {
    db.insert(Qrtder{.aplicacion = "DEZOR", .procedimiento = "ztgen:WinNovedades", .usuario = "nobody", .a_mod = 1});
    const auto ending = run_host(
        {"open", "--db", database.address(), "--shipment", "CA", "--clock-file", "clock.txt", "ZTGEN:WINNOVEDADES"});
    EXPECT_EQ(ending.status, 1) << ending.err;
    EXPECT_THAT(ending.err, Not(HasSubstr("clock-file")));
}

TEST_F(Host, LeavesNoRowWhenAnInsertFails) {
    db.engine().run_script("CREATE UNIQUE INDEX ONE_FOR_EACH_CONCEPT ON NVN (CONCEPTO)");
    const auto ending = run_host(generating({"EM", "PM"}));
    EXPECT_EQ(ending.status, 3);
    EXPECT_THAT(ending.err, testing::MatchesRegex("Error de base de datos [^\n]*\n"));
    EXPECT_THAT(contents_of("RRU.txt"), HasSubstr(ending.err + "Envio EM No generado - Revise Atencion\n"));
    EXPECT_EQ(db.count<Nvn>() + db.count<Tev>(), 0);
}

TEST_F(Host, SaysHowManyLinesOfTheClockFileItSkipped) {
    Arguments arguments = generating({"CA", "--clock-file", "gone.txt"});
    const auto missing = run_host(arguments);
    EXPECT_THAT(missing.err, HasSubstr("gone.txt: No existe el archivo"));
    EXPECT_THAT(missing.out, Not(HasSubstr("skipped")));

    write_file("clock.txt", fmt::format("{:<82}{:<48}\n", "1001", "007.00") + "nan\n" + std::string(3, '\0'));
    arguments.back() = "clock.txt";
    const auto read = run_host(arguments);
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_THAT(read.out, testing::MatchesRegex("CA  Control de asistencia +1 rows +7.00 hours +0.00\n"
                                                "    2 lines of the clock file skipped\n"));
}

/// A word that the shell takes as it stands.
std::string quoted(const std::string& word) {
    std::string text = "'";
    for (const char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

TEST_F(Host, StopsAndRollsBackWhenTheClockFileFailsHalfway) {
    if (!std::filesystem::exists("/usr/bin/strace")) GTEST_SKIP() << "needs strace to make the disk fail";
    std::string lines;
    for (int line = 0; line < 1000; ++line) lines += fmt::format("{:<82}{:<48}\n", "1001", "007.00");
    write_file("clock.txt", lines);

    // The file is read 64 KiB at a time: the first read gives 500 whole lines of 131 bytes, and the second fails.
    // The leak checker of a sanitized build cannot work under a tracer, and would fail the run itself.
    std::string command =
        "ASAN_OPTIONS=detect_leaks=0 /usr/bin/strace -f -o /dev/null -P clock.txt "
        "-e inject=read:error=EIO:when=2 " +
        quoted(build_folder() / "bin/dezor");
    for (const std::string& word : generating({"CA", "--clock-file", "clock.txt"})) command += " " + quoted(word);
    const int status = std::system((command + " >failing.out 2>failing.err").c_str());

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    // Nothing of the file was kept, so no count of its skipped lines is given either.
    EXPECT_THAT(contents_of("failing.out"), Not(HasSubstr("skipped")));
    EXPECT_THAT(contents_of("failing.err"), HasSubstr("No se pudo leer el archivo del reloj clock.txt despues de la "
                                                      "linea 500: Error de entrada o salida en el disco\n"));
    EXPECT_EQ(db.count<Nvn>() + db.count<Tev>(), 0);
}

TEST_F(Host, WritesTheControlCharactersOfOutsideDataAsVisibleEscapes) {
    const auto ending = run_host(generating({"CA", "--clock-file", "\x1b]0;pwned\x07.txt"}));
    const std::string trace = contents_of("RRU.txt");
    EXPECT_THAT(ending.err, HasSubstr("archivo del reloj \\x1b]0;pwned\\x07.txt: "));
    EXPECT_THAT(trace, HasSubstr("archivo del reloj \\x1b]0;pwned\\x07.txt: "));
    for (const std::string& shown : {ending.err, ending.out, trace}) {
        EXPECT_EQ(shown.find_first_of("\x1b\x07"), std::string::npos) << shown;
    }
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

/// A server on loopback that takes connections and never answers them, so that a client waits.
class SilentServer {
public:
    SilentServer() {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t size = sizeof address;
        bind(socket_, reinterpret_cast<sockaddr*>(&address), size);
        listen(socket_, 1);
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    ~SilentServer() { close(socket_); }

    /// Waits until a client has connected.
    bool called() const {
        pollfd waiting{.fd = socket_, .events = POLLIN, .revents = 0};
        return poll(&waiting, 1, 10'000) == 1;
    }

    int port = 0;

private:
    int socket_ = socket(AF_INET, SOCK_STREAM, 0);
};

TEST_F(Host, TakesThePasswordOutOfItsArgumentsBeforeItConnects) {
    const SilentServer server;
    const std::string address = fmt::format("postgresql://dezor:secret@127.0.0.1:{}/d?password=secret2", server.port);
    HostProcess host(generating({"EM"}, address));
    ASSERT_TRUE(server.called());

    const std::string arguments = contents_of(fmt::format("/proc/{}/cmdline", host.pid()));
    kill(host.pid(), SIGTERM);
    const auto ending = host.wait();
    EXPECT_THAT(arguments, Not(HasSubstr("secret")));
    EXPECT_THAT(arguments, HasSubstr(fmt::format("postgresql://dezor@127.0.0.1:{}/d", server.port)));
    EXPECT_THAT(ending.err, HasSubstr("~/.pgpass or in the file that PGPASSFILE names"));
}

TEST_F(Host, TakesThePasswordOutOfItsEnvironmentBeforeItConnects) {
    const SilentServer server;
    const std::string address = fmt::format("postgresql://dezor:secret@127.0.0.1:{}/d", server.port);
    Arguments without_db = generating();
    without_db.erase(without_db.begin() + 1, without_db.begin() + 3);
    setenv("DEZOR_DB", address.c_str(), 1);
    HostProcess host(without_db);
    unsetenv("DEZOR_DB");
    ASSERT_TRUE(server.called());

    const std::string environment = contents_of(fmt::format("/proc/{}/environ", host.pid()));
    kill(host.pid(), SIGTERM);
    host.wait();
    EXPECT_THAT(environment, Not(HasSubstr("secret")));
    EXPECT_THAT(environment, HasSubstr(fmt::format("DEZOR_DB=postgresql://dezor@127.0.0.1:{}/d", server.port)));
}

TEST_F(Host, TakesTheDatabaseFromTheEnvironmentUnlessTheCommandLineGivesOne) {
    Arguments without_db = generating();
    without_db.erase(without_db.begin() + 1, without_db.begin() + 3);
    const struct {
        const char* reason;
        std::string variable;
        Arguments arguments;
        int status;
    } cases[] = {
        {"the variable alone", database.address(), without_db, 0},
        {"--db wins over the variable, and finds the shipment made", "missing.db", generating(), 1},
        {"neither is bad usage", "", without_db, 2},
    };
    for (const auto& [reason, variable, arguments, status] : cases) {
        variable.empty() ? unsetenv("DEZOR_DB") : setenv("DEZOR_DB", variable.c_str(), 1);
        const auto ending = run_host(arguments);
        EXPECT_EQ(ending.status, status) << reason << ": " << ending.err;
    }
    unsetenv("DEZOR_DB");
    EXPECT_EQ(db.count<Tev>(), 1);
    EXPECT_FALSE(std::filesystem::exists("missing.db"));
}

TEST_F(Host, ReportsACommitWhoseAnswerWasLostAsWhatTheServerDid) {
    if (!on_postgresql()) GTEST_SKIP() << "a file commits on this machine, with no connection to lose";
    const struct {
        const char* shipment;
        bool server_stays_away;
        int status;
        const char* line;
    } cases[] = {
        {"EM", false, 0, "EM  Embargos +4 rows +0.00 hours +849,909.50\n"},
        {"PR", true, 3,
         "PR  Préstamos +may or may not have been committed; Envio PR sin confirmar: revise si quedó generado\n"},
    };
    for (const auto& [shipment, server_stays_away, status, line] : cases) {
        LoopbackProxy proxy(server_address());
        proxy.arm(LoopbackProxy::Cut::after_the_commit, server_stays_away);
        const auto ending = run_host(generating({shipment}, proxy.address_of(database.address())));
        EXPECT_TRUE(proxy.has_cut()) << shipment;
        EXPECT_EQ(ending.status, status) << ending.err;
        EXPECT_THAT(ending.out, testing::MatchesRegex(line));
        // The clerk is told in Spanish, as every stop is.
        if (server_stays_away) {
            EXPECT_THAT(ending.err, HasSubstr("Se perdio la conexion con el servidor durante el COMMIT y no se sabe si "
                                              "el servidor lo confirmo"));
        }
    }
    EXPECT_EQ(db.count<Tev>(), 2);

    // The loans did commit, and the next command puts their disbursement file in place: one loan is paid out.
    EXPECT_FALSE(std::filesystem::exists("PREEXTQN01"));
    EXPECT_EQ(run_host(generating({"PR"})).status, 1);
    EXPECT_THAT(contents_of("PREEXTQN01"), testing::MatchesRegex("1008 +C2003260001500000711[^\n]*\r\n"));
}

/// NVP and EBE as an earlier version made them: without the savings run that held a row back, its hours and its
/// payment date, and without the seizure's name.
class EarlierVersion : public Host {
protected:
    EarlierVersion() {
        db.engine().run_script(
            "ALTER TABLE NVP DROP COLUMN ORIGEN; ALTER TABLE NVP DROP COLUMN HORAS; ALTER TABLE NVP DROP COLUMN F_P_LIQ; "
            "ALTER TABLE EBE DROP COLUMN N_EMBARGO");
    }

    bool nvp_has(std::string_view column) { return std::ranges::count(db.engine().columns_of("NVP"), column) == 1; }

    static constexpr std::string_view added =
        "added column NVP.HORAS\nadded column NVP.F_P_LIQ\nadded column NVP.ORIGEN\nadded column EBE.N_EMBARGO\n";
};

TEST_F(EarlierVersion, IsRefusedUntilInitAddsEachMissingColumnWithItsDefault) {
    // A seizure run would have read every seizure with a blank name.
    const auto behind = run_host(generating({"EM"}));
    EXPECT_EQ(behind.status, 1);
    EXPECT_THAT(behind.err, HasSubstr(" was made by an earlier version and lacks NVP.HORAS, NVP.F_P_LIQ, NVP.ORIGEN "
                                      "and 1 more; `dezor init` brings it up to date\n"));
    EXPECT_EQ(db.count<Nvn>(), 0);

    const auto init = run_host({"init", "--db", database.address()});
    EXPECT_EQ(init.status, 0) << init.err;
    EXPECT_EQ(init.out, added);
    // The demo's two travel advances keep their values, and read as blank, 0 and no date where the columns were gone.
    const auto kept = db.all<Nvp>();
    EXPECT_THAT(each(kept, &Nvp::referencia), ElementsAre("VIAJE CALI", "VIAJE PEREIRA"));
    EXPECT_THAT(each(kept, &Nvp::valor), ElementsAre(186'400, 92'000));
    const Sql defaults("SELECT COUNT(*) FROM NVP WHERE ORIGEN = '' AND HORAS = 0 AND F_P_LIQ IS NULL");
    EXPECT_EQ(db.number(defaults), 2);
    // Another program that leaves the columns out gets their defaults.
    db.execute(Sql("INSERT INTO NVP (EMPLEADO) VALUES ('9999')"));
    EXPECT_EQ(db.number(defaults), 3);
    EXPECT_EQ(db.count<Ebe>(), 6);

    const auto again = run_host({"init", "--db", database.address()});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "");
    // A savings run that holds instalments back for the next period looks for those it held back before, by ORIGEN.
    db.insert(Vsv{.idvariable = "Dezor:GenAportesEmpr", .dato = "S"});
    for (const char* shipment : {"AH", "EM"}) {
        const auto generated = run_host(generating({shipment}));
        EXPECT_EQ(generated.status, 0) << shipment << generated.err;
    }
}

TEST_F(EarlierVersion, InitRefusingTheDemoSaysNoColumnWasAdded) {
    // The demo's own rows are there, so the demo is refused and the columns that init added go with it.
    const auto refused = run_host({"init", "--db", database.address(), "--demo"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_THAT(refused.err, HasSubstr(" is not empty, so the demo payroll was not loaded"));
    EXPECT_FALSE(nvp_has("ORIGEN"));

    EXPECT_EQ(run_host({"init", "--db", database.address()}).out, added);
    EXPECT_TRUE(nvp_has("ORIGEN"));
}

TEST_F(Host, InitLeavesRoomForChangedRowsOnThePagesOfTablesMadeBefore) {
    if (!on_postgresql()) GTEST_SKIP() << "SQLite fills every page, and changes a row where it is";
    const std::string_view stored_back[] = {"EMP", "INE", "ESE"};
    const auto with_room = [&] {
        return db.number(Sql("SELECT COUNT(*) FROM pg_class WHERE relkind = 'r' AND reloptions IS NOT NULL"));
    };
    // Those made by this version leave the room already; an earlier version left none.
    EXPECT_EQ(with_room(), std::size(stored_back));
    std::string told;
    for (const std::string_view table : stored_back) {
        db.engine().run_script(fmt::format("ALTER TABLE {} RESET (fillfactor)", table));
        told += fmt::format("left room for changed rows on the new pages of {}\n", table);
    }
    EXPECT_EQ(with_room(), 0);

    const auto init = run_host({"init", "--db", database.address()});
    EXPECT_EQ(init.status, 0) << init.err;
    EXPECT_EQ(init.out, told);
    EXPECT_EQ(with_room(), std::size(stored_back));
    EXPECT_EQ(run_host({"init", "--db", database.address()}).out, "");
}

TEST_F(EarlierVersion, InitKilledHalfwayAddsNoColumn) {
    if (!on_postgresql()) GTEST_SKIP() << "a file is altered under one lock taken before the first column";
    // Another session keeps EBE, whose column comes after those of NVP, so that init waits for it halfway.
    Database other(connect(database.address()));
    Transaction holding(other);
    other.engine().run_script("LOCK TABLE EBE IN ACCESS EXCLUSIVE MODE");
    HostProcess init({"init", "--db", database.address()});
    const Sql waiting("SELECT COUNT(*) FROM pg_locks WHERE NOT granted AND relation = to_regclass('EBE')");
    for (int tries = 0; tries < 1000 && db.number(waiting) == 0; ++tries) usleep(10'000);
    ASSERT_EQ(db.number(waiting), 1);
    kill(init.pid(), SIGKILL);
    EXPECT_EQ(init.wait().status, -SIGKILL);
    holding.commit();

    EXPECT_FALSE(nvp_has("ORIGEN"));
    EXPECT_EQ(db.count<Nvp>(), 2);
    EXPECT_EQ(run_host({"init", "--db", database.address()}).out, added);
    EXPECT_TRUE(nvp_has("ORIGEN"));
}

TEST_F(Host, AnswersBadInputWithOneLineAndChangesNothing) {
    write_file("foreign", std::string(4096, 'x'));
    write_file("empty", "");
    // Refused (1) is what could not be begun with; failed (3), an action that was rolled back.
    const struct {
        Arguments arguments;
        int status;
    } cases[] = {
        {generating({"EM"}, "missing.db"), 1},
        {generating({"EM"}, "foreign"), 1},
        {generating({"EM"}, "empty"), 1},
        {{"init", "--db", "foreign"}, 1},
        {{"init", "--db", database.address(), "--demo"}, 1},
        {generating({"EM"}, "postgresql://u:secret@127.0.0.1:1/d"), 1},
        {generating({"EM"}, "postgresql://u:a@secret@127.0.0.1:1/d"), 1},
        {generating({"EM"}, "postgresql://u:secret%zz@127.0.0.1:1/d"), 1},
        {generating({"EM"}, "postgre://u:secret@127.0.0.1/d"), 1},
        {generating({"EM", "--trace", "no/such/folder"}), 1},
        {generating({"EM", "--trace", "/dev/full"}), 3},
        {generating({"EMB"}), 2},
        {generating({"EM", "--loans", "Z"}), 2},
        {{"generate", "--db", "x", "--payroll", "QN", "--period", "2026/03/2", "--shipment", "EM"}, 2},
    };
    for (const auto& [arguments, status] : cases) {
        const auto ending = run_host(arguments);
        EXPECT_EQ(ending.status, status) << ending.err;
        // Besides the advice to keep a password out of the command line.
        EXPECT_THAT(ending.err, testing::MatchesRegex("([^\n]+PGPASSFILE names\n)?[^\n]+\n"));
        EXPECT_THAT(ending.err, Not(HasSubstr("secret")));
    }
    EXPECT_EQ(db.count<Nvn>(), 0);
    EXPECT_FALSE(std::filesystem::exists("missing.db") || std::filesystem::exists("RRU.txt"));
    EXPECT_EQ(contents_of("foreign"), std::string(4096, 'x'));
    EXPECT_EQ(contents_of("empty"), "");
}

}  // namespace
}  // namespace dezor
