# Run after a test program is linked (cmake -P): lists its tests and writes the CTest file that runs them. A test
# process has a fixed cost: an instrumented one takes about 0.6 s to start and end (the sanitizers register every global
# and scan the heap for leaks at exit), and a suite's first test pays for what later ones share (the bundle's archives
# mounted, a stage loaded). Neighbouring suites, which come from the same folder and share the most, therefore run
# together in one CTest test, as many as fit in PACK_MS of their expected time; a suite that is labelled, serial, run
# in part, or longer than that alone keeps a process of its own. A pack is named after its first and last suite.
#
# Variables: PROGRAM, NAME (the program's target), OUTPUT (the CTest file), SUITES_DIR (every program's suite list, to
# find a suite name two programs share), WORKING_DIRECTORY, ENVIRONMENT (';' between its settings), FIXTURE (the CTest
# fixture every test requires), and optionally LABELLED and SERIAL (GoogleTest patterns, ':' between them), LEFT_OUT (a
# GoogleTest pattern of tests that this build does not run), LABELS (the labelled tests' CTest labels, ',' between
# them), TEST_MS (about how many milliseconds a test of the program takes: a test's CTest cost until CTest has timed it,
# so that on a first run the long ones start first instead of leaving the other cores idle at the end). A suite whose
# tests fall under different patterns is split: its labelled and its serial tests run as "<suite>:labelled" and
# "<suite>:serial".

cmake_minimum_required(VERSION 3.20)

# A GoogleTest pattern ('*' and '?' wildcards, ':' between alternatives) as one anchored regular expression.
function(garvo_pattern_regex out patterns)
    if(NOT patterns)
        set(${out} "" PARENT_SCOPE)
        return()
    endif()
    string(REPLACE ":" ";" alternatives "${patterns}")
    set(regexes)
    foreach(pattern IN LISTS alternatives)
        string(REGEX REPLACE "([][.+^$(){}|\\\\])" "\\\\\\1" pattern "${pattern}")
        string(REPLACE "*" ".*" pattern "${pattern}")
        string(REPLACE "?" "." pattern "${pattern}")
        list(APPEND regexes "${pattern}")
    endforeach()
    list(JOIN regexes "|" joined)
    set(${out} "^(${joined})$" PARENT_SCOPE)
endfunction()

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKING_DIRECTORY}"
                RESULT_VARIABLE result OUTPUT_VARIABLE listing ERROR_VARIABLE errors TIMEOUT 120)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

string(REPLACE "," ";" LABELS "${LABELS}")
garvo_pattern_regex(labelled_regex "${LABELLED}")
garvo_pattern_regex(serial_regex "${SERIAL}")
garvo_pattern_regex(left_out_regex "${LEFT_OUT}")

# The listing: a suite's line ("Suite." with an optional "  # TypeParam = ..."), then its tests, indented, each with an
# optional "  # GetParam() = ...".
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(suite "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "  #.*$" "" line "${line}")
    if(line MATCHES "^  ([^ ]+)$")
        set(test "${CMAKE_MATCH_1}")
        if(test MATCHES "^DISABLED_" OR suite MATCHES "^DISABLED_")
            continue()
        endif()
        if(left_out_regex AND "${suite}.${test}" MATCHES "${left_out_regex}")
            set("partial_${suite}" TRUE) # the rest of the suite is run by name
            continue()
        endif()
        set(group plain)
        if(serial_regex AND "${suite}.${test}" MATCHES "${serial_regex}")
            set(group serial)
        elseif(labelled_regex AND "${suite}.${test}" MATCHES "${labelled_regex}")
            set(group labelled)
        endif()
        list(APPEND "tests_${suite}_${group}" "${suite}.${test}")
        list(APPEND "groups_${suite}" "${group}")
    elseif(line MATCHES "^([^ ]+)\\.$")
        set(suite "${CMAKE_MATCH_1}")
        list(APPEND suites "${suite}")
    endif()
endforeach()

# A suite name two programs share would make one CTest name twice.
file(MAKE_DIRECTORY "${SUITES_DIR}")
file(GLOB others "${SUITES_DIR}/*.txt")
list(REMOVE_ITEM others "${SUITES_DIR}/${NAME}.txt")
foreach(other IN LISTS others)
    file(STRINGS "${other}" other_suites)
    foreach(suite IN LISTS suites)
        if(suite IN_LIST other_suites)
            get_filename_component(other_name "${other}" NAME_WE)
            message(FATAL_ERROR "The test suite ${suite} is in both ${NAME} and ${other_name}: rename one of them")
        endif()
    endforeach()
endforeach()
list(JOIN suites "\n" suite_lines)
file(WRITE "${SUITES_DIR}/${NAME}.txt" "${suite_lines}\n")

# A suite all of whose tests skipped themselves is shown as skipped; one that also passed or failed tests is not.
set(skipped [=[SKIP_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests\\.\n\\[  SKIPPED \\] [0-9]+ tests?, listed below:\n(\\[  SKIPPED \\] [^\n]+\n)+$"]=])
set(script "# Written by cmake/GarvoTestSuites.cmake from ${NAME} --gtest_list_tests.\n")
# The usual time of count tests in seconds, as CTest's cost.
function(garvo_seconds out count)
    math(EXPR ms "${count} * ${TEST_MS}")
    math(EXPR whole "${ms} / 1000")
    math(EXPR part "${ms} % 1000 + 1000")
    string(SUBSTRING "${part}" 1 3 part)
    set(${out} "${whole}.${part}" PARENT_SCOPE)
endfunction()
# One CTest test: the program run with a GoogleTest filter; extra is the rest of its properties.
function(garvo_ctest name filter extra)
    string(APPEND script "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
           "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==] "
           "ENVIRONMENT [==[${ENVIRONMENT}]==] FIXTURES_REQUIRED [==[${FIXTURE}]==] ${skipped} ${extra})\n")
    set(script "${script}" PARENT_SCOPE)
endfunction()
# The expected time of a pack of whole suites, in milliseconds: long enough that the fixed costs are paid a few times
# a program rather than once a suite, short enough that the last tests of a run still share the cores.
set(pack_ms 20000)
set(pack_suites)
set(pack_tests 0)
function(garvo_flush_pack)
    if(NOT pack_suites)
        return()
    endif()
    list(GET pack_suites 0 first)
    list(GET pack_suites -1 last)
    set(name "${first}")
    if(NOT first STREQUAL last)
        set(name "${first}..${last}")
    endif()
    list(TRANSFORM pack_suites APPEND ".*" OUTPUT_VARIABLE filters)
    list(JOIN filters ":" filter)
    garvo_seconds(cost "${pack_tests}")
    garvo_ctest("${name}" "${filter}" "COST ${cost}")
    set(script "${script}" PARENT_SCOPE)
    set(pack_suites "" PARENT_SCOPE)
    set(pack_tests 0 PARENT_SCOPE)
endfunction()
foreach(suite IN LISTS suites)
    if(NOT DEFINED "groups_${suite}")
        continue()
    endif()
    list(REMOVE_DUPLICATES "groups_${suite}")
    list(LENGTH "groups_${suite}" group_count)
    if(group_count EQUAL 1 AND NOT DEFINED "partial_${suite}" AND "${groups_${suite}}" STREQUAL "plain")
        list(LENGTH "tests_${suite}_plain" count)
        math(EXPR packed "(${pack_tests} + ${count}) * ${TEST_MS}")
        if(packed GREATER pack_ms)
            garvo_flush_pack()
        endif()
        list(APPEND pack_suites "${suite}")
        math(EXPR pack_tests "${pack_tests} + ${count}")
        continue()
    endif()
    foreach(group IN LISTS "groups_${suite}")
        if(group_count EQUAL 1 AND NOT DEFINED "partial_${suite}")
            set(filter "${suite}.*")
        else()
            list(JOIN "tests_${suite}_${group}" ":" filter)
        endif()
        set(test_name "${suite}")
        if(group_count GREATER 1 AND NOT group STREQUAL "plain")
            set(test_name "${suite}:${group}")
        endif()
        list(LENGTH "tests_${suite}_${group}" count)
        garvo_seconds(cost "${count}")
        set(extra "COST ${cost}")
        if(group STREQUAL "serial")
            string(APPEND extra " RUN_SERIAL TRUE")
        elseif(group STREQUAL "labelled")
            string(APPEND extra " LABELS [==[${LABELS}]==]")
        endif()
        garvo_ctest("${test_name}" "${filter}" "${extra}")
    endforeach()
endforeach()
garvo_flush_pack()
file(WRITE "${OUTPUT}" "${script}")
