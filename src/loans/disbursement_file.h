#pragma once

#include <span>

#include "frame/run/run_key.h"
#include "platform/database/database.h"
#include "platform/dictionary/loans.h"
#include "platform/payroll/settings.h"

// PREEXT: the loans that are paid out by cheque or transfer, for whoever pays them. Each payroll has its own file,
// named by its type and class run together: two payrolls whose codes run together alike share it.

namespace dezor::loans {

std::filesystem::path disbursement_path(const Pmp& pmp, const RunKey& key);

/// The part of the file's name that stands for the payroll.
std::string payroll_part(std::string_view tipo_nom, std::string_view clase_nom);

/// The 59 bytes of a loan's line. Throws Failure for a value that its ten digits cannot hold.
std::string disbursement_record(const Msp& msp);

/// What keeps a run of `db` from replacing the file at `path`, read through `descriptor` where it is not -1: a line of
/// a loan that is none of this database, or is another borrower's here. Empty when nothing does. The loans that the
/// run itself has deleted, `deleted`, are of this database still.
std::string objection_to_replacing(Database& db, const std::filesystem::path& path, int descriptor,
                                   std::span<const Msp> deleted = {});

/// The check that the file passes before it goes over the one at its path once the run has committed, there and then
/// or, where the process ended first, as the next command puts it in place: the other database's run may have put its
/// own there meanwhile.
extern const std::string payout_file_check;

/// What the check is told of the loans that the run deleted as red balances: the lines that its earlier run wrote of
/// them are this database's still.
std::string payout_check_facts(std::span<const Msp> deleted);

/// Whether a line carries the borrower whole. The file has room for the first 12 characters of the code.
bool disbursement_carries_borrower_of(const Msp& msp);

/// Non-zero where the suite's own treasury pays the loans out: the loan run then writes no file.
extern const Setting kvlg_nativa_mch;

/// "S" in any case: the loan runs pass over the loans repaid at the cash desk (`MSP:TIPODESCUENTO` "CAJA"), their
/// payout too.
extern const Setting msp_mnj_forma_dscto;

/// Whether the form pays its loans out by the file: "R" or "O", in small letters too. Read as no form, such a loan
/// would be charged every period and never paid out.
bool pays_out_by_file(const Fpf* fpf);

}  // namespace dezor::loans
