# Instrumented builds, each configured into its own folder by scripts/test
# and scripts/fuzz:
#   SHOOTER_SANITIZE  AddressSanitizer and UndefinedBehaviorSanitizer on
#                     everything (GCC or clang); leak checking is on by default.
#   SHOOTER_FUZZ      the libFuzzer targets in tests/fuzz (clang only), with
#                     coverage instrumentation and both sanitizers.
option(SHOOTER_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(SHOOTER_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

# Undefined behaviour stops the test that hit it instead of only printing.
set(shooter_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

if(SHOOTER_SANITIZE)
  add_compile_options(${shooter_sanitizer_flags})
  add_link_options(-fsanitize=address,undefined)
endif()

if(SHOOTER_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "SHOOTER_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # clang 14 cannot place the function-type check's prologue data beside the
  # coverage counters ("Cannot represent a difference across sections").
  add_compile_options(${shooter_sanitizer_flags} -fno-sanitize=function -fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=address,undefined)
endif()
