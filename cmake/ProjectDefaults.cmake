# Compile settings shared by every target of our own (not by GoogleTest).

add_library(vqt7_defaults INTERFACE)
target_compile_features(vqt7_defaults INTERFACE cxx_std_20)
target_compile_definitions(vqt7_defaults INTERFACE
    UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00 WINVER=0x0A00)
target_compile_options(vqt7_defaults INTERFACE
    $<$<COMPILE_LANGUAGE:C,CXX>:-Wall -Wextra -Werror -Wno-missing-field-initializers>)
target_include_directories(vqt7_defaults INTERFACE ${PROJECT_SOURCE_DIR})

# A GoogleTest executable run by ctest (through Wine). Each test gets its own
# simulated device (VQT7SIM_INSTANCE) so that test executables can run in parallel.
# Test executables share one virtual display, where a window of one would take
# the activation and focus another depends on; they take the display in turn
# unless they say NO_WINDOWS.
function(vqt7_add_gtest name)
    cmake_parse_arguments(T "NO_WINDOWS" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE vqt7_defaults ${T_LIBS} GTest::gmock GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "VQT7SIM_INSTANCE=${name}"
        TIMEOUT 300)
    if(NOT T_NO_WINDOWS)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK desktop)
    endif()
endfunction()
