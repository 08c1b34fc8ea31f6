#pragma once

#include "platform/dictionary/security.h"
#include "platform/suite/suite.h"

namespace dezor {

/// The users who are listed for a procedure of this application, with their rights.
std::vector<Qrtder> users_of(Suite& suite, std::string_view procedure);

/// Whether QRT:USUARIO may run the procedure; the four rights on it are left in QRT:. A procedure that lists no
/// users is open to all.
bool o_verifi(Suite& suite, std::string_view procedure);

/// What every window does first: names itself in QRT:PROCESO and to the error handler, and asks for its rights.
class ProcedureEntry {
public:
    ProcedureEntry(Suite& suite, std::string_view procedure);
    ProcedureEntry(const ProcedureEntry&) = delete;
    ProcedureEntry& operator=(const ProcedureEntry&) = delete;
    ~ProcedureEntry();

    bool allowed() const { return allowed_; }

private:
    ErrorHandler* errors_;
    bool allowed_;
};

}  // namespace dezor
