# The editing component of the source views (the blog editor's, the web editor's "Html" page):
# Scintilla and Lexilla with their
# win32 layers, from Debian's "scite" source package. scripts/fetch-scintilla.sh fetches the
# sources into this build tree once (they are never part of the repository); they are built
# here into one static library, untouched, with only the HTML lexer of Lexilla.
if(NOT GP_WIN32)
    return()
endif()

set(GP_SCITE_DIR ${CMAKE_BINARY_DIR}/thirdparty/scite)
if(NOT EXISTS ${GP_SCITE_DIR}/scintilla/include/Scintilla.h
   OR NOT EXISTS ${GP_SCITE_DIR}/lexilla/include/Lexilla.h)
    message(STATUS "Fetching the Scintilla and Lexilla sources (apt-get source scite)")
    execute_process(COMMAND sh ${GP_ROOT}/scripts/fetch-scintilla.sh
                            ${CMAKE_BINARY_DIR}/thirdparty
                    RESULT_VARIABLE fetch_result)
    if(NOT fetch_result EQUAL 0)
        message(FATAL_ERROR "Could not fetch the Scintilla sources (see the output above)")
    endif()
endif()

set(sci ${GP_SCITE_DIR}/scintilla)
set(lex ${GP_SCITE_DIR}/lexilla)
file(GLOB gp_scintilla_src ${sci}/src/*.cxx)
list(APPEND gp_scintilla_src ${sci}/win32/PlatWin.cxx ${sci}/win32/ScintillaWin.cxx
                             ${sci}/win32/HanjaDic.cxx)
file(GLOB gp_lexlib_src ${lex}/lexlib/*.cxx)
list(APPEND gp_scintilla_src ${gp_lexlib_src} ${lex}/lexers/LexHTML.cxx)

add_library(gp_scintilla STATIC ${gp_scintilla_src})
# Third-party code: built as its authors build it, without our warning flags.
target_compile_options(gp_scintilla PRIVATE -w -O2)
target_compile_definitions(gp_scintilla PRIVATE NDEBUG)
target_include_directories(gp_scintilla PRIVATE ${sci}/src ${lex}/lexlib)
target_include_directories(gp_scintilla SYSTEM PUBLIC ${sci}/include ${lex}/include
                                                      ${lex}/lexlib)
target_link_libraries(gp_scintilla PUBLIC gdi32 user32 imm32 ole32 uuid oleaut32 msimg32)
