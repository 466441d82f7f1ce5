# Lists the tests of one GoogleTest executable and writes the CTest file that
# runs them. Run after each link of a test executable (see yb_tests):
#
#   cmake -DTEST_EXECUTABLE=<file> -DOUTPUT=<file> -DLABEL=<label>
#         -DWORKING_DIRECTORY=<dir> -DTIMEOUT=<seconds> -DTOGETHER=<file>
#         -P YbDiscoverTests.cmake
#
# A suite named in the file TOGETHER runs as one CTest test,
# "<label>/<suite>.*", all its tests in one process: those suites are cheap and
# need no process of their own, so the start of a sanitized process is paid
# once for the suite instead of once for each test. Every other test is a
# CTest test of its own, named as GoogleTest names it.

cmake_policy(VERSION 3.25)

execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${errors}")
endif()

set(together)
if(EXISTS "${TOGETHER}")
    file(STRINGS "${TOGETHER}" lines)
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        if(line AND NOT line MATCHES "^#")
            list(APPEND together "${line}")
        endif()
    endforeach()
endif()

# Bracket arguments keep the names as they are, whatever they hold.
function(yb_add_test name filter skip)
    set(properties "LABELS ${LABEL} TIMEOUT ${TIMEOUT} FIXTURES_REQUIRED yb_test_processes")
    if(skip)
        # A test of its own that only skips is reported as skipped.
        string(APPEND properties " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
    endif()
    string(APPEND script
           "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
           "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY "
           "[==[${WORKING_DIRECTORY}]==] ${properties})\n")
    set(script "${script}" PARENT_SCOPE)
endfunction()

set(script "")
set(suite "")
# Parameterised tests end with "  # GetParam() = ...", typed suites with
# "  # TypeParam = ...": neither is part of the name, and the values may hold
# anything, so they go before the listing is cut into lines.
string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "\n" ";" listing "${listing}")
foreach(line IN LISTS listing)
    if(line STREQUAL "")
        continue()
    endif()
    if(NOT line MATCHES "^ ")
        string(REGEX REPLACE "\\.$" "" suite "${line}")
        if(suite IN_LIST together)
            yb_add_test("${LABEL}/${suite}.*" "${suite}.*" FALSE)
        endif()
        continue()
    endif()
    if(suite IN_LIST together)
        continue()
    endif()
    string(STRIP "${line}" test)
    if(test MATCHES "^DISABLED_" OR suite MATCHES "^DISABLED_")
        continue()
    endif()
    yb_add_test("${suite}.${test}" "${suite}.${test}" TRUE)
endforeach()

file(WRITE "${OUTPUT}" "${script}")
