/*
 * Checks a built library against a full list of names: the defined dynamic symbols that nm prints
 * must equal the fixed names plus one for each loan policy, in any order.
 */
#include <gmock/gmock.h>

#include "loans/policy_list.h"
#include "platform/values/text.h"
#include "support/scratch.h"

namespace dezor {
namespace {

TEST(Library, ExportsItsProceduresAndNothingElse) {
    const ScratchFolder folder;
    // The link gives the shell command a fixed name, so the build folder's path needs no quoting.
    std::filesystem::create_symlink(build_folder() / "lib/libdezor.so", "library");
    ASSERT_EQ(std::system("nm --dynamic --defined-only --just-symbols library > symbols"), 0);
    const std::string symbols = contents_of("symbols");

    std::string procedures_by_name =
        "DEZOR_INIT DEZOR_KILL "
        "ZTGEN_WINNOVEDADES ZTGEN_EXTRAENV ZTGEN_EXPNVN ZTGEN_ENVIOMODULO DEZOR_VER_VSV DEZOR_WINGENCES TNP_TP_NV "
        "DEZOR_SLCNOMINAS DEZOR_GENENVIOSNOM DEZOR_GENCPR DEZOR_GENNOMINAVAC DEZOR_EMPVACPRD ZTGEN_IMPNVN "
        "ZTGEN_NOM2202 DEZOR_WINFCT DEZOR_SLCFCT DEZOR_CRITERIOS_IMP "
        "OGEN_DEST OGEN_PTLQ OGEN_TNAJ OGEN_TNCA OGEN_TNCA_VAL OGEN_TNK OGEN_TNNP OGEN_TNT OGEN_TNAP OGEN_TNIC "
        "OGEN_ECNC OGEN_IMP OGEN_TNAX OGEN_TNE OGEN_TNHE OGEN_TNR OGEN_VIN OGEN_CES OGEN_TNP "
        "O_REDONDEAVRLNVN O_CTRLNOMINA O_TRAETURNO";
#define DEZOR_EXPORTED_POLICY(NAME, function, reads) procedures_by_name += " " #NAME;
    DEZOR_LOAN_POLICIES(DEZOR_EXPORTED_POLICY)
#undef DEZOR_EXPORTED_POLICY
    const auto procedures = split(procedures_by_name, ' ');
    // There are 41 fixed names and 22 policies; a policy added to the list changes this count.
    ASSERT_EQ(procedures.size(), 63);
    // The last newline is cut off so that it does not count as an empty name.
    EXPECT_THAT(split(std::string_view(symbols).substr(0, symbols.size() - 1), '\n'),
                testing::UnorderedElementsAreArray(procedures));
}

}  // namespace
}  // namespace dezor
