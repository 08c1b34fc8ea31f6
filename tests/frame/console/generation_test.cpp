/*
 * Presses the generate button of the console against a test database and checks what a run leaves
 * behind: novelties in Nvn, a totals row in Tev, message boxes and the trace log. The fixture
 * stores one employee with one active seizure, so an undisturbed run books one novelty. Fixture,
 * run and database share glo, vsy and prompts, so what a test changes in memory has to be stored
 * before a press that should read it from a table. The last two tests take the unattended entry
 * instead of the button.
 */
#include "frame/console/generation.h"

#include "platform/dictionary/security.h"
#include "platform/dictionary/seizures.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

class Console : public PayrollTest {
protected:
    Console() {
        vsy.envio_emb = "XX";
        store_run_rows();
        hire({.empleado = "E1"});
        add_concept("5010");
        // The value carries half a cent: a run books it as 100.01, so cutting the third decimal or
        // keeping it would both show in the totals.
        add(Ebe{.empleado = "E1", .concepto = "5010", .valor = 100.005, .forma_d = "V", .estado = "A"});
    }

    // Messages are cleared first, so a test sees the boxes of its last press alone; documents and
    // stops keep growing from press to press. The options are prepared afresh each time, as if the
    // window had just been opened.
    Generation press_generate(const Text<2>& typed = "XX") {
        prompts.messages.clear();
        return dezor::generate(suite, typed, prepare_console(suite));
    }
};

TEST_F(Console, BooksTheTotalsOnceAndThenRefuses) {
    // A totals row without novelties does not count as generated: the first press goes through and
    // overwrites the 99. The second press is refused because of what the first one booked.
    Tev stale{.numero = 99};
    RunKey::of(glo).stamp(stale);
    add(stale);

    EXPECT_EQ(press_generate(), Generation::generated);
    const Tev tev = db.first<Tev>().value();
    EXPECT_EQ(tev.numero, 1);
    EXPECT_EQ(tev.t_valores, 100.01);
    EXPECT_EQ(tev.usuario, "ana");
    EXPECT_EQ(tev.estado, "1");

    EXPECT_EQ(press_generate(), Generation::already_generated);
    EXPECT_THAT(prompts.messages, ElementsAre("Envio XX ya generado - Revise|ATENCION"));
    EXPECT_EQ(db.count<Nvn>(), 1);
}

TEST_F(Console, ReplacesATotalsRowLeftFromBeforeRatherThanAddingOne) {
    Tev stale{.t_valores = 5, .numero = 99};
    RunKey::of(glo).stamp(stale);
    add(stale);

    press_generate();
    // One row with numero 1 means the old row was replaced; adding to it would have given 100, and
    // inserting beside it two rows.
    EXPECT_EQ(db.count<Tev>(), 1);
    EXPECT_EQ(db.first<Tev>()->numero, 1);
}

TEST_F(Console, RollsTheWholeRunBackWhenOneNoveltyCannotBeAdded) {
    hire({.empleado = "E2"});
    add(Ebe{.empleado = "E2", .n_embargo = "2", .concepto = "5010", .valor = 7, .forma_d = "V", .estado = "A"});
    if (on_postgresql()) {
        // The function body is itself a quoted string, hence the doubled quotes. It has to return
        // NEW, because a BEFORE trigger that returns null silently skips the row, and E1 would
        // then be lost without an error.
        db.engine().run_script(
            "CREATE OR REPLACE FUNCTION refuse_e2() RETURNS trigger LANGUAGE plpgsql AS "
            "'BEGIN IF NEW.EMPLEADO = ''E2'' THEN RAISE ''refused''; END IF; RETURN NEW; END';"
            "CREATE TRIGGER refuse_e2 BEFORE INSERT ON NVN FOR EACH ROW EXECUTE FUNCTION refuse_e2()");
    } else {
        // In SQLite, ABORT undoes the failing statement but leaves the transaction open, so
        // removing what was inserted before it is left to the run.
        db.engine().run_script(
            "CREATE TRIGGER refuse_e2 BEFORE INSERT ON NVN WHEN NEW.EMPLEADO = 'E2' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }

    EXPECT_EQ(press_generate(), Generation::failed);
    EXPECT_EQ(db.count<Nvn>(), 0);
    EXPECT_EQ(db.count<Tev>(), 0);
    // The totals in memory must go back to zero along with the tables, or a later press would
    // start from the amounts of the failed run.
    EXPECT_EQ(glo.numero, 0);
    EXPECT_EQ(glo.valores, 0);
}

// Nothing spoiled is restored, so each case runs with the earlier ones still broken and passes
// only if its own check comes before theirs. The table therefore lists the checks from last to
// first: the final case still shows envio YY from the one above, yet the empty month is what gets
// reported.
TEST_F(Console, ChecksTheRunKeyInOrder) {
    const struct {
        std::function<void()> spoil;
        const char* message;
        const char* line;
    } cases[] = {
        {[&] { empty<Cpr>(); }, "Periodo no definido|Atencion", "periodo no definido Atencion"},
        {[&] { empty<Nom>(); }, "NOMNA no definidA|Atencion", "NOMINA no definidA Atencion"},
        {[&] { empty<Env>(); }, "Envio no definido|Atencion", "Envio no definido Atencion"},
        {[&] { empty<Cnm>(); }, "Clase de Nomina no definido|Atencion", "Clase de Nomina no definido Atencion"},
        {[&] { empty<Tnm>(); }, "Ciclo de Nomina no definido|Atencion", "Ciclo de Nomina no definido Atencion"},
        {[&] { glo.envio = "YY"; }, "Envio no corresponde al Modulo YY XX|Revise ",
         "Envio no corresponde al Modulo YY ENVIADO XX Revise "},
        {[&] { glo.mes = ""; }, "Diligencie Campos de la Pantalla|Revise ",
         "Revise Parametros enviados por WEB  GLO:TIPO_NOM MS glo:clase_nom 01 glo:ano 2026 glo:mes  glo:prd 1 glo:envio YY"},
    };
    for (const auto& [spoil, message, line] : cases) {
        spoil();
        suite.qrt.proceso_web = "";
        EXPECT_EQ(press_generate(), Generation::refused);
        EXPECT_THAT(prompts.messages, ElementsAre(message));

        // With proceso_web filled, the same refusal goes to the trace log as one line and no box
        // opens. The log is cleared beforehand so that it holds this case's line alone.
        suite.qrt.proceso_web = "KWEB.exe ";
        trace.clear();
        press_generate();
        EXPECT_EQ(traced(), std::string(line) + '\n');
        EXPECT_THAT(prompts.messages, IsEmpty());
    }
}

TEST_F(Console, WarnsOfAMissingMinimumAndOfAPolicyButGoesOn) {
    empty<Esso>();
    db.execute(Sql("UPDATE ENV SET POLITICA = 'P1'"));
    EXPECT_EQ(press_generate(), Generation::generated);
    EXPECT_THAT(prompts.messages, ElementsAre("Tabla ESSO SAL_MIN_LEGA = 0  Para el año 2026|Atencion",
                                              "Indico una Politica de Generacion EN ENVIOS |Atencion NO SE UTILIZA"));
}

TEST_F(Console, ShowsTheTraceLogOnlyWhenTheRunWroteToIt) {
    trace.write("from an earlier run");
    press_generate();
    EXPECT_EQ(traced(), "");
    EXPECT_THAT(prompts.documents, IsEmpty());

    // Emptying Nvn is enough to let the same shipment run again, although the Tev row of the first
    // press is still there.
    empty<Nvn>();
    add(Ebe{.empleado = "E1", .n_embargo = "OLD"});
    press_generate();
    EXPECT_EQ(traced(), fmt::format("Para el Proceso Ogen_Tne - Generacion de Novedades de Embargos {}\n"
                                    "        El Usuario ana De la Empresa La Ceiba\n VERSION 1.0\n"
                                    " PARA EL EMPLEADO E1 EL EMBARGO OLD NO ESTA ACTIVO \n",
                                    Date::today()));
    EXPECT_THAT(prompts.documents, ElementsAre("RRU.txt"));
}

// The lines of a command that has the log open as the run begins are still to be read: they stay, also when the run has
// nothing to say and the command ends meanwhile.
TEST_F(Console, KeepsInTheTraceLogTheLinesOfACommandThatHadItOpenWhenTheRunBegan) {
    // This second log on the same path stands for the other command. It is flushed so that its
    // line is in the file before the run begins, and closed from the progress callback, halfway
    // through.
    auto command = std::make_unique<TraceLog>(trace.path());
    command->write("de la orden");
    command->flush();
    prompts.on_progress = [&] { command.reset(); };
    press_generate();
    // Proves that the callback ran; otherwise the log would have stayed open throughout and the
    // case would not be tested.
    ASSERT_EQ(command, nullptr);
    EXPECT_THAT(traced(), testing::StartsWith("de la orden\nPara el Proceso Ogen_Tne"));
    EXPECT_THAT(prompts.documents, IsEmpty());

    empty<Nvn>();
    empty<Tev>();
    press_generate();
    EXPECT_EQ(traced(), "") << "once no other process has it open, the log is emptied again";
}

TEST_F(Console, UndoesTheNoveltiesWhenTheTotalsCannotBeBooked) {
    // Here the novelties go in and the booking after them fails. The database's error goes to
    // stops, while the user's message names the shipment.
    refuse_writes_to(Tev::table());
    EXPECT_EQ(press_generate(), Generation::failed);
    EXPECT_THAT(prompts.stops, ElementsAre(HasSubstr("refused")));
    EXPECT_THAT(prompts.messages, ElementsAre("Envio XX No generado - Revise|Atencion"));
    EXPECT_EQ(db.count<Nvn>(), 0);
    EXPECT_EQ(glo.numero, 0);
}

// A console left open kept routing by the codes it read when it opened: the seizures went under their old shipment
// kind, and were deducted a second time when their new one was generated; their new one was not generated at all.
TEST_F(Console, RoutesByTheCodesThatAnotherWorkstationStoredSinceTheWindowOpened) {
    // Has to be taken before the update, so that these options still hold XX as the seizures' code
    // while the table says YY.
    const ConsoleOptions opened_before = prepare_console(suite);
    add(Env{.envio = "YY", .automatico = "S"});
    db.execute(Sql("UPDATE VSY SET ENVIO_EMB = 'YY'"));

    glo.envio = "YY";
    EXPECT_EQ(dezor::generate(suite, "YY", opened_before), Generation::generated);
    glo.envio = "XX";
    EXPECT_EQ(dezor::generate(suite, "XX", opened_before), Generation::nothing_written);
    EXPECT_THAT(each(db.all<Nvn>(), &Nvn::envio), ElementsAre("YY"));
}

TEST_F(Console, GeneratesNothingForAKindWithoutAGenerator) {
    // The code differs from the fixture's XX in case alone. Its Env row makes it a defined
    // shipment, so the outcome is nothing_written and not refused.
    add(Env{.envio = "xx"});
    EXPECT_EQ(press_generate("xx"), Generation::nothing_written);
    EXPECT_THAT(prompts.messages, ElementsAre("Envio xx No generado - Revise|Atencion"));
    EXPECT_EQ(db.count<Tev>(), 0);
}

TEST_F(Console, NeverOpensAnEmptyTraceLogForAKindWithoutAGenerator) {
    add(Ebe{.empleado = "E1", .n_embargo = "OLD"});
    press_generate();
    ASSERT_THAT(prompts.documents, ElementsAre("RRU.txt"));

    add(Env{.envio = "xx"});
    press_generate("xx");
    // Documents are not cleared between presses, so a single entry shows that the second press
    // opened nothing.
    EXPECT_THAT(prompts.documents, ElementsAre("RRU.txt"));
    EXPECT_EQ(traced(), "");
}

TEST_F(Console, ChoosesTheAttendanceGeneratorUnattendedAsTheWindowDoes) {
    // XX now stands for both seizures and attendance. The rows are stored again because the
    // constructor had saved them without this code.
    vsy.envio_ctlas = "XX";
    store_run_rows();
    set("dezor:cntrFechas", "S");
    go_unattended();
    generate_unattended(suite, "", "");
    EXPECT_THAT(traced(),
                HasSubstr("Para el Proceso ogen_tnca_val - Generacion de Novedades de Control de Asistencia"));
}

TEST_F(Console, RunsUnattendedOnlyForTheUsersListed) {
    go_unattended();
    // Once the procedure lists luis, the fixture's user ana is refused and books nothing.
    add(Qrtder{.procedimiento = "ZTGEN:WINNOVEDADES", .usuario = "luis"});
    EXPECT_EQ(generate_unattended(suite, "", ""), Outcome::refused);
    EXPECT_EQ(db.count<Nvn>(), 0);

    suite.qrt.usuario = "luis";
    EXPECT_EQ(generate_unattended(suite, "", ""), Outcome::done);
}

}  // namespace
}  // namespace dezor
