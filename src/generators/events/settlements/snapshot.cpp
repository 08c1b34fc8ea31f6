/*
 * Builds the Meft row that keeps an employee as they stood on retiring; the caller stores it. The
 * employee and their file are copied first, then social security administrators, severance fund,
 * flight premium, savings and benefits are filled in from the run's tables. Settings read once in
 * the constructor decide whether the premium, savings and benefits are looked up at all; where
 * they are not, the figure is zero.
 */
#include "generators/events/settlements/snapshot.h"

#include "generators/events/settlements/affiliations.h"
#include "platform/dictionary/incapacities.h"
#include "platform/dictionary/savings.h"
#include "platform/dictionary/severance.h"
#include "platform/payroll/salaries.h"

namespace dezor::settlements {
namespace {

const Setting premium_association{viewer, "CH033:Asociacion", "Asociacion Pago Personal", Setting::alphanumeric};
const Setting premium_concept{viewer, "CH033:ConceptoASE", "Concepto Pago Personal", Setting::alphanumeric};
const Setting apv{viewer, "Meft:MnjAPV", "Maneja APV al crear MEFT", Setting::alphanumeric, "N"};
const Setting afc{viewer, "Meft:MnjAFC", "Maneja AFC al crear MEFT", Setting::alphanumeric, "N"};
const Setting ppg{viewer, "Meft:BENEF_PPG", "Maneja BENEF_PPG al crear MEFT", Setting::alphanumeric, "N"};
const Setting pai{viewer, "Meft:BENEF_PAI", "Maneja BENEF_PAI al crear MEFT", Setting::alphanumeric, "N"};

/// An amount that is paid in every period, rather than under a conditioner, is raised to a month's.
double monthly_premium(const Ase& ase, const Tnm& tnm) {
    if (ase.cond_per > 0) return ase.vr_fijo;
    // With 240 hours a month, 8 a day and 15 days a period, an amount of 50,000 becomes 50,000 x
    // 240 / (8 x 15) = 100,000.
    return quotient(ase.vr_fijo * tnm.hors_por_mes, tnm.hrs_dia * tnm.dias_p, "TNM:HRS_DIA x TNM:DIAS_P");
}

// Serves trace lines only. The figure itself is summed in memory by monthly_saving, so a change to
// either rule belongs in both.
Sql savings_statement(const Emp& emp, std::string_view plan) {
    return Sql(
        " SELECT SUM(CASE WHEN ASE.COND_PER = 0 THEN ASE.VR_FIJO * 2 ELSE ASE.VR_FIJO END)  FROM ASE LEFT JOIN CPT ON "
        "ASE.CONCEPTO = CPT.CONCEPTO   WHERE  CPT.DES_CORTA = ? AND ASE.EMPLEADO = ?",
        plan, emp.empleado);
}

}  // namespace

// "APV" and "AFC" are more than labels: monthly_saving compares them with the short description of
// each concept. "PPG" and "PAI" appear only in trace lines.
Snapshots::Snapshots(Run& run, const Debug& debug)
    : run_(run),
      debug_(debug),
      premium_association_(run.setting(premium_association)),
      premium_concept_(run.setting(premium_concept)),
      apv_{"APV", apv.key, run.setting(apv)},
      afc_{"AFC", afc.key, run.setting(afc)},
      ppg_{"PPG", ppg.key, run.setting(ppg)},
      pai_{"PAI", pai.key, run.setting(pai)} {}

// `retired` is copied as it comes, so the caller must have set the retired state and date already,
// as Retirements::retire does. The settlement period is cut by position: "20240302" gives year
// 2024, month 03 and period 02.
Meft Snapshots::of(const Lqe& lqe, const Emp& retired, const PersonnelFile& file) {
    Meft meft{.ano = characters(lqe.periodo_liq, 0, 4),
              .mes = characters(lqe.periodo_liq, 4, 2),
              .periodo = characters(lqe.periodo_liq, 6, 2),
              .origen = "EMR",
              .accion = "ADDEMR",
              .emp = retired,
              .file = file,
              .compania = run_.glo.ciausr,
              .cdg_retiro = lqe.cdg_retiro};
    // The settlement's contract number replaces the one copied from the employee, so this has to
    // follow the copy.
    meft.emp.nrocontrato = lqe.nrocontrato;
    meft.file.usuario = run_.glo.usuario;

    // Needs meft.emp filled in, since affiliations are looked up through it.
    fill_administrators(meft);
    meft.fondo_ces = severance_fund(retired);
    // Bad data here costs only the premium, and the rest of the snapshot is still built. By now
    // retire() has already marked the employee and inserted the history row.
    run_.unless_bad_data(retired.empleado, "PRIMA VUELO", [&] { meft.prima_vuelo = flight_premium(retired); });
    meft.vlr_apv = monthly_saving(retired, apv_);
    meft.vlr_afc = monthly_saving(retired, afc_);
    meft.benef_ppg = benefit_flag(retired, ppg_);
    meft.benef_pai = benefit_flag(retired, pai_);
    return meft;
}

/// Of two affiliations of one kind, the later stands.
void Snapshots::fill_administrators(Meft& meft) {
    if (debug_) {
        debug_(" SEGSOCIAL_ FILTRADO {}",
               Sql(" SELECT * FROM ESE  WHERE  ESE.DOCTO_IDENT = ?", meft.emp.docto_ident).shown());
    }
    for (const Ese* ese : affiliations_of(run_.tables, meft.emp)) {
        const Ser* ser = run_.tables.find<Ser>(ese->servicio);
        // An affiliation whose service is not on file has no kind to be sorted by, so it is passed
        // over.
        if (!ser) continue;
        // Tied together, administrator, branch and service are replaced as one, and a later
        // affiliation never leaves a mixture of two rows.
        const auto affiliation = std::tie(ese->emp_ss, ese->sucursal, ese->servicio);
        if (ser->tipo.is("S")) {
            std::tie(meft.adm_salud, meft.suc_salud, meft.ser_salud) = affiliation;
        } else if (ser->tipo.is("P")) {
            std::tie(meft.adm_pension, meft.suc_pension, meft.ser_pension) = affiliation;
        } else {
            // Whatever is neither "S" nor "P" lands here as ARL, the only kind that brings a work
            // centre.
            std::tie(meft.adm_arl, meft.suc_arl, meft.ser_arl) = affiliation;
            meft.centro_trabajo = ese->centro_trabajo;
        }
    }
    debug_(" SALUD ADMINISTRADORA {} SUCURSAL {} SERVICIO {}", meft.adm_salud, meft.suc_salud, meft.ser_salud);
    debug_(" PENSION ADMINISTRADORA {} SUCURSAL {} SERVICIO {}", meft.adm_pension, meft.suc_pension, meft.ser_pension);
    debug_(" ARL ADMINISTRADORA {} SUCURSAL {} SERVICIO {} CENTRO TRABAJO {}", meft.adm_arl, meft.suc_arl, meft.ser_arl,
           meft.centro_trabajo);
}

Text<2> Snapshots::severance_fund(const Emp& emp) {
    debug_(" FONDO_CES EMPLEADO {}", emp.empleado);
    if (debug_) debug_(" FILTRADO {}", Sql(" SELECT * FROM FEM  WHERE  FEM.EMPLEADO = ?", emp.empleado).shown());
    run_.tables.load<Fem>(error_and_code);
    const auto funds = run_.tables.having<&Fem::empleado>(emp.empleado);
    // Of several funds the first in the table's order is taken; an employee without one gets a
    // blank code.
    Text<2> fund = funds.empty() ? Text<2>() : funds.front()->fondo;
    debug_(" FONDO_CES {}", fund);
    return fund;
}

double Snapshots::flight_premium(const Emp& emp) {
    debug_(" PRIMAVUELO EMPLEADO {} CH033:Asociacion {} CH033:ConceptoASE {}", emp.empleado, premium_association_,
           premium_concept_);
    if (premium_association_.blank() || premium_concept_.blank()) return 0;
    // A typo in either setting would look like an employee who draws no premium.
    run_.tables.load<Ase>({.prompt = "{error} WQBS {code}"});
    require_members_of(run_.tables, premium_association_, premium_concept_, premium_association.key,
                       premium_concept.key);
    const Ase* ase = run_.tables.find<Ase>(emp.empleado, premium_association_, premium_concept_);
    if (!ase) return 0;
    debug_(" ASE:VR_FIJO {}", ase->vr_fijo);
    // A zero or negative amount counts as no premium, and returning here also keeps the hours and
    // days of TNM from being used as divisors for nothing.
    if (ase->vr_fijo <= 0) return 0;

    const Tnm& tnm = run_.tnm;
    debug_(" ASE:COND_PER {} TNM:HORS_POR_MES {} TNM:HRS_DIA {} TNM:DIAS_P {}", ase->cond_per, tnm.hors_por_mes,
           tnm.hrs_dia, tnm.dias_p);
    const double premium = monthly_premium(*ase, tnm);
    debug_(" VALOR PRIMA VUELO {}", premium);
    return premium;
}

/// A plan's concepts carry its name as their short description. What is saved in every period counts for two
/// fortnights.
double Snapshots::monthly_saving(const Emp& emp, const Optional& plan) {
    debug_(" BUSCARAFC EMPLEADO {} {} {}", emp.empleado, plan.key, plan.setting);
    // Only "S" switches a plan on, unlike the benefits, which anything but "N" switches on.
    if (!plan.setting.is("S")) return 0;

    if (debug_) debug_(" FILTRADO {}", savings_statement(emp, plan.name).shown());
    run_.tables.load<Ase>({.prompt = "{error} WQBS {code}"});
    double sum = 0;
    for (const Ase* ase : run_.tables.having<&Ase::empleado>(emp.empleado)) {
        const Cpt* cpt = run_.tables.find<Cpt>(ase->concepto);
        // An amount of 100,000 with COND_PER 0 and another of 50,000 with COND_PER 1 add up to
        // 250,000. The doubling is fixed, whereas the flight premium is scaled by the hours and
        // days of TNM. Amounts whose concept is not on file are left out.
        if (cpt && cpt->des_corta == plan.name) sum += ase->cond_per == 0 ? ase->vr_fijo * 2 : ase->vr_fijo;
    }
    debug_(" VALOR {} {}", plan.name, sum);
    return sum;
}

/// The setting names the employee variable in which an "X" grants the benefit.
double Snapshots::benefit_flag(const Emp& emp, const Optional& benefit) {
    debug_(" BUSCAR_BENEF_{} EMPLEADO {} {} {}", benefit.name, emp.empleado, benefit.key, benefit.setting);
    // Any answer other than "N" is taken as the name of a variable and looked up.
    if (benefit.setting.is("N")) return 0;

    const Emv* variable = run_.tables.find<Emv>(emp.empleado, benefit.setting);
    // A missing variable is traced even without debug, since the benefit was switched on. A
    // variable that holds something other than "X" also gives zero, but without that notice.
    if (!variable) {
        run_.trace(" EMPLEADO {} SIN VARIABLE DE USUARIO BENEFICIO {} {} {}", emp.empleado, benefit.name,
                   missing_row::text, missing_row::code);
        return 0;
    }
    const double flag = variable->valor.is("X") ? 1 : 0;
    debug_(" EMPLEADO {} BENEFICIO {} {}", emp.empleado, benefit.name, variable->valor);
    debug_(" BENEFICIO {} {}", benefit.name, flag);
    return flag;
}

}  // namespace dezor::settlements
