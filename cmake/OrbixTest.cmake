# orbix_add_test(<name> [SERIAL] [TIMEOUT <seconds>] SOURCES <files...> LIBS <targets...>)
# SERIAL: the program's tests run with nothing else beside them (they need the display's focus).
# TIMEOUT: how long one test may take before it counts as hung (600 s unless given).
# One GoogleTest executable per area; ctest lists every test case, so they run in parallel.
# Tests run under Xvfb (see the Makefile's test target); tests/support/TestEnvironment.cpp gives
# every test program the dummy SDL audio driver and the leak suppressions for system libraries.
function(orbix_add_test name)
    cmake_parse_arguments(ARG "SERIAL" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 600)
    endif()
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        ORBIX_LSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/tests/lsan.supp"
        ORBIX_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
    # A hung test fails after its timeout instead of holding the whole run.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT ${ARG_TIMEOUT} RUN_SERIAL ${ARG_SERIAL})
endfunction()
