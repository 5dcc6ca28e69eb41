# Build helpers shared by every folder.

include(${CMAKE_CURRENT_LIST_DIR}/unity_groups.cmake)
set(QUIRA_GTEST_SUITES ${CMAKE_CURRENT_LIST_DIR}/gtest_suites.cmake)

# A unity batch parses the common headers once for a dozen units already, and a
# precompiled header carries the checkout's folder, so that a second clone's compiler
# cache misses every unit that uses it: it pays only for clang without unity batches.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND NOT QUIRA_UNITY)
  set(quira_pch_default ON)
else()
  set(quira_pch_default OFF)
endif()

# Adds each DIR/*/CMakeLists.txt and DIR/*/*/CMakeLists.txt (a folder's own
# CMakeLists.txt never adds its children).
function(quira_add_subdirectories dir)
  file(GLOB lists LIST_DIRECTORIES false CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*/CMakeLists.txt
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file IN LISTS lists)
    get_filename_component(sub ${list_file} DIRECTORY)
    add_subdirectory(${sub})
  endforeach()
endfunction()

# quira_library(NAME SOURCES a.cpp ... DEPS lib ...)
# A static, position-independent library. Libraries of src/ are also gathered into
# libquirafin.so by src/CMakeLists.txt.
function(quira_library name)
  cmake_parse_arguments(ARG "MODULE" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_MODULE)
    set_property(GLOBAL APPEND PROPERTY QUIRA_MODULE_LIBS ${name})
  endif()
endfunction()

# quira_test(NAME [ON_SERVER] SOURCES a.cpp ... DEPS lib ...)
# One GoogleTest executable; its tests are registered with CTest a suite at a time,
# labelled with the executable's name, and run on Qt's offscreen platform, with the source
# tree's fixtures folder at hand (tests/support/test_paths.h), marked as a test run
# (QUIRA_TEST_RUN: a box nobody answers fails it, platform/vcl/unanswered_box.h) and held
# to QUIRA_TEST_TIMEOUT. ON_SERVER runs its tests a second time with their databases on the
# test server (cmake/gtest_suites.cmake).
function(quira_test name)
  cmake_parse_arguments(ARG "ON_SERVER" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  set_property(TARGET ${name} PROPERTY QUIRA_TEST ON)
  # The module's code is what the tests measure and exercise optimized; their own code
  # (fixtures, key presses, GoogleTest's macros) compiles in two thirds of the time
  # unoptimized (a third under the sanitizers), and runs for a fraction of each test.
  target_compile_options(${name} PRIVATE -O0)
  # Under the sanitizers it is the module's code that is checked: the tests' own code
  # takes a third longer to compile instrumented, and the runtime still checks every
  # allocation and free it makes.
  if(QUIRA_SANITIZE)
    target_compile_options(${name} PRIVATE -fno-sanitize=all)
  endif()
  # The folders come from one unit of their own rather than from definitions on every
  # compile line, which would make each clone's objects differ in the compiler cache.
  target_link_libraries(${name} PRIVATE quira_test_paths)
  # Each of its test suites (each case of a table of cases) is one CTest test, labelled
  # with the program's name, held to QUIRA_TEST_TIMEOUT (cmake/gtest_suites.cmake); a
  # program not built (the sanitized tree builds only what it runs) stands as one test,
  # NAME_NOT_BUILT, held to the same limit.
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  file(GENERATE OUTPUT ${suites} CONTENT
"set(quira_program [==[$<TARGET_FILE:${name}>]==])
set(quira_label ${name})
set(quira_timeout ${QUIRA_TEST_TIMEOUT})
set(quira_folder [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(quira_on_server ${ARG_ON_SERVER})
include([==[${QUIRA_GTEST_SUITES}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${suites})
  quira_default_timeouts_here()
endfunction()

# A test that hangs (a box waiting for a click, a wait that never ends) fails in minutes
# with its name, rather than holding the whole run until CI gives up. A test a folder
# registers with add_test takes the same limit unless it sets its own (the runs of other
# tests, the sanitized tree's and the fuzzing, do).
set(QUIRA_TEST_TIMEOUT 180 CACHE STRING "Seconds a single test may run before CTest fails it")

function(quira_default_timeouts)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT timeout)
    if(NOT timeout)
      set_tests_properties(${test} PROPERTIES TIMEOUT ${QUIRA_TEST_TIMEOUT})
    endif()
  endforeach()
endfunction()

# Once per folder, when the folder is done: its own add_test calls are all known then.
macro(quira_default_timeouts_here)
  get_property(quira_deferred DIRECTORY PROPERTY QUIRA_TIMEOUTS_DEFERRED)
  if(NOT quira_deferred)
    set_property(DIRECTORY PROPERTY QUIRA_TIMEOUTS_DEFERRED ON)
    cmake_language(DEFER CALL quira_default_timeouts)
  endif()
endmacro()

# quira_bench(NAME SOURCES a.cpp ... DEPS lib ...): a Google Benchmark program, never
# part of the test run.
function(quira_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
endfunction()

# Clang links its sanitizer runtime into programs only, and libquirafin.so is linked with
# no symbol left undefined: every binary of the tree takes the runtime's shared library.
function(quira_shared_sanitizer_runtime)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.asan-x86_64.so
    OUTPUT_VARIABLE runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(runtime_dir "${runtime}" DIRECTORY)
  add_link_options(-shared-libsan "LINKER:-rpath,${runtime_dir}")
endfunction()

# Each test program links most of the module: mold links them in a fraction of ld's time.
function(quira_use_fast_linker)
  find_program(QUIRA_MOLD NAMES mold)
  if(QUIRA_MOLD)
    add_link_options(-fuse-ld=mold)
  endif()
endfunction()

# Every target made in DIR and the folders below it.
function(quira_targets_below out dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    quira_targets_below(below ${sub})
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The project's own libraries that TARGET links, directly or through another.
function(quira_linked_libraries out target)
  set(found "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    get_target_property(links ${current} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(NOT TARGET "${link}")
        continue()
      endif()
      get_target_property(real ${link} ALIASED_TARGET)
      if(real)
        set(link ${real})
      endif()
      get_target_property(imported ${link} IMPORTED)
      if(NOT imported AND NOT link IN_LIST found)
        list(APPEND found ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A target of three units or more parses the common headers once (cmake/pch/); for
# fewer, making the header costs more than it saves.
function(quira_precompile target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(count LESS 3)
    return()
  endif()
  get_target_property(is_test ${target} QUIRA_TEST)
  if(is_test)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/tests.h)
  else()
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/module.h)
  endif()
endfunction()

# Called once at the end of the top CMakeLists.txt, when every folder has made its targets.
function(quira_finish_targets)
  quira_targets_below(targets ${PROJECT_SOURCE_DIR})
  if(QUIRA_UNITY)
    quira_unity_batches("${targets}")
  endif()
  if(QUIRA_PCH)
    foreach(target IN LISTS targets)
      quira_precompile(${target})
    endforeach()
  endif()
  # libFuzzer steers by the coverage of the code the input reaches: every library of the
  # project a fuzz target links is instrumented for it (the targets besides the return
  # readers' name themselves in the global property QUIRA_FUZZ_TARGETS).
  get_property(fuzz_targets GLOBAL PROPERTY QUIRA_FUZZ_TARGETS)
  set(fuzzed "")
  foreach(fuzz IN ITEMS fuzz_retorno ${fuzz_targets})
    if(TARGET ${fuzz})
      quira_linked_libraries(libraries ${fuzz})
      list(APPEND fuzzed ${libraries})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES fuzzed)
  foreach(library IN LISTS fuzzed)
    target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()
endfunction()
