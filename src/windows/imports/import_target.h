#pragma once

#include "platform/payroll/settings.h"
#include "platform/suite/suite.h"

namespace dezor {

/// A table that flat files are imported into.
struct ImportTarget {
    const Table& table;
    std::string_view path_column;  ///< where the importer leaves the path of its file
    Setting plain_template;
    Setting company_template;  ///< the same setting, whose default then names the company too
};

/// "INE", "APE" or "EXV", in any case; null for anything else.
const ImportTarget* find_import_target(std::string_view name);

Answer file_name_template(Suite& suite, const ImportTarget& target);

/// The rows that an earlier import of one file has left.
struct EarlierImport {
    const ImportTarget& target;
    std::string path;
    std::optional<Text<20>> kvc_agreement{};  ///< whose KVC rows go with them, where the interface uses that table
};

std::optional<EarlierImport> find_earlier_import(Suite& suite, const ImportTarget& target, std::string_view path);

/// A shipment that still pays rows of an earlier import.
struct PayingShipment {
    Text<2> envio;
    Text<20> run;  ///< payroll and period, as an import run marks the rows it consumes
};

/// Rows that a shipment paid, deleted and imported again, would be paid once more by a later run, and the shipment's
/// own novelties would name rows that are gone: that shipment is to be undone first.
std::optional<PayingShipment> shipment_paying(Suite& suite, const EarlierImport& earlier);

/// Says so, for the clerk.
std::string paid_by(const PayingShipment& shipment);

/// All of it or nothing; refused while a shipment pays rows of it.
Outcome delete_import(Suite& suite, const EarlierImport& earlier);

}  // namespace dezor
