#include "frame/run/trace_session.h"

namespace dezor {

TraceSession::TraceSession(Suite& suite) : suite_(suite) {
    if (!suite.unattended()) suite.trace.clear();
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

void TraceSession::show() {
    if (suite_.unattended()) return;
    TraceLog& trace = suite_.trace;
    trace.size() > size_of_header_ ? suite_.prompts.open_document(trace.path()) : trace.clear();
}

}  // namespace dezor
