# Compile settings shared by every target of our own (not by GoogleTest).

add_library(vqt7_defaults INTERFACE)
target_compile_features(vqt7_defaults INTERFACE cxx_std_20)
target_compile_definitions(vqt7_defaults INTERFACE
    UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00 WINVER=0x0A00)
target_compile_options(vqt7_defaults INTERFACE
    $<$<COMPILE_LANGUAGE:C,CXX>:-Wall -Wextra -Werror -Wno-missing-field-initializers>)
target_include_directories(vqt7_defaults INTERFACE ${PROJECT_SOURCE_DIR})

# A GoogleTest executable run by ctest (through Wine, with the standard error of
# every Wine process it starts collected in logs/<name>.log, where the test
# reads what Wine reports about the programs it starts). Each test gets its own
# simulated device (VQT7SIM_INSTANCE) so that test executables can run in parallel.
# A test that opens windows takes a desktop of its own (a Wine prefix with its
# own virtual display, where no other test's window takes the activation and
# focus it depends on), unless it says NO_WINDOWS; tools/test.sh prepares the
# desktops and hands ctest their list. FRESH_PREFIX runs one in a new Wine
# prefix and HOME instead, on a display of its own (tools/fresh_prefix.sh).
function(vqt7_add_gtest name)
    cmake_parse_arguments(T "NO_WINDOWS;FRESH_PREFIX" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE vqt7_defaults ${T_LIBS} GTest::gmock GTest::gtest_main)
    if(T_FRESH_PREFIX)
        set(launcher env VQT7_BUILD=${CMAKE_BINARY_DIR}
            bash ${PROJECT_SOURCE_DIR}/tools/fresh_prefix.sh ${CMAKE_CURRENT_BINARY_DIR}/${name}.sandbox)
    elseif(T_NO_WINDOWS)
        set(launcher wine)
    else()
        set(launcher bash ${PROJECT_SOURCE_DIR}/tools/wine_desktop.sh ${PROJECT_BINARY_DIR}/desktops)
    endif()
    add_test(NAME ${name}
        COMMAND bash ${PROJECT_SOURCE_DIR}/tools/wine_log.sh ${CMAKE_BINARY_DIR}/logs/${name}.log
                ${launcher} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "VQT7SIM_INSTANCE=${name}"
        TIMEOUT 300)
    if(NOT T_NO_WINDOWS AND NOT T_FRESH_PREFIX)
        set_tests_properties(${name} PROPERTIES RESOURCE_GROUPS desktop:1)
    endif()
endfunction()
