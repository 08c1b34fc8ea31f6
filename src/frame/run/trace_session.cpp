#include "frame/run/trace_session.h"

namespace dezor {

TraceSession::TraceSession(Suite& suite) : suite_(suite) {
    if (!suite.unattended()) emptied_ = suite.trace.clear();
}

void TraceSession::write_header(std::string_view title) {
    write_short_header(title);
    suite_.trace(" VERSION {}", suite_.qrt.cnfopcion);
    size_of_header_ = suite_.trace.size();
}

void TraceSession::write_short_header(std::string_view title) {
    suite_.trace.write(title);
    suite_.trace("        El Usuario {} De la Empresa {}", suite_.glo.usuario, suite_.glo.empresa);
    size_of_header_ = suite_.trace.size();
}

void TraceSession::start_without_header() {
    size_of_header_ = suite_.trace.size();
}

void TraceSession::show() {
    if (suite_.unattended()) return;
    TraceLog& trace = suite_.trace;
    if (trace.size() > size_of_header_) {
        suite_.prompts.open_document(trace.path());
    } else if (emptied_) {
        // Nothing to say: the header goes, but not the lines that another process had in the log when the run began.
        // A window that runs again writes no new header, so what its next run says is measured from here: a line
        // shorter than the header is still shown.
        if (trace.clear()) size_of_header_ = trace.size();
    }
    // Shown or gone, this run's lines no longer keep the next run of another window from emptying the log.
    trace.release();
}

}  // namespace dezor
