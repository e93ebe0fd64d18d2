# Writes the version header both executables print: the project version, plus the git revision
# when the sources are a git checkout. Runs at every build; the file changes only with the text.
#   cmake -DSOURCE_DIR=... -DOUTPUT=... -DVERSION=... -P Revision.cmake
set(text "${VERSION}")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" describe --always --dirty --exclude=*
                  OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND revision)
    set(text "${VERSION} (git ${revision})")
  endif()
endif()
set(content "#pragma once\n// Generated at build time.\n#define KICK_VERSION_TEXT \"${text}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUTPUT}" "${content}")
endif()
