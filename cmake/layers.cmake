# A layer is a folder of src/. Layers are declared from the bottom up, and the build fails when a file includes a
# layer declared after its own. Only platform/desktop, the host and *_window files are compiled against Qt.

set(DEZOR_STANDARD_HEADERS <algorithm> <array> <cmath> <deque> <filesystem> <functional> <map> <memory> <optional>
    <set> <span> <string> <unordered_map> <unordered_set> <variant> <vector> <fmt/core.h>)

# Adds sources to a binary, compiled in the way of `flavour`: dezor_plain or dezor_qt.
function(dezor_compile binary name flavour)
    if(ARGN)
        add_library(${name} OBJECT ${ARGN})
        target_link_libraries(${name} PRIVATE ${flavour})
        target_precompile_headers(${name} REUSE_FROM ${flavour})
        set_property(GLOBAL APPEND PROPERTY ${binary}_objects $<TARGET_OBJECTS:${name}>)
    endif()
endfunction()

function(dezor_layer binary folder)
    string(REPLACE "/" "_" name ${folder})
    file(GLOB_RECURSE plain CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(windows ${plain})
    set(uses_qt "(_window\\.cpp$|/src/platform/desktop/|/src/host/)")
    list(FILTER plain EXCLUDE REGEX ${uses_qt})
    list(FILTER windows INCLUDE REGEX ${uses_qt})
    dezor_compile(${binary} ${name} dezor_plain ${plain})
    dezor_compile(${binary} ${name}_qt dezor_qt ${windows})
    set_property(GLOBAL APPEND PROPERTY dezor_layers ${folder})
endfunction()

function(dezor_check_layers)
    get_property(layers GLOBAL PROPERTY dezor_layers)
    list(JOIN layers "," layers)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.h *.cpp)
    add_custom_command(OUTPUT layers.checked DEPENDS ${sources} COMMENT "Checking the order of the layers" VERBATIM
        COMMAND ${CMAKE_COMMAND} -DLAYERS=${layers} -DROOT=${CMAKE_CURRENT_SOURCE_DIR}
                -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
        COMMAND ${CMAKE_COMMAND} -E touch layers.checked)
    add_custom_target(layers ALL DEPENDS layers.checked)
endfunction()
