/*
 * Turns a novelty into a fixed-width record and back. One table of widths drives both directions:
 * it is resolved once into columns and offsets, which the writer, the reader, the column list and
 * the length check all walk. Numbers and dates are stored as raw bytes, texts in Windows-1252
 * padded with spaces. A record and a run key can both be reduced to the same run bytes, so that
 * the two compare directly.
 */
#include "frame/shipments/exchange_record.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "frame/run/run.h"
#include "platform/files/windows_1252.h"

namespace dezor {
namespace {

// Doubles and day numbers go into the record as they lie in memory; a big-endian build would write
// their bytes reversed.
static_assert(std::endian::native == std::endian::little);

using DayNumber = std::int32_t;

struct Width {
    std::string_view column;
    std::size_t bytes;
};

/// In the record's order. Other installations read these bytes: no width can change.
constexpr Width widths[] = {
    {"TIPO_NOM", 2},     {"CLASE_NOM", 2},  {"NUMERO", 8},       {"ENVIO", 2},         {"ANO", 4},
    {"MES", 2},          {"PERIODO", 2},    {"EMPLEADO", 12},    {"CONCEPTO", 4},      {"CANTIDAD", 8},
    {"HORAS", 8},        {"VALOR", 8},      {"F_P_LIQ", 4},      {"CCOSTO", 6},        {"TURNO", 2},
    {"HORARIO", 2},      {"OFICIO", 12},    {"CUENTA", 13},      {"DPTO", 3},          {"MES_CONTABLE", 2},
    {"N_PRESTAMO", 12},  {"CUOTA_P", 3},    {"OPERACION", 1},    {"LABOR", 4},         {"SUERTE", 8},
    {"EQUIPO", 8},       {"F_NOVEDAD", 4},  {"ANO_AJ", 4},       {"MES_AJ", 2},        {"PERIODO_AJ", 2},
    {"CPTO_ASOC", 4},    {"AREA", 4},       {"GRUPO", 16},       {"SUBGRUPO", 16},     {"UBICACION", 16},
    {"NIVEL", 16},       {"SECCION", 16},   {"SUC_CIA", 16},     {"PROYECTO", 20},     {"DIVISION", 20},
    {"SUBDIVISION", 20}, {"CLASE_EMP", 20}, {"REL_LABORAL", 12}, {"REL_SINDICAL", 12},
};

struct Field {
    const Column& column;
    std::size_t offset;
    std::size_t bytes;
};

// Laid out on the first call and kept. Each offset is the sum of the widths before it: NUMERO
// starts at 2 + 2 = 4 and ENVIO at 4 + 8 = 12.
const std::vector<Field>& fields() {
    static const std::vector<Field> laid_out = [] {
        std::vector<Field> all;
        for (std::size_t offset = 0; const auto& [name, bytes] : widths) {
            // The lookup is dereferenced unchecked, so each name in `widths` must be a column of
            // NVN.
            all.push_back({*Nvn::table().column(name), offset, bytes});
            offset += bytes;
        }
        return all;
    }();
    return laid_out;
}

// Copied rather than cast, since a field need not be aligned: NUMERO, a double, starts at byte 4.
// `bytes` must hold at least the size of the number.
template <class Number>
Number number_in(std::string_view bytes) {
    Number number;
    std::memcpy(&number, bytes.data(), sizeof number);
    return number;
}

}  // namespace

// Lists the columns in the record's order; offset 0 marks the first, which takes no comma.
Sql nvz_columns() {
    Sql list;
    for (const Field& field : fields()) list += (field.offset == 0 ? Sql() : Sql(", ")) + Sql(field.column);
    return list;
}

std::string copiar_nvz(const Nvn& nvn) {
    std::string record(nvz_record_size, ' ');
    for (const auto& [column, offset, bytes] : fields()) {
        char* place = record.data() + offset;
        if (column.kind == Kind::real) {
            std::memcpy(place, &column.in<double>(&nvn), bytes);
        } else if (column.kind == Kind::date) {
            const DayNumber day = column.in<Date>(&nvn).number();
            std::memcpy(place, &day, bytes);
        } else if (const AnyText& text = column.in<AnyText>(&nvn); !text.blank()) {
            // Copies at most the field's width: a longer text loses its end, a shorter one keeps
            // the spaces the record was filled with.
            to_windows_1252(text).copy(place, bytes);
        }
    }
    return record;
}

// Joins bytes 0 to 3, payroll type and class, with bytes 12 to 21, shipment, year, month and
// period: 14 bytes, the same for all rows of a run.
std::string nvz_run_of(std::string_view record) {
    // The row's number lies between the payroll class and the shipment.
    return std::string(record.substr(0, 4)).append(record.substr(12, 10));
}

// Goes through a whole record so that the key's texts are converted, cut and padded exactly as a
// stored row's are.
std::string nvz_run_of(const RunKey& key) {
    Nvn nvn;
    key.stamp(nvn);
    return nvz_run_of(copiar_nvz(nvn));
}

// Checks only the payroll and the employee, and measures them after conversion, as the widths
// count bytes of the record. An empty result means that they fit.
std::string nvz_cut_of(const Nvn& nvn) {
    for (const auto& [column, offset, bytes] : fields()) {
        if (column.name != "TIPO_NOM" && column.name != "CLASE_NOM" && column.name != "EMPLEADO") continue;
        if (to_windows_1252(column.in<AnyText>(&nvn)).size() > bytes) {
            return fmt::format("NVN:{} no cabe en los {} caracteres del archivo", column.name, bytes);
        }
    }
    return "";
}

// Returns the first fault, or an empty text. The remaining fields are still read after a fault, so
// `nvn` is filled either way and the result must be tested before the row is used.
std::string restore_from_nvz(std::string_view record, Nvn& nvn) {
    std::string fault;
    const auto unless_found = [&fault](const Column& column, const char* what) {
        if (fault.empty()) fault = column.name + what;
    };
    for (const auto& [column, offset, bytes] : fields()) {
        const std::string_view stored = record.substr(offset, bytes);
        if (column.kind == Kind::real) {
            const double amount = column.in<double>(&nvn) = number_in<double>(stored);
            // An infinity or NaN fails the range test below too; the first fault stands, so this
            // message is the one reported.
            if (!std::isfinite(amount)) unless_found(column, " no es un numero");
            // The import renumbers the rows; every other number is an amount, held to the generators' bound.
            if (column.name != "NUMERO" && !is_storable_amount(amount)) unless_found(column, " fuera de rango");
        } else if (column.kind == Kind::date) {
            // A day outside the calendar's range leaves an empty date in the row, besides the
            // fault.
            const auto day = number_in<DayNumber>(stored);
            const bool is_date = day >= 0 && day <= Date::last().number();
            column.in<Date>(&nvn) = is_date ? Date::from_number(day) : Date();
            if (!is_date) unless_found(column, " no es una fecha");
        } else {
            // Nearly every field is blank or plain ASCII, the same bytes in both code pages: only others are converted.
            const std::string_view text = clipped(stored);
            AnyText& field = column.in<AnyText>(&nvn);
            const bool is_ascii = std::ranges::all_of(text, [](char byte) { return (byte & 0x80) == 0; });
            // The assignment tells of a NUL byte: being no blank, any that the field holds lies in the clipped text.
            const bool free_of_nul =
                is_ascii ? field.assign(text, column.size) : field.assign(from_windows_1252(text), column.size);
            if (!free_of_nul) unless_found(column, " contiene bytes nulos");
        }
    }
    return fault;
}

}  // namespace dezor
