# Import libraries of system DLLs that load at the first call of one of their
# functions instead of at process start: each one's start costs time under
# Wine, and the program needs these only for a file dialog, a tooltip or a
# screen reader. dlltool makes each from a list of the functions we call
# (cmake/delayload/<dll>.def); a function missing from its list links to the
# ordinary import and the DLL loads at start again, which the import-table
# test of the panel catches.
find_program(VQT7_DLLTOOL NAMES x86_64-w64-mingw32-dlltool REQUIRED)

set(VQT7_DELAYLOAD_DIR ${CMAKE_BINARY_DIR}/delayload)

# vqt7_delay_loaded(<dll base name>) makes the target delayload_<name>, to be
# linked instead of <name>.
function(vqt7_delay_loaded name)
    set(def ${PROJECT_SOURCE_DIR}/cmake/delayload/${name}.def)
    set(lib ${VQT7_DELAYLOAD_DIR}/lib${name}_delay.a)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def})
    file(MAKE_DIRECTORY ${VQT7_DELAYLOAD_DIR})
    execute_process(
        COMMAND ${VQT7_DLLTOOL} --input-def ${def} --dllname ${name}.dll --output-delaylib ${lib}
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "dlltool could not make the delay-load library of ${name}.dll")
    endif()
    add_library(delayload_${name} STATIC IMPORTED GLOBAL)
    set_target_properties(delayload_${name} PROPERTIES IMPORTED_LOCATION ${lib})
endfunction()

foreach(dll comctl32 comdlg32 oleacc oleaut32)
    vqt7_delay_loaded(${dll})
endforeach()
