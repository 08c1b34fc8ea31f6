/*
 * Checks rules that several runs share: rounding a novelty, telling a foreign payroll, finding the
 * salary in force and holding back an action's effects. The first two are called through C
 * functions that take little as arguments and work on the suite's buffers, so a test fills Vsy or
 * Emp before the call. The salary lookups read the tables, and the action is run as a whole.
 */
#include "frame/run/employee_rules.h"
#include "platform/payroll/salaries.h"
#include "support/payroll_test.h"

extern "C" {
// Returns nothing: the rounded value is left in the valor of the Nvn buffer.
void O_REDONDEAVRLNVN(const char* concepto, double value, unsigned char debug);
int O_CTRLNOMINA(const char* mode, const char* tipo_nom, const char* clase_nom);
}

namespace dezor {
namespace {

using SharedRules = PayrollTest;

TEST_F(SharedRules, RoundOnlyMarkedConceptsOfTheRoundingGroup) {
    suite.buffers.of<Vsy>().agrup_redondeo = "RED";
    // Rounding needs both the group row and the mark. Exactly half goes down, so 150.5 gives 150
    // and 150.51 gives 151.
    add(Cad{"RED", "BOTH"}, Cad{"RED", "GRP"}, Cad{"RED", "LOW"}, Cad{"RED", "sml"});
    set_for("BOTH", "Nvn:TpRedondeoNvn", "S");
    set_for("SML", "Nvn:TpRedondeoNvn", "S");
    set_for("LOW", "Nvn:TpRedondeoNvn", "s");
    set_for("MARK", "Nvn:TpRedondeoNvn", "S");
    const struct {
        const char* rule;
        const char* concepto;
        double value;
        double stored;
    } cases[] = {
        {"marked and in the group: fifty cents stay with the payer", "BOTH", 150.5, 150},
        {"marked and in the group: a cent more goes to the employee", "BOTH", 150.51, 151},
        {"the mark is read in any case", "LOW", 150.5, 150},
        {"the group may name the concept in small letters", "SML", 150.5, 150},
        {"in the group but not marked: cents kept", "GRP", 150.5, 150.5},
        {"marked but not in the group: cents kept", "MARK", 150.5, 150.5},
        {"a longer code is read by its first four characters", "BOTHER", 150.5, 150},
    };
    for (const auto& [rule, concepto, value, stored] : cases) {
        O_REDONDEAVRLNVN(concepto, value, 0);
        EXPECT_EQ(suite.buffers.of<Nvn>().valor, stored) << rule;
    }

    // A group typed in small letters is none: the cents would be kept unseen.
    suite.buffers.of<Vsy>().agrup_redondeo = "red";
    O_REDONDEAVRLNVN("BOTH", 150.5, 0);
    EXPECT_THAT(prompts.stops, ElementsAre(HasSubstr("VSY:AGRUP_REDONDEO red no existe")));
    O_REDONDEAVRLNVN("GRP", 150.5, 0);
    EXPECT_EQ(suite.buffers.of<Nvn>().valor, 150.5) << "nor asked for whole units";
}

// A result of 1 means foreign. Mode uno compares with the employee's payroll, QN 01, and DOS with
// the run's, MS 01; S answers 1 and N answers 0 for both. The blank after QN must not make it
// differ.
TEST_F(SharedRules, TellForeignPayrollsByMode) {
    suite.buffers.of<Emp>() = {.tipo_nom = "QN", .clase_nom = "01"};
    const struct {
        const char* mode;
        int employees_payroll;
        int runs_payroll;
    } cases[] = {{"uno", 0, 1}, {"DOS", 1, 0}, {"S", 1, 1}, {"N", 0, 0}};
    for (const auto& [mode, employees_payroll, runs_payroll] : cases) {
        EXPECT_EQ(O_CTRLNOMINA(mode, "QN ", "01"), employees_payroll) << mode;
        EXPECT_EQ(O_CTRLNOMINA(mode, "MS", "01"), runs_payroll) << mode;
    }
}

TEST_F(SharedRules, FindTheSalaryInForce) {
    Emp emp = hire({.empleado = "E1", .f_ult_salar = Date(2026, 3, 10)}, 200);
    add(Hsl{.empleado = "E1", .f_aumento = Date(2026, 3, 20), .salario = 300},
        Hsl{.empleado = "E1", .f_aumento = Date(2025, 1, 1), .salario = 100});
    Tables tables(db);

    // Before the first recorded salary there is none, and the caller gets a null pointer.
    EXPECT_EQ(salary_at(tables, emp, Date(2024, 12, 31)), nullptr);
    EXPECT_EQ(salary_at(tables, emp, Date(2025, 1, 1))->salario, 100);
    // The employee's own 200, in force since 10 March, wins over the history row of 20 March. With
    // the last change left out the answer falls back to 100, not to that later 300.
    EXPECT_EQ(salary_at(tables, emp, Date(2026, 3, 30))->salario, 200);
    EXPECT_EQ(salary_at(tables, emp, Date(2026, 3, 30), LastChange::left_out)->salario, 100);
    EXPECT_EQ(o_cnshsl(tables, emp)->salario, 200);
    emp.cnshsl = 0;
    EXPECT_EQ(o_cnshsl(tables, emp)->salario, 300);
}

TEST_F(SharedRules, KeepFilesAndMessagesUntilTheActionEnds) {
    const auto work = [&](bool fails) {
        return Action::perform(suite, "", [&](Action& action) {
            action.output_file("out").write("new");
            action.say({"told"});
            EXPECT_THAT(prompts.messages, IsEmpty());
            if (fails) throw Failure("broken");
        });
    };
    // The failing run comes first, because the successful one creates the file and would spoil the
    // check that none exists. A Failure thrown inside becomes the outcome failed, its text goes to
    // stops, and both file and message are dropped.
    EXPECT_EQ(work(true), Outcome::failed);
    EXPECT_FALSE(std::filesystem::exists("out"));
    EXPECT_THAT(prompts.stops, ElementsAre("broken"));

    prompts.messages.clear();
    EXPECT_EQ(work(false), Outcome::done);
    EXPECT_EQ(contents_of("out"), "new");
    EXPECT_THAT(prompts.messages, ElementsAre("told|"));
}

}  // namespace
}  // namespace dezor
