# Project-wide helpers so every folder declares its target the same way.

include(${CMAKE_CURRENT_LIST_DIR}/LinkCycles.cmake)
# Once every folder has declared its targets.
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL shooter_check_link_cycles)

add_library(shooter_warnings INTERFACE)
target_compile_options(shooter_warnings INTERFACE -Wall -Wextra)
if(SHOOTER_WERROR)
  target_compile_options(shooter_warnings INTERFACE -Werror)
endif()

# shooter_library(<name> SOURCES ... [DEPS ...])
# One static library per src/ folder; include paths are rooted at src/.
function(shooter_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE shooter_warnings)
endfunction()

# shooter_test(<name> SOURCES ... [DEPS ...])
# A GoogleTest executable registered with ctest, always headless
# (tests/test_env.cpp). Compile definitions give the content folder, the
# test's source folder and the build folder.
function(shooter_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/test_env.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main shooter_warnings)
  target_compile_definitions(${name} PRIVATE
    SHOOTER_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
    SHOOTER_GENERATED_DIR="${PROJECT_BINARY_DIR}/generated"
    SHOOTER_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    SHOOTER_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# shooter_bench(<name> SOURCES ... [DEPS ...])
function(shooter_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} shooter_warnings)
endfunction()

# Adds every subfolder of `dir` (recursively) that has its own CMakeLists.txt,
# so a new subsystem folder needs no edit anywhere else. Folders are added in
# path order; targets may refer to one another regardless of that order.
function(shooter_add_subfolders dir)
  file(GLOB_RECURSE lists RELATIVE ${dir} CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(l ${lists})
    get_filename_component(sub ${l} DIRECTORY)
    add_subdirectory(${dir}/${sub})
  endforeach()
endfunction()

# shooter_fuzz_target(<name> [DEPS ...])
# tests/fuzz/<name>.cpp feeds one text format to the code that reads it;
# tests/fuzz/corpus/<name>/ holds its seeds and every input that once crashed
# it. A normal build links the target into a driver that replays the corpus
# as the test fuzz.<name> (run the driver on a file to reproduce a crash);
# with SHOOTER_FUZZ, fuzz_<name> is the libFuzzer binary scripts/fuzz runs.
function(shooter_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(here ${PROJECT_SOURCE_DIR}/tests/fuzz)
  set(corpus ${here}/corpus/${name})
  if(NOT IS_DIRECTORY ${corpus})
    message(FATAL_ERROR "fuzz target ${name} needs a seed corpus in ${corpus}")
  endif()
  add_executable(fuzz_${name} ${here}/${name}.cpp ${here}/fuzz_support.cpp ${PROJECT_SOURCE_DIR}/tests/test_env.cpp)
  target_include_directories(fuzz_${name} PRIVATE ${here})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS} platform_log shooter_warnings)
  target_compile_definitions(fuzz_${name} PRIVATE SHOOTER_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  if(SHOOTER_FUZZ)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    if(NOT TARGET fuzz_targets)
      add_custom_target(fuzz_targets)
    endif()
    add_dependencies(fuzz_targets fuzz_${name})
  else()
    target_sources(fuzz_${name} PRIVATE ${here}/replay_main.cpp)
    add_test(NAME fuzz.${name} COMMAND fuzz_${name} ${corpus})
  endif()
endfunction()
