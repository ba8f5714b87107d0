# orbix_add_test(<name> [SHARDS <n>] [TIMEOUT <seconds>] [COST <n>] SOURCES <files...> LIBS <targets...>)
# A test program runs as one process: its tests share one start of the window, the GL context
# and the loaded files, which costs more than most of them take. SHARDS splits a program of
# long tests into n processes (GoogleTest's sharding, every test in exactly one), so both cores
# stay busy to the end of the run. TIMEOUT: how long one process may take before it counts as
# hung (600 s unless given). COST: ctest starts costlier programs first, so a long one does not
# start last and run alone.
# Tests run under Xvfb (see the Makefile's test target); tests/support/TestEnvironment.cpp gives
# every test program the dummy SDL audio driver and the leak suppressions for system libraries.
function(orbix_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT;SHARDS;COST" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 600)
    endif()
    if(NOT ARG_SHARDS)
        set(ARG_SHARDS 1)
    endif()
    if(NOT ARG_COST)
        set(ARG_COST 0)
    endif()
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    # Tests reach inside the engine: its own headers as well as the public ones.
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/engine
        ${PROJECT_SOURCE_DIR}/engine/include)
    target_compile_definitions(${name} PRIVATE
        ORBIX_LSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/tests/lsan.supp"
        ORBIX_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last})
        set(test_name ${name})
        if(ARG_SHARDS GREATER 1)
            set(test_name ${name}.${shard})
        endif()
        add_test(NAME ${test_name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        set_tests_properties(${test_name} PROPERTIES
            TIMEOUT ${ARG_TIMEOUT}
            COST ${ARG_COST}
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
endfunction()
