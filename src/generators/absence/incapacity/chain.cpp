/*
 * Rebuilds the chain of an extension from the employee's history and decides from its length how
 * it is paid. verprorroga finds the first episode, then adds the extensions that name it, and the
 * running total sets the pay. verdiscontinuos works apart from this, on qinep, so it sees just the
 * extensions that colaprorroga has queued by then.
 */
#include "generators/absence/incapacity/chain.h"

namespace dezor::incapacity {
namespace {

const Ine* first_of_controlled_chain(const Episode& episode) {
    const Ine& ine = episode.ine;
    if (episode.settings.ctlprorroga <= 0 || episode.type.prcprorroga <= 0) return nullptr;
    if (!is_extension(ine) || !ine.fecha_ant.is_set()) return nullptr;
    const Ine* first = episode.employee.episode_starting(ine.fecha_ant);
    return first && is_first_episode(*first) ? first : nullptr;
}

void add_link(Chain& chain, const Ine& ine, DateRange dates, double fct) {
    // An episode whose last day was typed before its first holds no day of the chain, rather than taking days off it.
    const double days = std::max(days_of(dates), 0) * fct;
    chain.diastpine += days;
    if (is_closed(ine)) chain.diasacuine += days;
    if (is_closed(ine) && is_extension(ine)) chain.diassolop += days;
    // The link keeps the total with its own days in it, and a pointer into the employee's history,
    // which must outlive the chain.
    chain.links.push_back({&ine, dates, chain.diastpine});
}

ExtensionPay pay_of(const Episode& episode, double diastpine) {
    // A total equal to the limit is still paid in full. The days are scaled: at a limit of 90, a
    // half-time employee's 180 calendar days come to 90.
    if (diastpine <= episode.settings.ctlprorroga) return ExtensionPay::in_full;
    const bool has_table = episode.inc.ctlprorroga == 1 && !episode.inc.tim_prorroga.blank();
    return has_table ? ExtensionPay::by_table : ExtensionPay::reduced;
}

}  // namespace

Chain verprorroga(const Episode& episode) {
    const Ine* first = first_of_controlled_chain(episode);
    if (!first) return {};

    Chain chain;
    add_link(chain, *first, {first->f_ini, first->f_fin}, episode.fct);
    for (const Ine& ine : episode.employee.episodes) {
        if (!is_extension(ine) || ine.fecha_ant != first->f_ini) continue;
        if (!DateRange{first->f_ini, episode.ine.f_ini}.contains(ine.f_ini)) continue;
        // An extension typed again over days of the chain is left out, and holds none of them.
        if (!is_closed(ine) && episode.employee.holding_days_of(ine)) continue;
        // Days past the window are not counted: an extension from the 20th to the 10th of the next
        // month adds 11 days, before scaling, when the window ends on the 30th.
        add_link(chain, ine, {ine.f_ini, std::min(ine.f_fin, episode.window.last)}, episode.fct);
    }
    chain.pay = pay_of(episode, chain.diastpine);
    episode.debug(" VerProrroga DiasTpIne$ {} DiasAcuIne$ {} DiasSoloP$ {} loc:CtlProrroga {}", chain.diastpine,
                  chain.diasacuine, chain.diassolop, episode.settings.ctlprorroga);
    return chain;
}

bool verdiscontinuos(const Episode& episode) {
    const std::vector<const Ine*>& qinep = episode.employee.qinep;
    const Ine* previous = nullptr;
    for (std::size_t position = 1; const Ine* extension : qinep) {
        if (extension->fecha_ant == episode.ine.fecha_ant) {
            episode.debug("   verDISCONTINUOS Qinep# {} del {} al {}", position, extension->f_ini, extension->f_fin);
            // After an extension that ends on the 14th the next must start on the 15th: the 16th
            // leaves a gap, the 14th repeats a day.
            if (previous && extension->f_ini != previous->f_fin + 1) {
                episode.debug("   Incapacidades NO CONTINUAS REVISE Qinep# {} de {}", position, qinep.size());
                return true;
            }
            previous = extension;
        }
        ++position;
    }
    return false;
}

}  // namespace dezor::incapacity
