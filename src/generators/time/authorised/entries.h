#pragma once

#include <map>

#include "generators/time/authorised/timesheet.h"

namespace dezor::authorised {

/// The codes under which an entry is booked. They belong to a row that outlives the entry.
struct Codes {
    enum class Source { time_line = 0, programmed_day = 1, employee = 2 };

    Codes(const Ptlq& line) : Codes(Source::time_line, line) {}
    Codes(const Ptud& day) : Codes(Source::programmed_day, day) {}
    Codes(const Emp& emp) : Codes(Source::employee, emp) {}

    Source source;
    const Organisation* org;
    std::string_view turno;
    std::string_view horario;

private:
    Codes(Source from, const auto& row) : source(from), org(&row.org), turno(row.turno), horario(row.horario) {}
};

/// Hours, and what they are worth.
struct Entry {
    std::string_view concepto;
    std::string_view operacion{};
    Codes codes;
    double horas = 0;
    double valor = 0;
    std::optional<Date> own_date{};  ///< otherwise it is dated at the period's end
};

/// One employee's entries, summed by concept, operation, structure of codes and date.
class Entries {
public:
    explicit Entries(const Timesheet& sheet) : sheet_(sheet) {}

    void add(const Entry& entry);

    /// A row for each sum, under the codes of its first entry.
    void write_rows() const;

    bool empty() const { return sums_.empty(); }

private:
    struct Key {
        std::string_view concepto;
        std::string_view operacion;
        std::string structure;  ///< the codes run together
        std::string lengths;    ///< of each code: department 1 with cost centre 23 is not 12 with 3
        Date date;

        auto operator<=>(const Key&) const = default;
    };

    Key key_for(const Entry& entry) const;

    const Timesheet& sheet_;
    std::map<Key, Entry> sums_;
};

}  // namespace dezor::authorised
