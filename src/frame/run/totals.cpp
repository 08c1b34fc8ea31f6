#include "frame/run/totals.h"

namespace dezor {

void reset_totals(Glo& glo) {
    glo.numero = 0;
    glo.horas = 0;
    glo.valores = 0;
}

void add_to_totals(Glo& glo, const Nvn& nvn) {
    glo.numero += 1;
    glo.horas += nvn.horas;
    glo.valores += nvn.valor;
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
