# Two instrumented builds, each in a build tree of its own (scripts/build reads TALLY_SANITIZE):
#
#   TALLY_SANITIZE=ON  AddressSanitizer and UndefinedBehaviorSanitizer over every target; the whole test
#                      suite, the programs it starts included, runs under them.
#   TALLY_FUZZ=ON      the same with clang, plus libFuzzer's coverage, for the fuzz targets in fuzz/.
#
# Every failure stops the process at once: a finding can never scroll by as a warning.
option(TALLY_SANITIZE "Build every target with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TALLY_FUZZ "Build the libFuzzer targets (clang), with the sanitizers" OFF)

set(TALLY_SANITIZER_ENVIRONMENT "")
if(NOT TALLY_SANITIZE AND NOT TALLY_FUZZ)
    return()
endif()
if(TALLY_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TALLY_FUZZ needs clang: configure with CXX=clang++")
endif()

set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all)
if(TALLY_FUZZ)
    # Coverage for libFuzzer in every object; only the fuzz targets link libFuzzer itself.
    list(APPEND sanitizer_flags -fsanitize=fuzzer-no-link)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang 14 cannot emit the function-type check for the parts of a coroutine ("Cannot represent a
    # difference across sections"); every other check of the group stays.
    list(APPEND sanitizer_flags -fno-sanitize=function)
endif()
add_compile_options(${sanitizer_flags} -fno-omit-frame-pointer)
# Line tables are all a report's stack needs; full debug information and -O2 would make the instrumented
# build of the suite, which CI runs, take half as long again.
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1")
add_link_options(${sanitizer_flags})

# How the tests run the instrumented programs. A report ends the process with a failure; the
# suppressions name third-party libraries only, one commented line each.
set(sanitizer_files ${PROJECT_SOURCE_DIR}/sanitizers)
set(TALLY_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:abort_on_error=0"
    "LSAN_OPTIONS=suppressions=${sanitizer_files}/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=suppressions=${sanitizer_files}/ubsan.supp:print_stacktrace=1:halt_on_error=1")
