# One static library per top-level folder. Sources are gathered from the folder so that adding a class pair needs no
# edit here; CONFIGURE_DEPENDS makes a new file trigger a re-glob on the next build.
function(garvo_library name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources)
        # A folder whose first class has not landed yet still gives a library to link against.
        set(sources ${PROJECT_BINARY_DIR}/empty_${name}.cpp)
        file(WRITE ${sources} "")
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# A test program for one top-level folder: every tests/<dir>/**/*.cpp, discovered by CTest. Tests never depend on
# the host's sound hardware: SDL plays on its "dummy" driver unless a test picks another. LABELLED pattern LABEL name:
# the tests matching the GoogleTest pattern carry that CTest label (those that need an outside server).
function(garvo_test_program name dir)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "LABELLED;LABEL" "")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/TestEnvironment.cpp)
    if(GARVO_SANITIZE)
        # GoogleTest's macros cost most of an instrumented build at any optimisation level; the code under test keeps
        # its own level, the test bodies are built unoptimised (about five times faster to compile).
        target_compile_options(${name} PRIVATE -O0)
    endif()
    target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} GTest::gtest GTest::gmock GTest::gtest_main)
    # Test discovery passes only the first setting of a list on: the others are set by tests/TestEnvironment.cpp.
    set(environment "GARVO_BINARY_DIR=${PROJECT_BINARY_DIR}")
    if(arg_LABELLED)
        gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60
            TEST_FILTER "-${arg_LABELLED}" PROPERTIES ENVIRONMENT "${environment}")
        gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60
            # LABELS before ENVIRONMENT: the discovery writes the environment's settings as separate arguments.
            TEST_FILTER "${arg_LABELLED}" PROPERTIES LABELS ${arg_LABEL} ENVIRONMENT "${environment}")
    else()
        gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60
            PROPERTIES ENVIRONMENT "${environment}")
    endif()
endfunction()
