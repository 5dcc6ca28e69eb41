# Build helpers shared by every folder.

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

# quira_test(NAME SOURCES a.cpp ... DEPS lib ...)
# One GoogleTest executable; every test in it is registered with CTest, labelled with the
# executable's name, and runs on Qt's offscreen platform, with the source tree's fixtures
# folder at hand.
function(quira_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QUIRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUIRA_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    QUIRA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${name})
endfunction()

# quira_bench(NAME SOURCES a.cpp ... DEPS lib ...): a Google Benchmark program, never
# part of the test run.
function(quira_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
endfunction()
