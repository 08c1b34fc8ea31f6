/*
 * Follows one Services object through a Lifecycle, which fills it when constructed, takes the
 * host's objects at init(), stops at kill() and withdraws the error handler when destroyed.
 * Services is declared first because it is read after the Lifecycle is gone.
 */
#include "module/lifecycle.h"

#include <gmock/gmock.h>

#include "support/scratch.h"

namespace dezor {
namespace {

TEST(Lifecycle, AdoptsOnlyWhatTheHostGivesAndOnlyOnce) {
    Services services;
    ErrorHandler hosts;
    ErrorHandler later;
    {
        Lifecycle lifecycle(services);
        const IniFile* own_settings = services.settings;
        ASSERT_TRUE(own_settings && services.errors);

        lifecycle.init(&hosts, nullptr);
        lifecycle.init(&later, nullptr);
        EXPECT_EQ(services.errors, &hosts);
        EXPECT_EQ(services.settings, own_settings);
        // The sibling gets the host's null settings, not the ones that the Lifecycle made for
        // itself.
        EXPECT_TRUE(services.siblings.back().running && services.siblings.back().settings == nullptr);

        lifecycle.kill();
        lifecycle.init(&later, nullptr);
        EXPECT_FALSE(services.siblings.back().running);
    }
    EXPECT_EQ(services.errors, nullptr);
}

TEST(Lifecycle, BringsPreferencesTranslationsAndSearch) {
    const ScratchFolder folder;
    write_file("DEZOR.INI", "[Textos]\nSalir = Cerrar\n");
    Services services;
    const Lifecycle lifecycle(services);
    services.settings->update("Vista", "Zoom", "150");

    EXPECT_EQ(services.translator->translated("Salir"), "Cerrar");
    EXPECT_EQ(IniFile("DEZOR.INI").fetch("Vista", "Zoom"), "150");
    EXPECT_EQ(IniFile("DEZOR.INI").fetch("Textos", "Salir"), "Cerrar");
    // Words match in another order, in another case and by their beginnings; one word not found,
    // as mensual below, is enough to refuse.
    EXPECT_TRUE(services.matcher->matches("Nómina quincenal", "QUIN  nóm"));
    EXPECT_FALSE(services.matcher->matches("Nómina quincenal", "quin mensual"));
}

}  // namespace
}  // namespace dezor
