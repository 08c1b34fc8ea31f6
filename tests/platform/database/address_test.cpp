/*
 * Checks that a password is left out of an address that is shown, and masked in a message that
 * quotes it, whether it stands before the host or among the parameters.
 */
#include "platform/database/address.h"

#include <gmock/gmock.h>

namespace dezor {
namespace {

TEST(Address, ShowsAServerWithoutItsPassword) {
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {
        {"postgresql://u:secret@h:5432/d", "postgresql://u@h:5432/d"},
        {"postgres://u:secret@h/d?sslmode=disable", "postgres://u@h/d?sslmode=disable"},
        {"postgresql://u@h/d?password=secret", "postgresql://u@h/d"},
        {"postgresql://h/d?password=secret&sslmode=disable", "postgresql://h/d?sslmode=disable"},
        {"postgresql://h/d?sslmode=disable&password=secret&password=secret", "postgresql://h/d?sslmode=disable"},
        {"postgresql://u:se/c@ret@h/d", "postgresql://u@h/d"},  // a mistyped password, unescaped
        {"postgresql://u@h/d?application_name=a:b", "postgresql://u@h/d?application_name=a:b"},
        {"payroll.db", "payroll.db"},
    };
    // In se/c@ret@h the password ends at the last @, and a colon among the parameters, as in a:b,
    // starts no password.
    for (const auto& [given, shown] : cases) {
        EXPECT_EQ(without_password(given), shown) << given;
    }
}

TEST(Address, MasksThePasswordAsTypedAndAsDecodedInAServerMessage) {
    // %65 is e and %68 is h, so each password has a typed and a decoded form.
    const std::string address = "postgresql://u:s%65cret@h/d?password=ot%68er";
    EXPECT_EQ(hiding_password(R"(bad "s%65cret", "secret", "ot%68er" and "other")", address),
              R"(bad "***", "***", "***" and "***")");
}

}  // namespace
}  // namespace dezor
