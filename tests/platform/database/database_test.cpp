/*
 * Holds the database layer to one behaviour on SQLite and PostgreSQL: values, order, numbering,
 * batches, failures and lost connections. Inside a Transaction writes wait in batches, and a read,
 * a commit or a full batch sends them, so a failure can surface long after the call that caused
 * it; many tests check that it still names the right row or statement. A Transaction destroyed
 * without commit() undoes its writes, which several tests use to show that nothing was kept. Tests
 * of sessions and networks run on PostgreSQL alone, and put a proxy between client and server or
 * end the session from a second connection.
 */
#include <array>
#include <limits>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/database/postgresql/connection.h"
#include "platform/dictionary/seizures.h"
#include "support/loopback_proxy.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

using Engines = DatabaseTest;

// The text holds characters with a meaning in SQL literals, in PostgreSQL's COPY format and in
// array literals. 0.1 + 0.2 comes back equal only if 17 significant digits are kept, and 1 << 40
// does not fit in 32 bits.
TEST_F(Engines, GiveBackEveryKindOfValue) {
    const Nvn full{.cnsnvn = 1,
                   .empleado = "O'Ñ\t\\N\n\"{,}",
                   .valor = 0.1 + 0.2,
                   .f_p_liq = Date(2026, 2, 28),
                   .operacion = "5",
                   .cnshsl = 1LL << 40,
                   .fecha_inicio = {Date(2026, 3, 1), Time(22, 30, 15)}};
    const Tev totals{.envio = "EM", .t_valores = 1.005, .hora_gen = Time(9, 5)};
    Transaction transaction(db);
    // The second row has nothing but its key, so that absent values travel in the same batch as
    // full ones.
    add(full, Nvn{.cnsnvn = 2}, totals);
    EXPECT_THAT(db.all<Nvn>(), ElementsAre(full, Nvn{.cnsnvn = 2}));
    EXPECT_THAT(db.all<Tev>(), ElementsAre(totals));

    Nvn second = full;
    second.cnsnvn = 2;
    db.update(second, second.empleado, second.valor, second.f_p_liq, second.operacion, second.cnshsl,
              second.fecha_inicio);
    EXPECT_EQ(db.find<Nvn>(2), second);
    // Both rows hold the text by now; finding them shows that a bound value is escaped in the same
    // way as a stored one.
    EXPECT_EQ(db.number(Sql("SELECT COUNT(*) FROM NVN WHERE EMPLEADO = ?", full.empleado)), 2);
}

// Each row sets a column that the rows before it left out, so a batch shaped by its first row
// would lose the value. The last novelty again has only a key, which shows that no value is
// carried over from the row before.
TEST_F(Engines, StoreAValueOfAnyKindInAColumnThatTheRowsBeforeLeftOut) {
    const Nvn novelties[] = {{.cnsnvn = 1},
                             {.cnsnvn = 2, .empleado = "E1"},
                             {.cnsnvn = 3, .valor = -0.5},
                             {.cnsnvn = 4, .f_p_liq = Date(2026, 3, 2)},
                             {.cnsnvn = 5, .cnshsl = 7},
                             {.cnsnvn = 6, .fecha_inicio = {Date(2026, 3, 1), Time(8, 0)}},
                             {.cnsnvn = 7}};
    const Tev totals[] = {{.envio = "A"}, {.envio = "B", .hora_gen = Time(9, 5)}, {.envio = "C", .t_valores = 2.5}};
    Transaction transaction(db);
    for (const Nvn& nvn : novelties) add(nvn);
    for (const Tev& tev : totals) add(tev);
    EXPECT_THAT(db.all<Nvn>(), ElementsAreArray(novelties));
    EXPECT_THAT(db.all<Tev>(), ElementsAreArray(totals));
}

TEST_F(Engines, StoreAMissingOperationAsOneBlankAndNoDateAsNull) {
    // Two rows have no date and are the ones selected below; the middle one has a date and an
    // operation, so it stays out.
    add(Nvn{}, Nvn{.f_p_liq = Date(2026, 1, 1), .operacion = "2"}, Nvn{});
    const auto cursor = db.engine().query(Sql("SELECT OPERACION FROM NVN WHERE F_P_LIQ IS NULL"), Engine::Size::any);
    for (int row = 0; row < 2; ++row) {
        ASSERT_TRUE(cursor->next());
        EXPECT_EQ(cursor->text(0), " ");
    }
}

/// A date left empty and a text that is no date both read as no date, but only the second as unreadable, so that a
/// reader that needs the day can say which it met; a date or a moment alike.
TEST_F(Engines, ReadATextThatIsNoDateAsUnreadable) {
    for (const BadDate& bad : bad_dates()) {
        const std::string reason = bad.stored.value_or("NULL");
        // The table is emptied on every turn because each one stores its row under key 1.
        empty<Nvn>();
        add(Nvn{.cnsnvn = 1, .f_p_liq = Date(2026, 3, 1), .fecha_inicio = {Date(2026, 3, 1), Time(8, 0)}});
        spoil(Nvn::table(), "F_P_LIQ", bad, Sql(""));
        spoil(Nvn::table(), "FECHA_INICIO", bad, Sql(""));
        const Nvn read = db.find<Nvn>(1).value();
        EXPECT_FALSE(read.f_p_liq.is_set()) << reason;
        // With left_empty() true the date is merely unset; with any other bad text it is unset and
        // unreadable as well.
        EXPECT_EQ(read.f_p_liq.is_unreadable(), !bad.left_empty()) << reason;
        EXPECT_EQ(read.fecha_inicio.date.is_unreadable(), !bad.left_empty()) << reason;
    }
    // A real day written by the same route reads as that day, so it is the text that makes a date
    // unreadable, not the way it was stored.
    spoil(Nvn::table(), "F_P_LIQ", {"2026-03-24", ""}, Sql(""));
    EXPECT_EQ(db.find<Nvn>(1).value().f_p_liq, Date(2026, 3, 24));
}

TEST_F(Engines, MatchKeysThatOtherProgramsPaddedWithBlanks) {
    Transaction transaction(db);
    for (int number = 0; number < 3000; ++number) add(Emp{.empleado = std::to_string(number), .tipo_nom = "MS"});
    // The script has to see the 3,000 employees still waiting in the batch. Each is copied with
    // two blanks after the key, so that "17" becomes "17  ", and ANALYZE gives the planner the
    // true size of the tables.
    db.engine().run_script("INSERT INTO EBE (EMPLEADO) SELECT CAST(EMPLEADO || '  ' AS text) FROM EMP; ANALYZE");

    // Blanks are ignored on both sides: the padded keys match the plain ones, and the value "MS "
    // finds the rows stored as "MS".
    EXPECT_EQ(
        db.all<Ebe>(Sql("SELECT * FROM EBE WHERE EMPLEADO IN (SELECT EMPLEADO FROM EMP WHERE TIPO_NOM = ?)", "MS "))
            .size(),
        3000);
    // The script gave ESTADO no value, and a NULL would not equal a blank, so this counts rows
    // whose column was filled in by the table itself.
    EXPECT_EQ(db.number(Sql("SELECT COUNT(*) FROM EBE WHERE ESTADO = ' '")), 3000);
}

TEST_F(Engines, AgreeOnTheOrderOfTiesAndMissingDates) {
    const Date day(2026, 1, 1);
    add(Ebe{.cnsebe = 3, .f_ini = day}, Ebe{.cnsebe = 2}, Ebe{.cnsebe = 1, .f_ini = day});
    const auto order = [&](const Sql& sql) { return each(db.all<Ebe>(sql), &Ebe::cnsebe); };
    // Without an order of its own a selection comes by key. Below, a missing date sorts lowest,
    // first ascending and last descending, while rows 1 and 3 of the same day stay in ascending
    // key order both ways.
    EXPECT_THAT(order(select_all<Ebe>()), ElementsAre(1, 2, 3));
    EXPECT_THAT(order(Sql("SELECT * FROM EBE ORDER BY EBE.F_INI ")), ElementsAre(2, 1, 3));
    EXPECT_THAT(order(Sql("SELECT * FROM EBE ORDER BY F_INI DESC")), ElementsAre(1, 3, 2));

    // Another program's time after the day leaves an employee's row of that day, as the server keeps it: the key
    // still decides.
    db.execute(Sql("UPDATE EBE SET F_INI = '2026-01-01 08:00:00' WHERE CNSEBE = 1"));
    // Compared with its time, row 1 at 08:00 would come after row 3 at midnight; compared by day
    // they tie, and key 1 goes first.
    EXPECT_THAT(order(Sql("SELECT * FROM EBE ORDER BY EBE.EMPLEADO, EBE.F_INI ")), ElementsAre(2, 1, 3));
    EXPECT_THAT(order(Sql("SELECT * FROM EBE ORDER BY EMPLEADO, F_INI DESC")), ElementsAre(1, 3, 2));
    EXPECT_THAT(order(Sql("SELECT * FROM EBE ORDER BY EBE.F_INI ")), ElementsAre(2, 1, 3));
    // A key order that the statement itself asks for is kept: 3 before 1, although the time alone
    // would put 1 first.
    EXPECT_THAT(order(Sql("SELECT * FROM EBE ORDER BY F_INI DESC, CNSEBE DESC")), ElementsAre(3, 1, 2));

    // The bad data of a row put back in its place is still named as that row's.
    db.execute(Sql("UPDATE EBE SET VALOR = 'NaN' WHERE CNSEBE = 3"));
    std::vector<std::pair<Whole, bool>> read;
    Rows<Ebe> rows = db.select<Ebe>(Sql("SELECT * FROM EBE ORDER BY EMPLEADO, F_INI"));
    // is_sound() speaks of the row that next() gave last, so it is asked before the next call.
    // Only row 3 may be reported, although it shares its day with row 1 and the two are put in key
    // order.
    for (const Ebe* ebe = rows.next(); ebe; ebe = rows.next()) read.emplace_back(ebe->cnsebe, rows.is_sound());
    EXPECT_THAT(read, ElementsAre(testing::Pair(2, true), testing::Pair(1, true), testing::Pair(3, false)));
}

/// A NULL text comes before every text on both engines, as on SQLite, and a blank or trailing blanks tie with none or
/// fewer of them, so the key decides. The code that an index groups rows by, when sorted first, keeps the engine's
/// own place of a NULL, so that the index serves: a row of no one is paid to no one.
TEST_F(Engines, AgreeOnTheOrderOfMissingBlankAndPaddedTexts) {
    for (const auto& [cnsebe, name] : {std::pair<Whole, const char*>{1, "B"}, {2, "A "}, {3, "A"}, {4, " "}, {5, ""}}) {
        add(Ebe{.cnsebe = cnsebe, .empleado = "E1", .n_embargo = name});
    }
    add(Ebe{.cnsebe = 6, .empleado = "E1"});
    // As other programs store them: padded, blank, empty and NULL.
    db.execute(
        Sql("UPDATE EBE SET N_EMBARGO = CASE CNSEBE WHEN 2 THEN 'A ' WHEN 4 THEN ' ' WHEN 5 THEN '' "
            "WHEN 6 THEN NULL ELSE N_EMBARGO END"));
    const auto order = [&](const Sql& sql) { return each(db.all<Ebe>(sql), &Ebe::cnsebe); };
    // NULL is first (6), then blank and empty tie (4, 5), then "A " and "A" tie (2, 3), then "B"
    // (1). Descending reverses the groups but not the keys inside them.
    EXPECT_THAT(order(Sql("SELECT * FROM EBE ORDER BY EMPLEADO, N_EMBARGO")), ElementsAre(6, 4, 5, 2, 3, 1));
    EXPECT_THAT(order(Sql("SELECT * FROM EBE ORDER BY EBE.N_EMBARGO DESC")), ElementsAre(1, 2, 3, 4, 5, 6));

    // The other five rows tie on E1 and come by key; only the place of row 1 differs, as
    // PostgreSQL sorts NULL last and SQLite first.
    db.execute(Sql("UPDATE EBE SET EMPLEADO = NULL WHERE CNSEBE = 1"));
    EXPECT_THAT(order(Sql("SELECT * FROM EBE ORDER BY EMPLEADO")),
                on_postgresql() ? ElementsAre(2, 3, 4, 5, 6, 1) : ElementsAre(1, 2, 3, 4, 5, 6));
}

TEST_F(Engines, NumberRowsAfterThoseNumberedByHand) {
    Transaction transaction(db);
    // A row without a key takes the number after the highest one so far: 1, then 11 after the 10
    // given by hand, not 2.
    add(Ebe{}, Ebe{.cnsebe = 10}, Ebe{});
    EXPECT_THAT(each(db.all<Ebe>(), &Ebe::cnsebe), ElementsAre(1, 10, 11));
}

TEST_F(Engines, NumberRowsAfterThoseThatOtherProgramsNumbered) {
    // These rows bypass add(), so the next number has to come from what the table holds: 8 after
    // 7.
    db.execute(Sql("INSERT INTO EBE (CNSEBE) VALUES (1), (7)"));
    add(Ebe{});
    EXPECT_THAT(each(db.all<Ebe>(), &Ebe::cnsebe), ElementsAre(1, 7, 8));
}

TEST_F(Engines, NeverHandOutANumberThatAnOpenTransactionHolds) {
    if (!on_postgresql()) GTEST_SKIP() << "a file has one writer at a time";
    add(Ebe{.cnsebe = 10});
    Transaction transaction(db);
    // This row takes 11 and stays uncommitted, so no other session can see it in the table.
    add(Ebe{});
    ASSERT_TRUE(db.find<Ebe>(11));

    Database other(connect(database.address()));
    // Both connections are used by this one thread, so a wait for the open transaction would never
    // end; after 1,000 ms the server turns such a wait into an error.
    other.execute(Sql("SET lock_timeout = 1000"));
    other.insert(Ebe{.cnsebe = 5});
    // The highest key visible here is 10, yet 11 is held by the other session, so the row gets 12.
    // The 5 given by hand just before does not pull the numbering back.
    other.insert(Ebe{});
    EXPECT_THAT(each(db.all<Ebe>(), &Ebe::cnsebe), ElementsAre(5, 10, 11, 12));
}

TEST_F(Engines, OpenALostSessionAgainButNeverUnderATransaction) {
    if (!on_postgresql()) GTEST_SKIP() << "a file has no session";
    Database administrator(connect(database.address()));
    // Asking for the process number also sends any rows that wait, so they belong to the session
    // that is then ended. pg_terminate_backend waits up to 10,000 ms for its end, so the next
    // statement surely meets a dead connection.
    const auto cut_session = [&] {
        const Whole session = truncated(db.number(Sql("SELECT pg_backend_pid()")));
        administrator.execute(Sql("SELECT pg_terminate_backend(?, 10000)", session));
    };
    // B is lost with the session. Were the connection opened again in silence, C would be stored
    // without B, half of one action.
    const auto interrupted_action = [&] {
        Transaction transaction(db);
        add(Cpt{.concepto = "B"});
        cut_session();
        add(Cpt{.concepto = "C"});
        transaction.commit();
    };
    // With no transaction open nothing is lost by connecting again, so A is stored without the
    // caller noticing.
    cut_session();
    add(Cpt{.concepto = "A"});
    EXPECT_THROW(interrupted_action(), DatabaseError);
    EXPECT_THAT(each(db.all<Cpt>(), &Cpt::concepto), ElementsAre("A"));
}

// A workstation switched off or cut from the network in the middle of a run says nothing to the server, which kept its
// session, and the run's locks, for the two hours of the system's default, every other workstation waiting on them.
TEST_F(Engines, HaveTheServerFindAVanishedWorkstationWithinMinutes) {
    if (!on_postgresql()) GTEST_SKIP() << "a file has no session";
    const auto setting = [&](const char* name) {
        return db.number(Sql("SELECT CAST(current_setting(?) AS INTEGER)", name));
    };
    // A silent peer is given up after the idle time plus one interval for each probe, in seconds;
    // the sum has to stay within three minutes.
    EXPECT_LE(setting("tcp_keepalives_idle") + setting("tcp_keepalives_interval") * setting("tcp_keepalives_count"),
              180);
    // On a Unix-domain socket these settings read as zero, which would pass the check above
    // without proving anything.
    EXPECT_GT(setting("tcp_keepalives_idle"), 0) << "the session is not one over the network";
}

TEST_F(Engines, AskAfterALostCommitWhatBecameOfIt) {
    if (!on_postgresql()) GTEST_SKIP() << "a file commits on this machine, with no connection to lose";
    const struct {
        const char* reason;
        const char* code;
        bool server_stays_away;
        const char* reported;
    } cases[] = {
        {"the server says that it committed", "A", false, "committed"},
        {"a server that cannot be asked leaves it in doubt", "B", true, "in doubt"},
    };
    for (const auto& [reason, code, server_stays_away, reported] : cases) {
        // The proxy is declared before the connection that runs through it, so it is destroyed
        // after that connection.
        LoopbackProxy proxy(server_address());
        Database through_proxy(connect(proxy.address_of(database.address())));
        Transaction transaction(through_proxy);
        through_proxy.insert(Cpt{.concepto = code});
        // Armed only now, so that connecting and inserting pass untouched and the cut falls on the
        // commit. The server has then committed, but its answer does not arrive; staying away also
        // keeps the client from connecting again to ask.
        proxy.arm(LoopbackProxy::Cut::after_the_commit, server_stays_away);
        const auto commit = [&]() -> std::string {
            try {
                return transaction.commit() == Committed::found_after_a_lost_answer ? "committed" : "answered";
            } catch (const CommitInDoubt&) {
                return "in doubt";
            }
        };
        EXPECT_EQ(commit(), reported) << reason;
        EXPECT_TRUE(proxy.has_cut()) << reason;
        // The fixture's own connection does not use the proxy and finds the row in both cases: the
        // doubt is the client's, not the server's.
        EXPECT_TRUE(db.find<Cpt>(code)) << reason;
    }
}

TEST_F(Engines, GiveUpAfterAStatedTimeOnAServerThatFallsSilentAndLeaveTheDatabaseWhole) {
    if (!on_postgresql()) GTEST_SKIP() << "only a server can fall silent";
    using namespace std::chrono_literals;
    postgresql::Patience& patience = postgresql::patience();
    const postgresql::Patience usual = patience;
    // The limits are shared by the whole process. They are shortened so that the test takes
    // seconds, and the copy taken above is put back at the end for the tests that follow.
    patience = {.silence = 1000ms, .asking = 2s};
    const struct {
        const char* when;
        LoopbackProxy::Cut cut;
        std::function<void(Database&, Transaction&)> waits;
        const char* said;
    } cases[] = {
        {"a statement", LoopbackProxy::Cut::never,
         [](Database& through, Transaction&) { through.number(Sql("SELECT COUNT(*) FROM CPT")); },
         "ni dio razon de la sesion: se da por perdida la conexion"},
        {"a commit", LoopbackProxy::Cut::at_the_commit,
         [](Database&, Transaction& transaction) { transaction.commit(); }, "no se sabe si el servidor lo confirmo"},
    };
    for (const auto& [when, cut, waits, said] : cases) {
        SCOPED_TRACE(when);
        {
            // Leaving this block destroys the connection and then the proxy, which lets the server
            // learn that its client is gone.
            LoopbackProxy proxy(server_address());
            Database through_proxy(connect(proxy.address_of(database.address())));
            Transaction transaction(through_proxy);
            through_proxy.insert(Cpt{.concepto = "A"});
            // Counting forces the waiting insert out, so the server holds an uncommitted row that
            // it will have to undo.
            EXPECT_EQ(through_proxy.number(Sql("SELECT COUNT(*) FROM CPT")), 1);  // The row is at the server.
            // A statement is to meet a network that is already silent; a commit has to be sent
            // first, so there the silence is armed to begin with it.
            cut == LoopbackProxy::Cut::never ? proxy.fall_silent() : proxy.arm(cut);

            const auto started = std::chrono::steady_clock::now();
            EXPECT_THAT(failure_of<Failure>([&] { waits(through_proxy, transaction); }), HasSubstr(said));
            const auto waited = std::chrono::steady_clock::now() - started;
            // Silence, a session that cannot connect, as long again for a late answer, and for the commit the look
            // for its outcome.
            EXPECT_GE(waited, 5s);
            // The lower bound is 1 s of silence and twice the 2 s of asking, 5 s in all. The upper
            // bound leaves room for a slow machine, and for the commit also for the look for its
            // outcome.
            EXPECT_LE(waited, cut == LoopbackProxy::Cut::never ? 8s : 16s);
        }
        // The server hears of it once the network is back, and undoes what the session had not committed.
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (db.count<Cpt>() != 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(100ms);
        EXPECT_EQ(db.count<Cpt>(), 0);
    }
    patience = usual;
}

TEST_F(Engines, RefuseATransactionInsideAnotherAndLeaveThatOneWhole) {
    {
        const Transaction undone(db);
        add(Cpt{.concepto = "A"});
        // The refusal leaves the outer transaction usable: A, written before it, and B, written
        // after it, are both counted below and both undone at the end of the block.
        EXPECT_THROW(Transaction(db).commit(), TransactionUnderWay);
        add(Cpt{.concepto = "B"});
        EXPECT_EQ(db.count<Cpt>(), 2);
    }
    EXPECT_EQ(db.count<Cpt>(), 0);
}

TEST_F(Engines, RoundADecimalThatAnotherProgramStored) {
    // The nearest double to 1.005 lies slightly below it, so plain rounding of the binary value
    // would give 1.00; the decimal as written rounds to 1.01.
    db.execute(Sql("INSERT INTO TEV (T_VALORES) VALUES (1.005)"));
    EXPECT_EQ(db.first<Tev>().value().t_valores, 1.01);
}

// The writes differ in table action and in the columns they set, so they cannot all share one
// batch. A ends at 4 after 1, 2 and 3, and B is inserted, removed and inserted again with 5.
TEST_F(Engines, ApplyMixedWritesInTheOrderSent) {
    Transaction transaction(db);
    Cpt cpt{.concepto = "A", .valor = 1};
    add(cpt, Cpt{.concepto = "B", .valor = 1});
    cpt.valor = 2;
    db.update(cpt, cpt.valor);
    cpt.valor = 3;
    db.update(cpt, cpt.valor, cpt.factor);
    cpt.valor = 4;
    db.update(cpt, cpt.valor, cpt.factor);
    db.remove(Cpt{.concepto = "B"});
    add(Cpt{.concepto = "B", .valor = 5});
    const Cpt not_there_yet{.concepto = "C", .valor = 9};
    // C does not exist yet, so this update changes no row. Sent after the insert that follows, it
    // would turn the 6 into a 9.
    db.update(not_there_yet, not_there_yet.valor);
    add(Cpt{.concepto = "C", .valor = 6});
    EXPECT_THAT(each(db.all<Cpt>(), &Cpt::valor), ElementsAre(4, 5, 6));
}

TEST_F(Engines, StreamALargeSourceWhileWriting) {
    Transaction transaction(db);
    for (int number = 1; number <= 12'000; ++number) add(Ebe{.valor = 1.0 * number});
    // The selection stays open while its own table is updated and another is filled, and neither
    // may end it, repeat a row or skip one. The wide text in each novelty makes the written data
    // large too.
    for (Ebe ebe : db.select<Ebe>()) {
        add(Nvn{.valor = ebe.valor, .observacion = std::string(200, 'x')});
        ebe.pag_acm = 1;
        db.update(ebe, ebe.pag_acm);
    }
    transaction.commit();
    // The sum of 1 to 12,000 is 12,000 * 12,001 / 2 = 72,006,000. The sum below is 12,000 if each
    // row was marked.
    EXPECT_EQ(db.number(Sql("SELECT SUM(VALOR) FROM NVN")), 72'006'000);
    EXPECT_EQ(db.number(Sql("SELECT SUM(PAG_ACM) FROM EBE")), 12'000);
}

/// Inside a transaction a large selection comes in parts, of more rows where the rows are narrow: every row comes once
/// and in order, whether the selection ends on the end of a part or just past it.
TEST_F(Engines, ReadALargeSelectionWholeAndInOrderWhereverItsPartsEnd) {
    Transaction transaction(db);
    for (Whole number = 1; number <= 20'001; ++number) add(Ebe{.cnsebe = number}, Nvn{.cnsnvn = number});
    for (const Whole rows : {4'000, 4'001, 10'896, 10'897, 20'000, 20'001}) {
        for (const Sql& selection : {Sql("SELECT CNSEBE FROM EBE WHERE CNSEBE <= ? ORDER BY CNSEBE", rows),
                                     Sql("SELECT * FROM NVN WHERE CNSNVN <= ? ORDER BY CNSNVN", rows)}) {
            const auto cursor = db.engine().query(selection, Engine::Size::any);
            // Counting stops at the first key that is not the next one, so reaching the full
            // number rules out a gap, a repeated row and a wrong order together.
            Whole read = 0;
            while (cursor->next() && cursor->whole(0) == read + 1) ++read;
            EXPECT_EQ(read, rows) << selection.shown();
        }
    }
}

/// The server reads a later part while the run goes through the one before: should that part fail, the run hears of
/// it in the selection's words at its next step, whether it reads on or writes.
TEST_F(Engines, NameASelectionWhoseLaterPartFailsAtTheRunsNextStep) {
    if (!on_postgresql()) GTEST_SKIP() << "a file reads each row only when it is asked for";
    Transaction loading(db);
    for (Whole number = 1; number <= 4'001; ++number) add(Ebe{.cnsebe = number});
    // Committed on its own, because each turn below ends in a rollback and needs the rows again.
    loading.commit();
    // Unsorted, each row is judged only as its part is read: the 4,001st divides by zero.
    const Sql selection("SELECT CNSEBE FROM EBE WHERE 1 / (CNSEBE - 4001) <= 0");
    for (const bool reads_on : {true, false}) {
        SCOPED_TRACE(reads_on ? "reading on" : "writing");
        const auto next_step = [&] {
            Transaction transaction(db);
            const auto cursor = db.engine().query(selection, Engine::Size::any);
            for (int row = 0; row < 4'000; ++row) ASSERT_TRUE(cursor->next());
            // In the writing case the insert is sound; the failure it meets belongs to the
            // selection, and naming the insert would mislead.
            reads_on ? static_cast<void>(cursor->next()) : db.insert(Cpt{.concepto = "A"});
            transaction.commit();
        };
        std::string named = "no failure";
        try {
            next_step();
        } catch (const DatabaseError& error) {
            named = error.statement;
        }
        EXPECT_EQ(named, selection.shown());
    }
    EXPECT_EQ(db.count<Cpt>(), 0);
}

TEST_F(Engines, NameTheRowThatFailedAndKeepNothing) {
    try {
        Transaction transaction(db);
        for (const char* name : {"first", "second", "third"}) {
            // "first" and "second" both take key A and "third" takes B. The batch may be sent only
            // after the third row, so the failure has to be traced back to the second.
            db.insert(Cpt{.concepto = *name == 't' ? "B" : "A"}, {{.prompt = "adding {subject}"}, name});
        }
        transaction.commit();
        FAIL() << "a repeated key was accepted";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.worded(error.form.prompt), "adding second");
    }
    EXPECT_EQ(db.count<Cpt>(), 0);
}

// A run marks source rows in runs of one value, and may mark a row again before it reads the table.
TEST_F(Engines, ApplyUpdatesThatGiveManyRowsTheSameValuesInTheOrderSent) {
    Transaction transaction(db);
    for (int number = 1; number <= 150; ++number) add(Ebe{.valor = 1});
    for (Whole number = 1; number <= 150; ++number) {
        // Whole division makes runs of equal values: 0 for rows 1 to 69, 1 for 70 to 139 and 2 for
        // 140 to 150.
        const Ebe ebe{.cnsebe = number, .pag_acm = static_cast<double>(number / 70)};
        db.update(ebe, ebe.pag_acm);
        if (number == 100) {
            // Row 95 was marked 1 moments ago and may still be waiting. Rows 70 to 100 are 31, so
            // without it 30 ones and this 5 make 35; the sum has to send the waiting updates
            // first.
            const Ebe again{.cnsebe = 95, .pag_acm = 5};
            db.update(again, again.pag_acm);
            EXPECT_EQ(db.number(Sql("SELECT SUM(PAG_ACM) FROM EBE")), 30 * 1 + 5);
        }
    }
    const Ebe last{.cnsebe = 150, .valor = 9, .pag_acm = 8};
    db.update(last, last.valor, last.pag_acm);
    transaction.commit();
    // Of the 70 rows marked 1, row 95 has 5 instead; of the 11 marked 2, row 150 has 8 instead: 69
    // + 5 + 20 + 8 = 102.
    EXPECT_EQ(db.number(Sql("SELECT SUM(PAG_ACM) FROM EBE")), 69 * 1 + 5 + 10 * 2 + 8);
    EXPECT_EQ(db.number(Sql("SELECT SUM(VALOR) FROM EBE")), 149 + 9);
}

// Each row is written back with figures of its own, more rows than go in one statement; a row may be written again
// before the first write of it has gone, or before the table is read.
TEST_F(Engines, ApplyUpdatesThatGiveEachRowItsOwnValuesInTheOrderSent) {
    Transaction transaction(db);
    for (int number = 1; number <= 150; ++number) add(Ebe{.valor = 1});
    add(Cpt{.concepto = "A", .valor = 1}, Cpt{.concepto = "B", .valor = 2});
    for (Whole number = 1; number <= 150; ++number) {
        const Ebe ebe{.cnsebe = number, .valor = 2, .pag_acm = static_cast<double>(number)};
        db.update(ebe, ebe.valor, ebe.pag_acm);
        if (number == 10 || number == 100) {
            // Rows 5 and 95 are written a second time, five rows after the first, and the later
            // 1,000 has to win. At row 100 the sum is 5,050 less 5 and 95 plus 2,000, which is
            // 6,950.
            const Ebe again{.cnsebe = number - 5, .valor = 2, .pag_acm = 1'000};
            db.update(again, again.valor, again.pag_acm);
        }
        if (number == 100) {
            EXPECT_EQ(db.number(Sql("SELECT SUM(PAG_ACM) FROM EBE")), 5'050 - 5 - 95 + 2'000);
        }
    }
    // B is written twice with A between, out of key order; the 30 sent last has to stand, not the
    // 20.
    for (const auto& [concepto, valor] : {std::pair{"B", 20.0}, {"A", 10.0}, {"B", 30.0}}) {
        const Cpt cpt{.concepto = concepto, .valor = valor};
        db.update(cpt, cpt.valor);
    }
    transaction.commit();
    EXPECT_EQ(db.number(Sql("SELECT SUM(PAG_ACM) FROM EBE")), 11'325 - 5 - 95 + 2'000);
    EXPECT_EQ(db.number(Sql("SELECT SUM(VALOR) FROM EBE")), 300);
    EXPECT_THAT(each(db.all<Cpt>(), &Cpt::valor), ElementsAre(10, 30));
}

// Sent in another order than their keys', the first row that cannot take its value is the one named, whether the rows
// are marked alike or each written back with values of its own.
TEST_F(Engines, NameTheFirstUpdateSentThatFailed) {
    add(Cpt{.concepto = "A", .descripcion = "x", .valor = 1}, Cpt{.concepto = "B", .descripcion = "y", .valor = 2},
        Cpt{.concepto = "C", .descripcion = "x", .valor = 3}, Cpt{.concepto = "D", .descripcion = "y", .valor = 7});
    // Two rows may not share both texts and value. With 7 for all, C becomes (x, 7) first, A then
    // repeats it, and B repeats the (y, 7) that D already has.
    db.engine().run_script("CREATE UNIQUE INDEX CPT_ONCE ON CPT (DESCRIPCION, VALOR)");
    for (const bool own_values : {false, true}) {
        SCOPED_TRACE(own_values ? "values of its own" : "the same values");
        try {
            Transaction transaction(db);
            double factor = 1;
            // Both A and B are refused in this order, and A was sent first. Applied in key order A
            // would succeed and B would be named.
            for (const char* name : {"C", "A", "B"}) {
                // The growing factor gives each row values of its own: 2, 3 and 4.
                const Cpt cpt{.concepto = name, .valor = 7, .factor = ++factor};
                const Sender sender{{.prompt = "marking {subject}"}, name};
                own_values ? db.update_as(sender, cpt, cpt.valor, cpt.factor) : db.update_as(sender, cpt, cpt.valor);
            }
            transaction.commit();
            FAIL() << "a value that the index refuses was accepted";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.worded(error.form.prompt), "marking A");
        }
        // The sum is unchanged at 13, so C was undone too and the second turn starts from the same
        // rows.
        EXPECT_EQ(db.number(Sql("SELECT SUM(VALOR) FROM CPT")), 1 + 2 + 3 + 7);
    }
}

// Each row goes with a row of another table, as a run writes a novelty beside each source row that it marks.
TEST_F(Engines, ReadEveryRowWrittenSoFarAndNameTheOneThatFailsInALongRun) {
    try {
        Transaction transaction(db);
        for (Whole number = 1; number <= 130; ++number) {
            db.insert(Ebe{.cnsebe = number, .valor = static_cast<double>(number)});
            db.insert(Nvn{.valor = static_cast<double>(number)});
        }
        // Each of these reads has to send what waits for its table first; 130 * 131 / 2 = 8,515 in
        // both tables.
        EXPECT_EQ(db.count<Ebe>(), 130);
        EXPECT_EQ(db.number(Sql("SELECT SUM(VALOR) FROM EBE")), 8'515);
        EXPECT_EQ(db.number(Sql("SELECT SUM(VALOR) FROM NVN")), 8'515);
        for (Whole number = 131; number <= 200; ++number) {
            // Row 170 repeats key 100, which was sent long before, so the clash is with a row of
            // an earlier batch.
            const Ebe ebe{.cnsebe = number == 170 ? 100 : number, .valor = static_cast<double>(number)};
            db.insert(ebe, {{.prompt = "adding {subject}"}, std::to_string(number)});
            // The novelties carry another prompt, so a failure pinned on the wrong table would
            // show in the words.
            db.insert(Nvn{.valor = static_cast<double>(number)}, {{.prompt = "adding novelty {subject}"}, "beside"});
        }
        transaction.commit();
        FAIL() << "a repeated key was accepted";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.worded(error.form.prompt), "adding 170");
    }
    // The first 130 rows had been read back, but were never committed, so they go as well.
    EXPECT_EQ(db.count<Ebe>(), 0);
    EXPECT_EQ(db.count<Nvn>(), 0);
}

TEST_F(Engines, NumberRowsInTheirOrderWhileAnotherTableIsChangedBetweenThem) {
    add(Cpt{.concepto = "A", .valor = 1});
    Transaction transaction(db);
    const Cpt changed{.concepto = "A", .valor = 2};
    for (Whole number = 1; number <= 100; ++number) {
        // The value records the order of insertion and the key is left to be numbered, so the two
        // agree only if the rows kept their order.
        db.insert(Ebe{.valor = static_cast<double>(number)});
        // One change to another table in the middle must neither hold back nor reorder the
        // numbered rows around it.
        if (number == 50) db.update(changed, changed.valor);
    }
    transaction.commit();
    const std::vector<Ebe> stored = db.all<Ebe>();
    ASSERT_EQ(stored.size(), 100U);
    for (const Ebe& ebe : stored) EXPECT_EQ(ebe.valor, static_cast<double>(ebe.cnsebe)) << ebe.cnsebe;
    EXPECT_EQ(db.find<Cpt>("A")->valor, 2);
}

TEST_F(Engines, NameTheRowThatFailedBySubjectsMadeAsItIsWritten) {
    int made = 0;
    try {
        Transaction transaction(db);
        for (const char* name : {"first", "second", "third"}) {
            // The subject is built by a call instead of being passed as text; the counter shows
            // how often that happens.
            const auto subject = [&] {
                ++made;
                return std::string(name);
            };
            db.insert(Cpt{.concepto = *name == 't' ? "B" : "A"}, {{.prompt = "adding {subject}"}, {}, subject});
        }
        transaction.commit();
        FAIL() << "a repeated key was accepted";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.worded(error.form.prompt), "adding second");
    }
    EXPECT_EQ(db.count<Cpt>(), 0);
    // Both engines send rows in batches inside a transaction, and need every subject before they answer.
    EXPECT_EQ(made, 3);
}

// A run's subject holds the values it names, and is gone with its row's sender long before the batch fails.
TEST_F(Engines, NameTheRowThatFailedBySubjectsKeptPastTheirSender) {
    try {
        Transaction transaction(db);
        for (const char* name : {"the first row", "the second row", "the third row"}) {
            // The function owns its text and is destroyed at the end of each turn, while the
            // sender holds only a pointer to it. What is needed later has to be taken over during
            // insert().
            const KeptSubject subject = [named = std::string(name) + " of the batch"] { return named; };
            db.insert(Cpt{.concepto = name[4] == 't' ? "B" : "A"},
                      {.form = {.prompt = "adding {subject}"}, .kept = &subject});
        }
        transaction.commit();
        FAIL() << "a repeated key was accepted";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.worded(error.form.prompt), "adding the second row of the batch");
    }
    EXPECT_EQ(db.count<Cpt>(), 0);
}

TEST_F(Engines, AdviseInitWhenAStatementNamesWhatAnEarlierVersionLeftOut) {
    add(Ebe{.cnsebe = 1}, Cpt{.concepto = "A"});
    // Takes away one column and one table, as if the database had been created before they
    // existed.
    db.engine().run_script("ALTER TABLE EBE DROP COLUMN N_EMBARGO; DROP TABLE TEV");
    // Only a statement that names the missing column can fail on it, so the text is set here and
    // in the insert below.
    const Ebe named{.cnsebe = 1, .n_embargo = "A1"};
    const struct {
        const char* reason;
        std::function<void()> statement;
        bool advised;
    } cases[] = {
        {"a query", [&] { db.number(Sql("SELECT COUNT(N_EMBARGO) FROM EBE")); }, true},
        {"an insert", [&] { add(Ebe{.cnsebe = 2, .n_embargo = "A1"}); }, true},
        {"an update", [&] { db.update(named, named.n_embargo); }, true},
        {"a table", [&] { db.count<Tev>(); }, true},
        {"a repeated key is no such fault", [&] { add(Cpt{.concepto = "A"}); }, false},
    };
    for (const auto& [reason, statement, advised] : cases) {
        // No transaction is open, so each statement fails at once and by itself. A statement that
        // does not fail gives "no failure", which is checked first, since it would otherwise pass
        // as not advised.
        const std::string failure = failure_of<DatabaseError>(statement);
        EXPECT_NE(failure, "no failure") << reason;
        EXPECT_EQ(failure.ends_with(" - Base de datos de una version anterior: ejecute dezor init para ponerla al dia"),
                  advised)
            << reason << ": " << failure;
    }
}

TEST_F(Engines, NeverStoreWhatIsNotANumberOrADate) {
    // The value is refused on the client's side with BadData, not by the engine; the day after the
    // last valid one is refused in the same way.
    EXPECT_THROW(add(Ebe{.valor = std::numeric_limits<double>::quiet_NaN()}), BadData);
    EXPECT_THROW(add(Ebe{.f_ini = Date::last() + 1}), BadData);
    EXPECT_EQ(db.count<Ebe>(), 0);
}

TEST_F(Engines, KeepTheCopyInMemoryTrueAfterAnUpdate) {
    add(Emp{.empleado = "E1", .tipo_nom = "MS"});
    Tables tables(db);
    // This is a copy, so changing it does not touch the row in memory until update() writes both
    // that row and the database. The padded key finds the employee stored as "MS".
    Emp emp = *tables.having<&Emp::tipo_nom>("MS ").front();
    emp.org.dpto = "NEW";
    tables.update(emp, emp.org);
    EXPECT_EQ(tables.find<Emp>("E1")->org.dpto, "NEW");
    EXPECT_EQ(db.find<Emp>("E1"), emp);

    const Emp& held = *tables.having<&Emp::tipo_nom>("MS").front();
    emp.org.dpto = "HELD";
    // Here the caller hands over the row that memory holds, along with its new state, and both
    // memory and database have to follow.
    tables.replace(held, emp, emp.org);
    EXPECT_EQ(tables.find<Emp>("E1")->org.dpto, "HELD");
    EXPECT_EQ(db.find<Emp>("E1"), emp);
}

/// What creating the database says, in a process of a user whom the rights on folders stop, as they do not stop root.
std::string failure_to_create(const std::string& path) {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        // Each process closes the end of the pipe that it does not use. Were the parent to keep
        // the writing end open, its read() would never see the end of the data.
        close(ends[0]);
        constexpr uid_t nobody = 65534;
        // The group is changed first, because once the user is no longer root setgid() would be
        // refused.
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(1);
        const std::string said = failure_of<Failure>([&] { connect(path, IfMissing::create); });
        // _exit() leaves without running the exit handlers or flushing the buffers that the child
        // shares by copy with the test program.
        _exit(write(ends[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    close(ends[1]);
    std::string said;
    std::array<char, 512> buffer{};
    // The pipe is emptied before waiting for the child, so a child blocked on a full pipe cannot
    // hold up both. One that failed before writing leaves an empty text.
    for (ssize_t got = 0; (got = read(ends[0], buffer.data(), buffer.size())) > 0;) said.append(buffer.data(), got);
    close(ends[0]);
    waitpid(child, nullptr, 0);
    return said;
}

TEST(DatabaseFiles, SayInTheClerksWordsWhyTheyCannotBeOpened) {
    const ScratchFolder folder;
    // The child may run as another user, who needs the right to enter this folder to reach the
    // paths below.
    std::filesystem::permissions(".", std::filesystem::perms(0755));
    std::filesystem::create_directory("ro");
    // Without the right to write, the folder can be entered but no file can be created in it.
    std::filesystem::permissions("ro", std::filesystem::perms(0555));

    const struct {
        const char* path;
        const char* said;
    } cases[] = {
        {"sin/carpeta.db", "sin/carpeta.db: unable to open database file - No existe el archivo o la carpeta"},
        {"ro/nueva.db", "ro/nueva.db: unable to open database file - Permiso denegado"},
    };
    for (const auto& [path, said] : cases) EXPECT_EQ(failure_to_create(path), said);
    EXPECT_FALSE(std::filesystem::exists("ro/nueva.db"));
}

TEST(Statements, AreShownWithTheirValues) {
    // Only two values are given: the question mark inside quotes is text and takes none. The quote
    // in the name is doubled, as SQL writes it.
    const Sql sql("A = ? AND B = '?' AND C = ?", "O'Ñ", Date(2026, 3, 1));
    EXPECT_EQ(sql.shown(), "A = 'O''Ñ' AND B = '?' AND C = '20260301'");
    // With this format the same date is shown with slashes in place of the eight digits.
    EXPECT_THAT(sql.shown("@D10"), HasSubstr("'2026/03/01'"));
}

}  // namespace
}  // namespace dezor
