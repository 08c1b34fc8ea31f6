/*
 * Looks up a procedure's help among all the stored texts and shows it in a message, or says that
 * none is registered, so that the user gets an answer either way.
 */
#include "platform/framework/help.h"

#include "platform/dictionary/security.h"

namespace dezor {

void o_traertf(Suite& suite, std::string_view procedure) {
    std::string topic(procedure);
    std::ranges::replace(topic, ':', '_');

    const std::vector<Qrtayu> texts = suite.db.all<Qrtayu>();
    const auto help = std::ranges::find_if(texts, [&](const Qrtayu& text) { return text.tema.is(topic); });
    suite.say({help == texts.end() ? "Este procedimiento no tiene ayuda registrada." : help->texto.str(),
               fmt::format("Ayuda de {}", procedure), Icon::none});
}

}  // namespace dezor
