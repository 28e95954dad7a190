# Files of one folder compiled together, size files a translation unit: most of a file's compile time goes to parsing
# the same headers as its neighbours and emitting the same inline functions again. Batches are cut per folder, so a new
# file changes only its folder's batches. The batch files include the sources by their path from the repository root
# (not CMake's UNITY_BUILD, which writes absolute paths): they read the same in every clone, so ccache reuses their
# objects across clones. Compiler messages still name the source file and line. Names in a file's anonymous namespace
# (and its static functions) must differ from its batch-mates'.
# The game's unoptimised test files took a third less time in batches of 24 than of 8; seven of the game's enemy
# classes, a third less instrumented and three fifths less optimised in one batch than each alone.
set(GARVO_TEST_BATCH 24 CACHE STRING "Test files compiled together in one translation unit (1: each on its own)")
set(GARVO_LIBRARY_BATCH 16 CACHE STRING "Library files compiled together in one translation unit (1: each on its own)")

# One static library per top-level folder, its C++ files compiled in batches of GARVO_LIBRARY_BATCH. Sources are
# gathered from the folder so that adding a class pair needs no edit here; CONFIGURE_DEPENDS makes a new file trigger
# a re-glob on the next build. EXCLUDE regex: sources that belong to another target.
function(garvo_library name dir)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "EXCLUDE" "")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
    endif()
    set(c_sources ${sources})
    list(FILTER c_sources INCLUDE REGEX "\\.c$")
    list(FILTER sources EXCLUDE REGEX "\\.c$")
    garvo_unity_batches(sources ${name} ${GARVO_LIBRARY_BATCH} ${sources})
    if(NOT sources AND NOT c_sources)
        # A folder whose first class has not landed yet still gives a library to link against.
        set(sources ${PROJECT_BINARY_DIR}/empty_${name}.cpp)
        file(WRITE ${sources} "")
    endif()
    add_library(${name} STATIC ${sources} ${c_sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

function(garvo_unity_batches out name size)
    if(size LESS_EQUAL 1)
        set(${out} ${ARGN} PARENT_SCOPE)
        return()
    endif()
    set(files ${ARGN})
    list(SORT files)
    set(result)
    set(folder "")
    set(count 0)
    set(index 0)
    set(content "")
    # The empty last item closes the last batch.
    foreach(file ${files} "")
        if(file)
            get_filename_component(file_folder ${file} DIRECTORY)
        else()
            set(file_folder "")
        endif()
        if(content AND (NOT file_folder STREQUAL folder OR count GREATER_EQUAL size))
            set(batch ${PROJECT_BINARY_DIR}/batches/${name}_${index}.cpp)
            # Written only when its text changes, so an unchanged batch is not rebuilt.
            file(CONFIGURE OUTPUT ${batch} CONTENT "${content}" @ONLY)
            list(APPEND result ${batch})
            math(EXPR index "${index} + 1")
            set(content "")
            set(count 0)
        endif()
        if(file)
            file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${file})
            string(APPEND content "#include \"${relative}\"\n")
            math(EXPR count "${count} + 1")
            set(folder ${file_folder})
        endif()
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# The compile options of test code: the test programs and their shared precompiled header.
function(garvo_test_options target)
    # GoogleTest's macros cost most of a build's time at any optimisation level, and optimising them takes twice as
    # long again: the code under test keeps its build's optimisation (and the Release build's faults that show only
    # when optimised), the test bodies are built unoptimised in every build.
    target_compile_options(${target} PRIVATE -O0)
    # In the instrumented build the test bodies are compiled as in the Release build, without the sanitizers: the
    # code under test keeps every check, the programs link the sanitizers' runtime (whose allocator and library
    # interceptors see the tests' memory too), and ccache serves the Release build every test object the instrumented
    # build made. Instrumenting the test bodies doubled their compile time (most of the suite's) for checks of the
    # tests' own reads and writes.
    set_target_properties(${target} PROPERTIES GARVO_UNINSTRUMENTED ON)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # A test file's fixtures live in an anonymous namespace; inside a batch GCC takes the file for a header and
        # would warn about every test class built on them.
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

# Every CTest test runs with a HOME of the build folder's instead of the user's, its XDG folders inside it (the test
# programs set the same from GARVO_TEST_HOME, and make one of their own when run by hand: tests/TestEnvironment.cpp).
# The tests share it: the fixture GARVO_TEST_HOME_FIXTURE puts a player's save files in its default save folder before
# the first test and fails after the last one unless they are untouched, as no test may fall back to that folder.
set(GARVO_TEST_HOME ${PROJECT_BINARY_DIR}/test-home)
set(GARVO_TEST_ENVIRONMENT GARVO_BINARY_DIR=${PROJECT_BINARY_DIR} GARVO_TEST_HOME=${GARVO_TEST_HOME}
    HOME=${GARVO_TEST_HOME} XDG_DATA_HOME=${GARVO_TEST_HOME}/.local/share XDG_CONFIG_HOME=${GARVO_TEST_HOME}/.config)
set(GARVO_TEST_HOME_FIXTURE GarvoTestHome)

# A test program for one top-level folder: every tests/<dir>/**/*.cpp, run by CTest a suite a process. Tests never
# depend on the host's sound hardware: SDL plays on its "dummy" driver unless a test picks another. LABELLED pattern
# LABELS names: the tests matching the GoogleTest pattern carry those CTest labels (those that need an outside server).
# SERIAL pattern: the tests matching it run alone (those that load the machine on purpose, or measure real time).
# SANITIZED_ONLY pattern: the tests matching it run only in a build with a sanitizer (the end-to-end runs of the game
# program, which the optimised build's unit tests cover part by part). OWN_PCH: the program precompiles its own headers
# instead of sharing garvo_test_pch's (GCC takes no header precompiled under other macro settings, and the shared one
# has the platform's). TEST_MS: about how many milliseconds a test of the program takes in the instrumented build (200
# unless given), for the order of a first run.
function(garvo_test_program name dir)
    cmake_parse_arguments(PARSE_ARGV 2 arg "OWN_PCH" "LABELLED;SERIAL;SANITIZED_ONLY;TEST_MS" "LABELS")
    if(NOT arg_TEST_MS)
        set(arg_TEST_MS 200)
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
        return()
    endif()
    garvo_unity_batches(sources ${name} ${GARVO_TEST_BATCH} ${sources})
    add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/TestEnvironment.cpp)
    garvo_test_options(${name})
    if(arg_OWN_PCH)
        target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/TestPrecompiled.h)
    else()
        target_precompile_headers(${name} REUSE_FROM garvo_test_pch)
    endif()
    add_dependencies(${name} garvo_demo_bundle)
    # Each CTest test starts the program anew. As a position-independent program an instrumented test program
    # spends most of its start applying some two million relocations (the sanitizers' tables of every check and
    # global); linked at a fixed address it has next to none.
    target_link_options(${name} PRIVATE -no-pie)
    target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} garvo_test_support GTest::gtest GTest::gmock
                                          GTest::gtest_main)
    # CTest tests of neighbouring GoogleTest suites, listed when the program is linked (cmake/GarvoTestSuites.cmake).
    set(left_out "")
    if(NOT GARVO_SANITIZE AND NOT GARVO_TSAN)
        set(left_out "${arg_SANITIZED_ONLY}")
    endif()
    set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
    string(REPLACE ";" "," labels "${arg_LABELS}")
    add_custom_command(TARGET ${name} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${name}> -D NAME=${name} -D OUTPUT=${suites_file}
                -D SUITES_DIR=${PROJECT_BINARY_DIR}/test_suites -D WORKING_DIRECTORY=${PROJECT_BINARY_DIR}
                "-D ENVIRONMENT=${GARVO_TEST_ENVIRONMENT}" -D FIXTURE=${GARVO_TEST_HOME_FIXTURE}
                -D LABELLED=${arg_LABELLED}
                -D SERIAL=${arg_SERIAL} -D LABELS=${labels} -D TEST_MS=${arg_TEST_MS}
                -D LEFT_OUT=${left_out} -P ${PROJECT_SOURCE_DIR}/cmake/GarvoTestSuites.cmake
        VERBATIM)
    # Until the program is built, CTest shows one failing test in its place.
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
    file(WRITE ${include_file} "if(EXISTS \"${suites_file}\")\n  include(\"${suites_file}\")\nelse()\n"
         "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
