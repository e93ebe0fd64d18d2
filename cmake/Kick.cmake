# Shared build rules: warnings, sanitizers, third-party packages and the helpers each folder uses.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(benchmark QUIET)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)

set(KICK_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
if(KICK_WERROR)
  list(APPEND KICK_WARNINGS -Werror)
endif()

# Linking: each test program links the whole game, and lld (scripts/setup installs it) links them
# several times faster than the default linker. Without it, gold (part of binutils) links; it is
# still twice as fast.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld KICK_HAVE_LLD)
if(KICK_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
else()
  check_linker_flag(CXX -fuse-ld=gold KICK_HAVE_GOLD)
  if(KICK_HAVE_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()

if(KICK_SANITIZE OR KICK_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzzing (clang): the harnesses (tests/fuzz) are built in the sanitizer tree, and the libraries
# they link carry libFuzzer's coverage.
if(KICK_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "KICK_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

# Third-party headers are system headers so their warnings never fail our build.
foreach(t PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::EPOXY PkgConfig::IMGUI PkgConfig::BULLET
          PkgConfig::STB PkgConfig::HTTPLIB)
  get_target_property(dirs ${t} INTERFACE_INCLUDE_DIRECTORIES)
  if(dirs)
    set_target_properties(${t} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${dirs}")
  endif()
endforeach()

# The tests' own sources are built lighter than the code they test: the libraries keep the build
# type's optimisation, while test code (assertion macros, fixtures) is not optimised and carries
# line tables only. Half the build is test code; unoptimised, it compiles in half the time.
set(KICK_TEST_CODE_FLAGS -O0 -g1)
# In the sanitizer tree glm's small functions (a vector's operators, dot, cross) are always
# inlined. An inline function the test code calls is also compiled there, unoptimised, and the
# linker keeps the first copy it meets, the test program's; -O1 inlines few of glm's functions, so
# the game's code called those slow copies for every vector operation (painting a ball's pixels
# took half of a scenario test's time). The release tree's -O2 inlines them by itself.
if(KICK_SANITIZE OR KICK_FUZZ)
  add_compile_definitions(GLM_FORCE_INLINE)
endif()

# Precompiled headers (KICK_PCH, both trees of scripts/build): the test programs share one
# precompiled header of what nearly every test reads, built once by kick_test_support
# (tests/support). It goes on test code only: the libraries, the game executable, the benchmarks
# and the fuzz harnesses never read it, so the compiler still checks in both trees that each of
# their files includes what it uses. A test file that forgets a header the shared one holds still
# builds there, one that forgets any other header fails as before, and a tree configured without
# KICK_PCH (the default, whose test objects a compiler cache can keep) checks the test files too. A
# precompiled header is only read with the thread model and libc feature macros it was made with;
# SDL_mixer's headers ask for these, so all test code is compiled with them.
if(KICK_PCH)
  list(APPEND KICK_TEST_CODE_FLAGS -pthread -D_REENTRANT -D_DEFAULT_SOURCE -D_XOPEN_SOURCE=600)
endif()

# kick_test_pch(NAME): NAME's test code reads the shared precompiled header (with KICK_PCH).
function(kick_test_pch name)
  if(KICK_PCH)
    target_precompile_headers(${name} REUSE_FROM kick_test_support)
  endif()
endfunction()

# kick_library(NAME DIR [DEPS ...]): a static library of every .cpp under DIR (not recursive).
function(kick_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} ${scope} ${ARG_DEPS})
  if(srcs)
    target_compile_options(${name} PRIVATE ${KICK_WARNINGS})
  endif()
endfunction()

# kick_tests(NAME DIR [DEPS ...]): one GoogleTest executable of every .cpp under DIR, with the
# shared test support (tests/support).
function(kick_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kick_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${KICK_WARNINGS} ${KICK_TEST_CODE_FLAGS})
  kick_test_pch(${name})
  target_compile_definitions(${name} PRIVATE KICK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             KICK_BINARY_DIR="${PROJECT_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp"
                                  LABELS "${ARG_LABELS}")
endfunction()

# kick_window_test(NAME TEST TIMEOUT): one GoogleTest executable of every .cpp in the folder that runs
# the game executable in a window under a virtual X display (tests/support/WindowGameTest), and
# its test TEST, labelled "window". The system's GL driver and windowing libraries leak a few
# bytes per process, so leak reports are off; the sanitizers still check every memory access.
function(kick_window_test name test timeout)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE kick_test_window nlohmann_json::nlohmann_json GTest::gtest GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${KICK_WARNINGS} ${KICK_TEST_CODE_FLAGS})
  kick_test_pch(${name})
  add_dependencies(${name} kickgame)
  target_compile_definitions(${name} PRIVATE KICKGAME_PATH="$<TARGET_FILE:kickgame>"
                                             KICK_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${test} COMMAND ${name})
  set_tests_properties(${test} PROPERTIES LABELS window TIMEOUT ${timeout}
                       ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;ASAN_OPTIONS=detect_leaks=0")
endfunction()

# kick_bench(NAME SRC [DEPS ...]): one Google Benchmark executable.
function(kick_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT benchmark_FOUND)
    return()
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_options(${name} PRIVATE ${KICK_WARNINGS})
endfunction()
