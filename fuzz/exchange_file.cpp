#include "frame/shipments/exchange_record.h"

using namespace dezor;

/// A record is refused, or gives a row that can be stored and that survives the journey again.
extern "C" int LLVMFuzzerTestOneInput(const char* bytes, std::size_t size) {
    std::string record(bytes, size);
    record.resize(nvz_record_size);
    Nvn first;
    if (!restore_from_nvz(record, first).empty()) return 0;
    for (const Column& column : Nvn::table().columns) column.check_storable_in(&first);

    Nvn second;
    restore_from_nvz(copiar_nvz(first), second);
    if (second != first) std::abort();
    return 0;
}
