#include "host/workstation.h"

#include <pwd.h>
#include <unistd.h>

#include "host/commands.h"
#include "platform/database/connect.h"
#include "platform/dictionary/schema.h"
#include "platform/suite/kept_files.h"

namespace dezor {
namespace {

Database payroll_database(const std::string& address) {
    Database db(needed([&] { return connect(address); }));
    if (!has_schema(db)) throw Refused(db.name() + " is not a DEZOR database; `dezor init` makes one");
    // A query of all columns would read a blank for each one missing, and the pay would be worked out from it.
    if (const std::vector<std::string> missing = missing_from(db); !missing.empty()) {
        constexpr std::size_t named = 3;
        std::string listed = missing.front();
        for (std::size_t at = 1; at < std::min(named, missing.size()); ++at) listed += ", " + missing[at];
        if (missing.size() > named) listed += fmt::format(" and {} more", missing.size() - named);
        throw Refused(fmt::format("{} was made by an earlier version and lacks {}; `dezor init` brings it up to date",
                                  db.name(), listed));
    }
    return db;
}

std::string login() {
    const passwd* account = getpwuid(geteuid());
    return account ? account->pw_name : std::to_string(geteuid());
}

void set_globals(Suite& suite, const Options& options) {
    Glo& glo = suite.glo;
    Qrt& qrt = suite.qrt;
    glo.usuario = qrt.usuario = login();
    glo.empresa = glo.ciausr = qrt.compania = options.company;
    glo.f_id = Date::today();
    glo.ind_convenio = options.agreements ? 1 : 0;
    glo.string = options.clock_file;
    qrt.aplicacion = "DEZOR";
    qrt.cnfopcion = "1.0";

    if (const auto payroll = split(options.payroll, '/'); payroll.size() == 2) {
        glo.tipo_nom = payroll[0];
        glo.clase_nom = payroll[1];
    }
    if (const auto period = split(options.period, '/'); period.size() == 3) {
        glo.ano = period[0];
        glo.mes = period[1];
        glo.prd = glo.periodo = period[2];
    }
    if (!options.shipments.empty()) glo.envio = options.shipments.front();
}

}  // namespace

Workstation::Workstation(const Options& options, Prompts& prompts)
    : db_(payroll_database(options.db)),
      trace_(needed([&] { return TraceLog(options.trace); })),
      suite(shared(), db_, trace_, prompts),
      current_(suite) {
    set_globals(suite, options);
    finish_files_left(suite);
}

}  // namespace dezor
