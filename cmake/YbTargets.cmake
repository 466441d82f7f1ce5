# One static library per subsystem folder. Sources are picked up from the folder
# itself, so adding a file needs no edit here; the dependencies name the lower
# subsystems the folder may use, which keeps the layering visible in the build.
#
# In a unity build (CMAKE_UNITY_BUILD, the test and fuzz trees) the files of a
# folder are compiled several to a unit; the files named after APART keep
# file-local names that a neighbour uses too and are compiled on their own.
#
#   yb_library(<folder> [DEPS <target>...] [PRIVATE_DEPS <target>...] [APART <file>...])
function(yb_library folder)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;APART" ${ARGN})
    string(REPLACE "/" "_" name "${folder}")
    set(target yb_${name})
    file(GLOB sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(ARG_APART)
        set_source_files_properties(${ARG_APART} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    endif()
endfunction()

# One test executable per tests/<folder>, made of every *_test.cpp in it; called
# from tests/CMakeLists.txt, so <folder> is relative to tests/. Its tests need
# the fixture yb_test_processes, whose cleanup checks that none of them left a
# process running.
#
#   yb_tests(<folder> LIBS <target>...)
function(yb_tests folder)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    string(REPLACE "/" "_" name "${folder}")
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
    if(NOT sources)
        return()
    endif()
    set(target yb_${name}_tests)
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} yb_test_main yb_test_support
                          GTest::gtest GTest::gmock)
    target_compile_definitions(${target} PRIVATE
        YB_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        YB_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
        YB_BINARY_DIR="${PROJECT_BINARY_DIR}")
    # Once linked, the executable lists its tests, and the suites named in
    # tests/together.txt become one CTest test each (YbDiscoverTests.cmake).
    # The time-out only ends a test that hangs: the longest of them (an
    # installation killed and run again, several runs of the installer) take
    # up to five minutes on two cores that other work keeps busy.
    set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.cmake)
    set(together ${PROJECT_SOURCE_DIR}/tests/together.txt)
    set(discover ${PROJECT_SOURCE_DIR}/cmake/YbDiscoverTests.cmake)
    add_custom_command(
        OUTPUT ${ctest_file}
        COMMAND ${CMAKE_COMMAND} -DTEST_EXECUTABLE=$<TARGET_FILE:${target}>
                -DOUTPUT=${ctest_file} -DLABEL=${name} -DTIMEOUT=900
                -DWORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR} -DTOGETHER=${together}
                -P ${discover}
        DEPENDS ${target} ${together} ${discover}
        COMMENT "Listing the tests of ${target}"
        VERBATIM)
    add_custom_target(${target}_list ALL DEPENDS ${ctest_file})
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${ctest_file})
endfunction()
