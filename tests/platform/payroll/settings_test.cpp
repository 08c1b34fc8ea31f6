/*
 * Checks how settings are looked up and turned into numbers: variables set for one concept,
 * variables of the whole process, and the conversion of their text. Each lookup test plants its
 * rows, builds a Tables over the same database and asks varcptgen or leervsv for the answer. A
 * filled row wins over blank ones of the same name whatever their case, and the fallback or
 * default answers once no value is left. The number tests need no rows.
 */
#include "platform/payroll/settings.h"

#include "support/payroll_test.h"

namespace dezor {
namespace {

using ConceptVariables = SuiteTest;

TEST_F(ConceptVariables, TakeTheConceptsOwnValueElseTheirFallback) {
    constexpr ConceptVariable rounding{.key = "Nvn:TpRedondeo", .fallback = "N"};
    set_for("1001", "nvn:tpredondeo", "S");
    set_for("1002", "Nvn:TpRedondeo", "");
    Tables tables(db);

    EXPECT_EQ(varcptgen(tables, "1001", rounding), "S") << "names match in any case";
    EXPECT_EQ(varcptgen(tables, "1002", rounding), "N") << "a blank value is no value";
    EXPECT_EQ(varcptgen(tables, "1003", rounding), "N") << "a concept that sets none";
    EXPECT_EQ(varcptgen(tables, "1003", ConceptVariable{.key = "Nvn:TpRedondeo"}), "");
}

// For 1005, "B" is inserted before "A" and "A" still answers, so the order is not that of
// insertion; capitals come before small letters in byte order.
TEST_F(ConceptVariables, AnswerByTheirNameInAnyCaseAccentsIncludedTheFirstInTheTablesOrder) {
    set_for("1004", "Nvn:Días", "S");
    set_for("1005", "nvn:tpredondeo", "B");
    set_for("1005", "NVN:TPREDONDEO", "A");
    Tables tables(db);

    EXPECT_EQ(varcptgen(tables, "1004", ConceptVariable{.key = "NVN:DÍAS "}), "S");
    EXPECT_EQ(varcptgen(tables, "1004 ", ConceptVariable{.key = "nvn:días"}), "S") << "trailing blanks never count";
    EXPECT_EQ(varcptgen(tables, "1005", ConceptVariable{.key = "Nvn:TpRedondeo"}), "A");
}

// The blank row in capitals comes first, so a lookup that stopped at the first matching name would
// answer "N".
TEST_F(ConceptVariables, AreNotHiddenByABlankRowUnderTheSameNameInAnotherCase) {
    constexpr ConceptVariable rounding{.key = "Nvn:TpRedondeo", .fallback = "N"};
    set_for("1006", "NVN:TPREDONDEO", "");
    set_for("1006", "nvn:tpredondeo", "B");
    Tables tables(db);

    EXPECT_EQ(varcptgen(tables, "1006", rounding), "B");
}

using ProcessVariables = SuiteTest;

TEST_F(ProcessVariables, AreNotHiddenByABlankRowUnderTheSameName) {
    const Setting control{"Ogen_Tnic", "Kvic:CtlProrroga", "Dias Para Control de Prorrogas de incapacidades",
                          Setting::numeric, "0"};
    struct Row {
        const char* idvariable;
        const char* relacion;
        const char* dato;
    };
    const struct {
        std::string_view rows_are;
        std::vector<Row> rows;
        std::string_view answer;
    } cases[] = {
        {"typed in small letters beside a blank row in capitals, which comes first",
         {{"Kvic:CtlProrroga", "", ""}, {"kvic:ctlprorroga", "", "90"}},
         "90"},
        {"typed in capitals beside a blank row", {{"KVIC:CTLPRORROGA", "", "90"}, {"Kvic:CtlProrroga", "", ""}}, "90"},
        {"typed under a relation beside a blank row with none",
         {{"Kvic:CtlProrroga", "", ""}, {"Kvic:CtlProrroga", "01", "90"}},
         "90"},
        {"two values: the first in the table's order",
         {{"KVIC:CTLPRORROGA", "", "30"}, {"kvic:ctlprorroga", "", "90"}},
         "30"},
        {"all blank: the default", {{"Kvic:CtlProrroga", "", ""}, {"kvic:ctlprorroga", "", ""}}, "0"},
    };
    for (const auto& [rows_are, rows, answer] : cases) {
        // The cases share one database: a 90 left by an earlier case would answer where all rows
        // are blank and "0" is expected.
        db.execute(Sql("DELETE FROM VSV"));
        for (const Row& row : rows)
            db.insert(Vsv{.idvariable = row.idvariable, .relacion = row.relacion, .dato = row.dato});
        Tables tables(db);
        EXPECT_EQ(leervsv(tables, control), answer) << rows_are;
    }
}

// The code is joined to the key: "Ine:promedio" with "eg" finds "Ine:promedioEG" in any case. With
// "AT" no row matches, and the answer is the fallback "M", not the "S" of the bare key.
TEST_F(ConceptVariables, KeptForEachCodeAreReadByKeyAndCode) {
    constexpr ConceptVariable average{.key = "Ine:promedio", .fallback = "M"};
    set_for("INC", "Ine:promedioEG", "A");
    set_for("INC", "Ine:promedio", "S");
    Tables tables(db);

    EXPECT_EQ(varcptgen(tables, "INC", average, "eg"), "A");
    EXPECT_EQ(varcptgen(tables, "INC", average, "AT"), "M") << "another code's value is its own";
    EXPECT_EQ(varcptgen(tables, "INC", average), "S");
}

TEST(SettingNumbers, AreBlankForZeroAndNamedWhenTheyHoldNoNumber) {
    EXPECT_EQ(setting_number("Vlr_2", Answer(" 1750905.5 ")), 1750905.5);
    EXPECT_EQ(setting_number("Vlr_2", Answer("")), 0) << "a setting left blank is not set";
    // A parser that stops at the first odd character would take "1.750.905" as 1.75 and "20%" as
    // 20, and strtod accepts "nan"; the whole text must be a finite number.
    for (const char* typed : {"1.750.905", "1,750,905", "875452,5", "$400000", "20%", "abc", "nan"}) {
        try {
            setting_number("Vlr_2", Answer(typed));
            ADD_FAILURE() << typed << " read as a number";
        } catch (const BadData& bad) {
            EXPECT_EQ(bad.what(), fmt::format("Vlr_2 '{}' no es un numero", typed));
        }
    }
    EXPECT_EQ(column_number(" 2 ", "REE:ESTADO"), 2);
    EXPECT_EQ(column_number("  ", "REE:ESTADO"), 0);
    EXPECT_THROW(column_number("x", "REE:ESTADO"), BadData);
}

}  // namespace
}  // namespace dezor
