/*
 * Checks the condition that o_verselfsv builds from a user's QRTFIL rows to limit which rows of a
 * table that user sees.
 */
#include "platform/framework/rules.h"

#include "support/payroll_test.h"

namespace dezor {
namespace {

using RowFilter = SuiteTest;

TEST_F(RowFilter, AdmitsOnlyTheUsersOwnValuesAndTakesNoneAsSql) {
    add(Nom{"QN", "01"}, Nom{"QN", "02"}, Nom{"QN", "03"}, Nom{"MS", "01"}, Qrtfil{"luis", "NOM", "CLASE_NOM", "02"});
    EXPECT_EQ(o_verselfsv(suite, Nom::table()).text(), "");

    // Values of one column add up while columns narrow each other: class 01 or 03, and type QN,
    // which leaves MS 01 out.
    add(Qrtfil{"ana", "NOM", "CLASE_NOM", "01"}, Qrtfil{"ana", "nom", "clase_nom", "03"},
        Qrtfil{"ana", "NOM", "TIPO_NOM", "QN"}, Qrtfil{"ana", "NOM", "TIPO_NOM", "') OR ('1' = '1"});
    const std::vector<Nom> seen = db.all<Nom>(Sql("SELECT * FROM NOM WHERE ") + o_verselfsv(suite, Nom::table()));
    EXPECT_THAT(each(seen, &Nom::clase_nom), ElementsAre("01", "03"));

    // A column name becomes part of the statement itself, so an unknown one is refused.
    add(Qrtfil{"ana", "NOM", "1 = 1 OR TIPO_NOM", "QN"});
    EXPECT_THROW(o_verselfsv(suite, Nom::table()), Failure);
}

}  // namespace
}  // namespace dezor
