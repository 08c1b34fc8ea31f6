/*
 * Turns an errno into Spanish words by searching a small fixed table, and for a code outside it
 * builds a sentence from the number and the C library's text. It reads the code from its argument
 * and not from errno, so a caller has to take errno before another call changes it.
 */
#include "platform/files/system_errors.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fmt/core.h>

namespace dezor {
namespace {

/// The errors that files, folders and disks give a clerk. The system's own words are English.
constexpr std::array<std::pair<int, const char*>, 20> clerks_words{{
    {ENOENT, "No existe el archivo o la carpeta"},
    {EACCES, "Permiso denegado"},
    {EPERM, "Operación no permitida"},
    {ENOSPC, "No queda espacio en el disco"},
    {EDQUOT, "Se superó la cuota de disco del usuario"},
    {EEXIST, "El archivo ya existe"},
    {EROFS, "El disco es de solo lectura"},
    {EISDIR, "Es una carpeta"},
    {ENOTDIR, "No es una carpeta"},
    {ENOTEMPTY, "La carpeta no está vacía"},
    {EBUSY, "El archivo o el dispositivo está ocupado"},
    {ETXTBSY, "El archivo está en uso"},
    {EMFILE, "Hay demasiados archivos abiertos"},
    {ENFILE, "Hay demasiados archivos abiertos en el sistema"},
    {ENAMETOOLONG, "El nombre del archivo es demasiado largo"},
    {ELOOP, "Demasiados niveles de enlaces simbólicos"},
    {EFBIG, "El archivo es demasiado grande"},
    {EIO, "Error de entrada o salida en el disco"},
    {EXDEV, "No se puede mover el archivo a otro disco"},
    {EINVAL, "Argumento no válido"},
}};

}  // namespace

std::string system_error_text(int code) {
    for (const auto& [known, words] : clerks_words) {
        if (known == code) return words;
    }
    // The number stays in the text because strerror's words may be in another language: on Linux,
    // code 10 gives "Error del sistema 10 (No child processes)".
    return fmt::format("Error del sistema {} ({})", code, std::strerror(code));
}

}  // namespace dezor
