# The link-cycle check: the search on small graphs given as variables, and a
# whole configure of a tiny project whose libraries link in a cycle.
# Run with cmake -P; a failed expectation ends it with an error.

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/LinkCycles.cmake)

function(expect_cycle expected)
  shooter_find_link_cycle(found g ${ARGN})
  if(NOT found STREQUAL expected)
    message(FATAL_ERROR "nodes ${ARGN}: expected cycle '${expected}', found '${found}'")
  endif()
endfunction()

# A layered graph with a shared base and an external library: no cycle.
set(g_app game CLI11)
set(g_game player weapons core)
set(g_player weapons core)
set(g_weapons core)
set(g_core platform)
expect_cycle("" app game player weapons core)

# The cycle is reported from where the search meets it, closed.
set(g_core platform player)
expect_cycle("player -> weapons -> core -> player" app game player weapons core)

# A library that links itself.
set(g_solo solo)
expect_cycle("solo -> solo" solo)

# A configure of real targets linking a -> b -> c -> a fails and names the cycle;
# the same project without the last link configures.
set(root ${CMAKE_CURRENT_BINARY_DIR}/link_cycles_fake)
file(REMOVE_RECURSE ${root})
file(WRITE ${root}/src/empty.c "")
foreach(closing IN ITEMS "a" "")
  file(WRITE ${root}/src/CMakeLists.txt "
cmake_minimum_required(VERSION 3.25)
project(fake LANGUAGES C)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/LinkCycles.cmake)
foreach(lib a b c)
  add_library(\${lib} STATIC empty.c)
endforeach()
target_link_libraries(a PRIVATE b)
target_link_libraries(b PUBLIC c)
target_link_libraries(c PRIVATE ${closing})
shooter_check_link_cycles()
")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${root}/src -B ${root}/build-${closing}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(closing AND (status EQUAL 0 OR NOT output MATCHES "a -> b -> c -> a"))
    message(FATAL_ERROR "a cyclic project configured, or the cycle was not named:\n${output}")
  elseif(NOT closing AND NOT status EQUAL 0)
    message(FATAL_ERROR "an acyclic project failed to configure:\n${output}")
  endif()
endforeach()
file(REMOVE_RECURSE ${root})
