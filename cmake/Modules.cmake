# Helpers that turn a folder into a library, a test binary or a benchmark.
# Every module is its own static library so that a folder builds and tests on its own;
# `engine` and `game` aggregate them.

add_library(engine INTERFACE)
add_library(game INTERFACE)
set_property(GLOBAL PROPERTY GAME_MODULES "")

# The folder's sources; a folder with none yet still gets a (empty) static library, so that
# PRIVATE links and dependants configure the same way before and after its first source lands.
function(_module_sources out)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/module_placeholder.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// No sources in this module yet.\n")
    endif()
    set(srcs ${stub})
  endif()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# engine_module(<name> [DEPS targets...]): engine/<name>/**.cpp -> library engine_<name>
function(engine_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  _module_sources(srcs)
  add_library(engine_${name} STATIC ${srcs})
  target_include_directories(engine_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(engine_${name} PUBLIC ${M_DEPS})
  target_link_libraries(engine INTERFACE engine_${name})
endfunction()

# game_module(<folder> [DEPS targets...]): <folder>/**.cpp -> library game_<folder>
function(game_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  _module_sources(srcs)
  add_library(game_${name} STATIC ${srcs})
  target_include_directories(game_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(game_${name} PUBLIC ${M_DEPS})
  set_property(GLOBAL APPEND PROPERTY GAME_MODULES game_${name})
endfunction()

function(game_finish_aggregate)
  get_property(mods GLOBAL PROPERTY GAME_MODULES)
  target_link_libraries(game INTERFACE ${mods})
  # `game_all`: every engine and game module linked whole, so the types that register themselves
  # from their own source files (components and data assets named only in content) are all known
  # to the registry. The runner and the whole-content check link it.
  get_property(engine_mods TARGET engine PROPERTY INTERFACE_LINK_LIBRARIES)
  add_library(game_all INTERFACE)
  target_link_libraries(game_all INTERFACE game engine)
  target_link_options(game_all INTERFACE -Wl,--whole-archive)
  set(pending ${mods} ${engine_mods})
  set(seen "")
  while(pending)
    list(POP_FRONT pending m)
    if(NOT TARGET ${m} OR m IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${m})
    get_target_property(kind ${m} TYPE)
    if(kind STREQUAL "STATIC_LIBRARY")
      target_link_options(game_all INTERFACE $<TARGET_FILE:${m}>)
    elseif(kind STREQUAL "INTERFACE_LIBRARY" AND m MATCHES "^engine_")
      get_target_property(inner ${m} INTERFACE_LINK_LIBRARIES)
      if(inner)
        list(APPEND pending ${inner})
      endif()
    endif()
  endwhile()
  target_link_options(game_all INTERFACE -Wl,--no-whole-archive)
endfunction()

# game_test(<name> LABEL <area> LIBS targets...): this folder's *.cpp -> test binary test_<name>
function(game_test name)
  cmake_parse_arguments(T "" "LABEL" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()  # a folder that has no sources yet
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${T_LIBS} test_support_world GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(test_${name} PRIVATE GAME_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(test_${name}
    PROPERTIES LABELS ${T_LABEL} ENVIRONMENT "GAME_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# game_bench(<name> LIBS targets...): this folder's *.cpp -> benchmark bench_<name> (never run by ctest)
function(game_bench name)
  cmake_parse_arguments(B "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(bench_${name} ${srcs})
  target_link_libraries(bench_${name} PRIVATE ${B_LIBS} test_support_world benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(bench_${name} PRIVATE GAME_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# Adds every direct or nested subfolder of the current folder that has a CMakeLists.txt, but the
# folders named after EXCLUDE (added elsewhere).
function(add_all_subfolders)
  cmake_parse_arguments(A "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(l ${lists})
    get_filename_component(d ${l} DIRECTORY)
    if(d IN_LIST A_EXCLUDE)
      continue()
    endif()
    add_subdirectory(${d})
  endforeach()
endfunction()
