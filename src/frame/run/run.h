#pragma once

#include "frame/run/debug.h"
#include "frame/run/run_key.h"
#include "platform/dictionary/employees.h"
#include "platform/dictionary/novelties.h"
#include "platform/payroll/settings.h"
#include "platform/suite/action.h"

namespace dezor {

/// Names a source row that holds bad data, by its employee and its key.
void trace_unsound(TraceLog& trace, const Table& table, const void* row, const std::string& fault);

/// A generator's source rows, which move the progress bar as they are read. A row that holds bad data (a text that
/// is no number in a number column, a NUL byte in a text) is left out with a trace line that names the column.
template <class Row>
class Source {
public:
    Source(Suite& suite, const Sql& sql)
        : progress_(suite, suite.db.count<Row>(sql.failure_form())),
          rows_(suite.db.select<Row>(sql)),
          trace_(suite.trace) {}

    const Row* next() {
        for (;;) {
            const Row* row = rows_.next();
            if (!row) return nullptr;
            progress_.step();
            if (rows_.is_sound()) return row;
            trace_unsound(trace_, Row::table(), row, rows_.fault());
        }
    }

    auto begin() { return RowIterator(*this); }
    std::default_sentinel_t end() const { return {}; }

private:
    Progress progress_;
    Rows<Row> rows_;
    TraceLog& trace_;
};

/// A debug setting, the same way wherever it is read: on when it holds a number other than 0.
Debug debug_switch(Tables& tables, TraceLog& trace, const Setting& setting);

/// Names a source row that is left out for its bad data.
void trace_skipped(TraceLog& trace, std::string_view employee, std::string_view source_row, const BadData& bad);

/// Whether a source row passes `check`; when it throws BadData, the row is named in the trace log.
bool passes(TraceLog& trace, std::string_view employee, std::string_view source_row, const auto& check) {
    try {
        check();
        return true;
    } catch (const BadData& bad) {
        trace_skipped(trace, employee, source_row, bad);
        return false;
    }
}

/// Throws BadData for a row that Run::write would refuse.
void check_storable(const Nvn& nvn);

/// Whether a novelty can hold the amount: finite, and short of the bound beyond which it can only come from broken
/// data.
bool is_storable_amount(double amount);

/// Throws BadData, naming the column, for an amount that a novelty cannot hold.
void check_amount(double amount, std::string_view column);

/// One generation, inside its transaction: all that generators share, so that each holds only its own rules.
class Run {
public:
    /// Takes the run key from the globals and the run's rows from their record buffers.
    explicit Run(Action& run_action);

    Action& action;
    Suite& suite;
    Glo& glo;
    Database& db;
    Tables& tables;
    TraceLog& trace;

    const RunKey key;
    const Vsy vsy;
    const Tnm tnm;
    const Nom nom;
    const Cpr cpr;

    void name_process(std::string_view literal) { suite.qrt.proceso = literal; }

    Answer setting(const Setting& setting) { return leervsv(tables, setting); }
    Answer variable(std::string_view concepto, const ConceptVariable& variable, std::string_view suffix = "") {
        return varcptgen(tables, concepto, variable, suffix);
    }

    /// The number that a numeric setting or variable holds, blank being 0; throws BadData for a text that is none.
    double number(const Setting& setting) { return setting_number(setting.key, this->setting(setting)); }
    double number(std::string_view concepto, const ConceptVariable& variable, std::string_view suffix = "") {
        return setting_number(variable.key, this->variable(concepto, variable, suffix));
    }

    /// On when the setting holds a number other than 0.
    Debug debug(const Setting& setting);

    /// A message box once the run has ended; unattended, a trace line of text and caption.
    void say(std::string text, std::string caption = "", Icon icon = Icon::stop);

    /// The trace line in both modes, and the message box too when someone is there.
    void trace_and_say(std::string line, std::string text, std::string caption);

    /// Whether the table holds no row at all, of any payroll.
    template <class Row>
    bool is_empty() {
        return !db.exists(select_all<Row>());
    }

    template <class Row>
    Source<Row> source(const Sql& sql) {
        return {suite, sql};
    }

    /// Does `work` for one source row of an employee. When it throws BadData, the row is named in the trace log and
    /// the run goes on, so `work` must value the row wholly before it writes anything.
    void unless_bad_data(std::string_view employee, std::string_view source_row, const auto& work) {
        passes(employee, source_row, work);
    }

    /// Whether a source row passes `check`; when it throws BadData, the row is named in the trace log.
    bool passes(std::string_view employee, std::string_view source_row, const auto& check) {
        return dezor::passes(trace, employee, source_row, check);
    }

    /// The common row: the employee's codes and contract, dated at the period's start and settled at its end.
    Nvn novelty(const Emp& emp, std::string_view concepto) const;

    /// Where novelties are charged to agreements, moves the row to the employee's codes under that agreement.
    void apply_agreement(Nvn& nvn, const Emp& emp, const Agreement& agreement);

    /// The same for a source row that names no agreement: the employee's department stands for one.
    void charge_to_department(Nvn& nvn, const Emp& emp) const;

    /// Numbers the row, adds it under the run key and raises the totals. A row whose amounts or dates cannot be
    /// stored gets a trace line instead, and false.
    bool write(Nvn& nvn, const Sender& sender = {});

    Whole written() const { return written_; }
    void number_rows_from(Whole first) { first_number_ = first; }

    /// Leaves a gap in the novelties' numbers, for a row written to another table.
    void skip_number() { ++skipped_numbers_; }

private:
    Whole written_ = 0;
    Whole skipped_numbers_ = 0;
    Whole first_number_ = 1;
};

using Generator = std::function<void(Run&)>;

/// Runs a generator as one action. A window that first asks for options is handed one, so that the transaction
/// begins only when the user has answered.
using Launch = std::function<Outcome(const Generator&)>;

/// For a generator called by another module: its own transaction, with no checks and no totals row.
Outcome launch_directly(Suite& suite, const Generator& generator);

/// For an options window that the user opened without the console: the same, but refused as the console refuses a
/// shipment that has novelties already, checked again under the run's lock, or one that is not the generator's own
/// (`own`, among the system parameters).
Outcome launch_unless_generated(Suite& suite, const Generator& generator, Text<2> Vsy::*own);

}  // namespace dezor
