# orbix_add_test(<name> [SERIAL] SOURCES <files...> LIBS <targets...>)
# SERIAL: the program's tests run with nothing else beside them (they need the display's focus).
# One GoogleTest executable per area; ctest lists every test case, so they run in parallel.
# Tests run under Xvfb (see the Makefile's test target); tests/support/TestEnvironment.cpp gives
# every test program the dummy SDL audio driver and the leak suppressions for system libraries.
function(orbix_add_test name)
    cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        ORBIX_LSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/tests/lsan.supp"
        ORBIX_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
    # A hung test fails after ten minutes instead of holding the whole run.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 600 RUN_SERIAL ${ARG_SERIAL})
endfunction()
