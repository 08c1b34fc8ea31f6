#include "frame/run/totals.h"

namespace dezor {

void reset_totals(Glo& glo) {
    glo.numero = 0;
    glo.horas = 0;
    glo.valores = 0;
    glo.valores_left_over = 0;
}

void add_to_totals(Glo& glo, const Nvn& nvn) {
    glo.numero += 1;
    glo.horas += nvn.horas;

    // Each addition drops a trifle, and over a large payroll those come to whole cents: it goes into the next one.
    const double before = glo.valores;
    const double added = nvn.valor + glo.valores_left_over;
    glo.valores += added;
    glo.valores_left_over = added - (glo.valores - before);
}

void book_totals(Suite& suite, const RunKey& key) {
    const Glo& glo = suite.glo;
    Tev tev{.t_horas = glo.horas,
            .t_valores = glo.valores,
            .numero = static_cast<double>(glo.numero),
            .usuario = glo.usuario,
            .fecha_gen = Date::today(),
            .hora_gen = Time::now(),
            .estado = "1"};
    key.stamp(tev);
    suite.db.remove(tev);
    suite.db.insert(tev);
}

}  // namespace dezor
