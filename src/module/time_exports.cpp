#include <cstring>

#include "generators/time/adjustments.h"
#include "generators/time/authorised/authorised_times.h"
#include "generators/time/clock/plain_attendance.h"
#include "generators/time/clock/validated_attendance.h"
#include "generators/time/overtime_templates.h"
#include "generators/time/pending_novelties.h"
#include "generators/time/piece_work.h"
#include "generators/time/shift_novelties.h"
#include "generators/time/shift_rotation.h"
#include "module/exported.h"

using namespace dezor;

namespace {

/// Overwrites a caller's text without changing its length: whole characters while they fit, then blanks.
void store(char* field, std::string_view code) {
    if (!field) return;
    const std::size_t size = std::strlen(field);
    for (std::size_t count = size; code.size() > size; --count) code = characters(code, 0, count);
    std::memset(field, ' ', size);
    code.copy(field, code.size());
}

}  // namespace

extern "C" {

void OGEN_DEST() {
    exported_generator(ogen_dest);
}

void OGEN_PTLQ() {
    exported_generator(ogen_ptlq);
}

void OGEN_TNAJ() {
    exported_generator(ogen_tnaj);
}

void OGEN_TNCA() {
    exported_generator(ogen_tnca);
}

void OGEN_TNCA_VAL() {
    exported_generator(ogen_tnca_val);
}

void OGEN_TNK() {
    exported_generator(ogen_tnk);
}

void OGEN_TNNP() {
    exported_generator(ogen_tnnp);
}

void OGEN_TNT() {
    exported_generator(ogen_tnt);
}

/// The caller fills `turno` and `horario` with blanks, and finds them so when the employee has no program. Callers
/// are given two characters of each code, as they always were.
void O_TRAETURNO(int date, const char* empleado, char* turno, char* horario) {
    exported([&](Suite& suite) {
        const std::optional<Turn> turn = o_traeturno(suite, Date::from_number(date), given(empleado));
        if (!turn) return;
        store(turno, Text<2>(turn->turno));
        store(horario, Text<2>(turn->horario));
    });
}
}
