#pragma once

#include "platform/values/date.h"
#include "platform/values/text.h"

namespace dezor {

/// An entry of GLO:QCN: one payroll and period that a batch is to generate.
struct Qcn {
    Text<4> tipo_nom{};
    Text<4> clase_nom{};
    Text<4> ano{};
    Text<2> mes{};
    Text<2> periodo{};
    Text<1> estado{};
    Text<30> descripcion{};  ///< the period's, until the batch writes there how the run went
    Date f_ini{};
    Date f_fin{};
};

/// The GLO: variables, through which the host, this module and its siblings talk. One set serves the whole process.
struct Glo {
    // The run key.
    Text<4> tipo_nom{};
    Text<4> clase_nom{};
    Text<4> ano{};
    Text<2> mes{};
    Text<2> prd{};
    Text<2> envio{};

    // The run's totals and progress.
    Whole numero = 0;
    double horas = 0;
    double valores = 0;
    double valores_left_over = 0;  ///< what was too small to show in so large a total
    Whole treg = 0;                ///< percent of the source rows done
    Whole regcpt = 0;              ///< percent of the concepts read
    Time hraini{};
    Time hrafnl{};
    Time hrattl{};
    Date fecha{};  ///< when its report was asked for
    Time hora{};
    Text<255> desproceso{};  ///< what the run is doing, for the console to show

    Text<255> nvz{};  ///< the path of the exchange file

    // Set by the host.
    Text<30> usuario{};
    Text<60> empresa{};  ///< company name
    Text<20> ciausr{};   ///< the user's company code
    Text<4> grupo{};     ///< the user's group
    Text<5> idsede{};    ///< the user's site
    Text<2> periodo{};   ///< the host's current period, which is no part of the run key
    Date f_id{};         ///< the host's reference date
    Text<8> modulo{};
    Text<8> formatfecha{"@D12"};  ///< the picture of dates in the statements that trace lines show
    Whole ind_convenio = 0;       ///< not 0: novelties are charged to agreements
    std::string string{};         ///< the clock file's path, or the mode letters of a loan policy

    // What windows hand to their lookups and leave for their callers.
    std::vector<Qcn> qcn{};
    Text<12> modovac{};       ///< which vacations their browse lists
    Text<12> pol_nv{};        ///< the policy of a generation by criteria
    Text<4> concepto{};       ///< and its concept
    Text<20> tipoplt{};       ///< the kind of policies that their lookup lists
    Text<20> trcindicecia{};  ///< the organisational index of companies, where the user's company works with one
    Text<20> indice{};        ///< the index whose codes their lookup lists
    Text<255> input{};        ///< the flat file to import

    // The options of severance and loan runs.
    Text<1> tipopagoces{};
    Text<1> pagarces{};
    Text<1> tp_nv{};

    // What a module that calls a loan policy may set.
    double tasa = 0;     ///< the rate to use in place of the index
    Text<8> saldomsp{};  ///< options of the loan balance
};

/// A row of GLO:TAB_N: one amount that a loan policy charges.
struct Tbn {
    Text<4> concepto{};
    double valor = 0;
    Text<3> moneda{};  ///< the series of the rate behind the amount
    double tasa = 0;   ///< that rate
};

/// The QRT: variables of the suite's framework.
struct Qrt {
    Text<30> usuario{};
    Text<4> grupo{};
    Text<20> aplicacion{};
    Text<20> compania{};
    Text<20> cnfopcion{};    ///< version
    Text<25> proceso{};      ///< the procedure that is running, or ran last
    Text<60> proceso_web{};  ///< the launcher's program name
    Whole id_web = 0;        ///< number of the unattended run

    // The user's rights on the procedure last verified.
    bool a_adi = false;
    bool a_mod = false;
    bool a_bor = false;
    bool a_veronly = false;

    // Where a report goes, and how it looks.
    Text<20> destino{};    ///< the output device
    Text<1024> tmpfile{};  ///< the path of its files, without their ending
    Text<255> genprint{};  ///< the printer; blank for the default one
    Whole ncopias = 1;
    bool landscape = true;
    Text<1024> logo{};     ///< a picture file
    bool slcfont = false;  ///< every text takes the font below
    Text<31> typeface{};
    Whole fontsize = 0;   ///< points
    Whole fontcolor = 0;  ///< 0xBBGGRR
    Whole fontstyle = 0;  ///< the weight (700 is bold), plus 0x1000 for italic and 0x2000 for underlined
};

/// The name in QRT:PROCESO_WEB under which nobody is there to answer.
inline constexpr std::string_view unattended_launcher = "Kweb.exe";

}  // namespace dezor
