# Writes the header with the source revision the program is built from:
#   cmake -DFUENTE=<source tree> -DSALIDA=<header> -P revision.cmake
# Run on every build; the header changes (and what includes it is compiled
# again) only when the revision does. "-dirty" marks a tree with changes not
# committed; outside a git tree the revision is "desconocida".
execute_process(COMMAND git describe --always --dirty --abbrev=12
                WORKING_DIRECTORY ${FUENTE}
                OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET RESULT_VARIABLE estado)
if(NOT estado EQUAL 0 OR revision STREQUAL "")
  set(revision "desconocida")
endif()
file(CONFIGURE OUTPUT ${SALIDA}
     CONTENT "#pragma once\n// Made by scripts/revision.cmake at build time; do not edit.\ninline constexpr const char* kRevisionFuente = \"${revision}\";\n"
     @ONLY)
