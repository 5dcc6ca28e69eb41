# Run by CTest when it reads a test folder (quira_test's TEST_INCLUDE_FILES): registers the
# tests of one GoogleTest program, listing them again only when the program is newer than
# the list it wrote.
#
# A test suite is one CTest test, its tests run one after another in one program: a
# process of its own for each test paid its start (the loader, Qt, the sanitizer runtime)
# more than the test itself cost. Each case of a table of cases (a parameterized test,
# named with a "/", one for each bank...) keeps a test of its own, so that a failing case
# is named and one slow bank does not hold the others' limit.
#
# A program whose tests make their databases through the tests' fixture is registered a
# second time, each test named with "@servidor" and labelled "servidor", run with its
# databases on the test server (QUIRA_TEST_ENGINE=postgresql); without one, the fixture
# says so and the test counts as skipped.
#
# In: quira_program, quira_label (the program's target), quira_timeout, quira_folder (its
# working folder), quira_on_server.

if(NOT EXISTS "${quira_program}")
  # The program is not built (the sanitized tree builds only what it runs): one test
  # stands for it and fails saying so.
  add_test([==[${quira_label}_NOT_BUILT]==] [==[${quira_label}_NOT_BUILT]==])
  set_tests_properties([==[${quira_label}_NOT_BUILT]==] PROPERTIES TIMEOUT ${quira_timeout})
  return()
endif()

set(quira_listing "${quira_program}.ctest.cmake")
set(quira_server_listing "${quira_program}.servidor.ctest.cmake")
if(NOT EXISTS "${quira_listing}" OR NOT EXISTS "${quira_server_listing}"
   OR "${quira_program}" IS_NEWER_THAN "${quira_listing}")
  execute_process(COMMAND "${quira_program}" --gtest_list_tests
    WORKING_DIRECTORY "${quira_folder}" OUTPUT_VARIABLE quira_out RESULT_VARIABLE quira_rc
    ERROR_QUIET TIMEOUT 120)
  set(quira_text "")
  set(quira_server_text "")
  macro(quira_add_group name filter)
    string(APPEND quira_text
      "add_test([==[${name}]==] [==[${quira_program}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${quira_folder}]==] "
      "LABELS [==[${quira_label}]==] TIMEOUT ${quira_timeout} "
      "ENVIRONMENT QT_QPA_PLATFORM=offscreen ENVIRONMENT_MODIFICATION QUIRA_TEST_RUN=set:1)\n")
    string(APPEND quira_server_text
      "add_test([==[${name}@servidor]==] [==[${quira_program}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${name}@servidor]==] PROPERTIES WORKING_DIRECTORY [==[${quira_folder}]==] "
      "LABELS [==[${quira_label};servidor]==] TIMEOUT ${quira_timeout} "
      "SKIP_REGULAR_EXPRESSION [==[sem servidor PostgreSQL de teste]==] "
      "ENVIRONMENT QT_QPA_PLATFORM=offscreen "
      "ENVIRONMENT_MODIFICATION [==[QUIRA_TEST_RUN=set:1;QUIRA_TEST_ENGINE=set:postgresql]==])\n")
  endmacro()
  if(NOT quira_rc EQUAL 0)
    # A program that cannot list its tests fails as one test, which shows why.
    string(APPEND quira_text
      "add_test([==[${quira_label}_LIST]==] [==[${quira_program}]==] --gtest_list_tests)\n"
      "set_tests_properties([==[${quira_label}_LIST]==] PROPERTIES TIMEOUT ${quira_timeout})\n")
  else()
    # A parameter's value follows its test's name after a "#": it names nothing.
    string(REGEX REPLACE " +#[^\n]*" "" quira_out "${quira_out}")
    string(REPLACE "\n" ";" quira_lines "${quira_out}")
    set(quira_suite "")
    set(quira_plain OFF)
    foreach(line IN LISTS quira_lines)
      if(line MATCHES "^([^ ].*)\\.$")
        if(quira_plain)
          quira_add_group("${quira_suite}" "${quira_suite}.*-*/*")
        endif()
        set(quira_suite "${CMAKE_MATCH_1}")
        set(quira_plain OFF)
      elseif(line MATCHES "^  ([^ ]+)$" AND NOT quira_suite STREQUAL "")
        set(quira_test "${CMAKE_MATCH_1}")
        if(quira_suite MATCHES "^DISABLED_|/DISABLED_" OR quira_test MATCHES "^DISABLED_")
          continue()
        endif()
        if("${quira_suite}.${quira_test}" MATCHES "/")
          quira_add_group("${quira_suite}.${quira_test}" "${quira_suite}.${quira_test}")
        else()
          set(quira_plain ON)
        endif()
      endif()
    endforeach()
    if(quira_plain)
      quira_add_group("${quira_suite}" "${quira_suite}.*-*/*")
    endif()
  endif()
  file(WRITE "${quira_server_listing}" "${quira_server_text}")
  file(WRITE "${quira_listing}" "${quira_text}")
endif()
include("${quira_listing}")
if(quira_on_server)
  include("${quira_server_listing}")
endif()
