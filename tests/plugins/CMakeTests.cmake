# Plug-in libraries made for the host's tests, in the variants its rules need, in a
# "Plugins" folder of their own (plus two files that are no plug-in).
set(GP_TEST_PLUGIN_ROOT ${CMAKE_BINARY_DIR}/testplugins)
file(MAKE_DIRECTORY ${GP_TEST_PLUGIN_ROOT}/Plugins)
file(WRITE ${GP_TEST_PLUGIN_ROOT}/Plugins/Broken.dll "not a library\n")
file(WRITE ${GP_TEST_PLUGIN_ROOT}/Plugins/readme.txt "not a library either\n")
set(gp_test_plugins "")
foreach(variant Alpha:PLAIN Beta:NO_MENU AlphaTwin:PLAIN NoMarker:NO_MARKER
        NoDescription:NO_DESCRIPTION Refuses:REFUSE_LOAD)
    string(REPLACE ":" ";" variant ${variant})
    list(GET variant 0 target)
    list(GET variant 1 flag)
    set(plugin_name ${target})
    if(target STREQUAL "AlphaTwin")
        set(plugin_name Alpha)
    endif()
    add_library(TestPlugin${target} MODULE ${GP_ROOT}/tests/columns/plugin/TestPlugin.cpp)
    target_compile_definitions(TestPlugin${target} PRIVATE TEST_PLUGIN_NAME="${plugin_name}"
                                                           ${flag})
    target_compile_options(TestPlugin${target} PRIVATE ${GP_WARNINGS})
    set_target_properties(TestPlugin${target} PROPERTIES
        PREFIX "" OUTPUT_NAME ${target} SUFFIX ".dll"
        LIBRARY_OUTPUT_DIRECTORY ${GP_TEST_PLUGIN_ROOT}/Plugins
        RUNTIME_OUTPUT_DIRECTORY ${GP_TEST_PLUGIN_ROOT}/Plugins)
    list(APPEND gp_test_plugins TestPlugin${target})
endforeach()
if(GP_WIN32)
    set(gp_test_plugin_folder "Z:${GP_TEST_PLUGIN_ROOT}/")
else()
    set(gp_test_plugin_folder "${GP_TEST_PLUGIN_ROOT}/")
endif()
foreach(test PluginHostTest PluginMenuTest HostPluginOptionsTest FrameServicesTest)
    if(TARGET ${test})
        add_dependencies(${test} ${gp_test_plugins})
        target_compile_definitions(${test} PRIVATE
                                   GP_TEST_PLUGIN_FOLDER="${gp_test_plugin_folder}")
    endif()
endforeach()

# The real plug-in libraries under Wine: loaded by the program's own host from the "Plugins"
# folder the build fills, and updated against real servers on 127.0.0.1.
if(GP_WIN32)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(gp_plugin_test_defs GP_PLUGIN_PROGRAM_FOLDER="Z:${CMAKE_BINARY_DIR}/")
    # The filter column's Feeds page shows the real libraries' icons.
    if(TARGET FilterColumnSheetTest)
        target_compile_definitions(FilterColumnSheetTest PRIVATE ${gp_plugin_test_defs})
        add_dependencies(FilterColumnSheetTest ${GP_PLUGIN_TARGETS})
    endif()
    if(TARGET PluginLibrariesTest)
        target_link_libraries(PluginLibrariesTest PRIVATE gp_columns)
        target_compile_definitions(PluginLibrariesTest PRIVATE ${gp_plugin_test_defs})
        add_dependencies(PluginLibrariesTest ${GP_PLUGIN_TARGETS})
    endif()
    # The program and the plug-ins import only DLLs that every Windows has.
    if(TARGET Glimmerpost)
        set(gp_shipped_binaries $<TARGET_FILE:Glimmerpost>)
        foreach(plugin ${GP_PLUGIN_TARGETS})
            list(APPEND gp_shipped_binaries $<TARGET_FILE:${plugin}>)
        endforeach()
        add_test(NAME SystemImports
                 COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP}
                         "-DBINARIES=${gp_shipped_binaries}"
                         -P ${GP_ROOT}/tests/support/CheckSystemImports.cmake)
    endif()
    # The web-mail library as the tests build it: the same sources, plus a login host the
    # tests can point at 127.0.0.1. It lives in a folder of its own and is never packaged.
    set(gp_test_build_root ${CMAKE_BINARY_DIR}/testbuild)
    if(TARGET Quarrytab)
        set(dir ${GP_ROOT}/plugins/quarrytab)
        add_library(QuarrytabTestBuild SHARED ${dir}/Quarrytab.cpp ${dir}/Quarrytab.rc
                                              ${dir}/Quarrytab.def)
        target_compile_options(QuarrytabTestBuild PRIVATE ${GP_WARNINGS})
        target_compile_definitions(QuarrytabTestBuild PRIVATE QUARRYTAB_TEST_BUILD)
        target_include_directories(QuarrytabTestBuild PRIVATE ${dir})
        target_link_libraries(QuarrytabTestBuild PRIVATE gp_plugins)
        set_target_properties(QuarrytabTestBuild PROPERTIES PREFIX "" OUTPUT_NAME Quarrytab
            RUNTIME_OUTPUT_DIRECTORY ${gp_test_build_root}/Plugins)
        # No test seam reaches the shipped binaries; the test build shows the check can see one.
        set(gp_shipped_binaries "")
        if(TARGET Glimmerpost)
            list(APPEND gp_shipped_binaries $<TARGET_FILE:Glimmerpost>)
        endif()
        foreach(plugin ${GP_PLUGIN_TARGETS})
            list(APPEND gp_shipped_binaries $<TARGET_FILE:${plugin}>)
        endforeach()
        add_test(NAME ShippedBinariesHoldNoTestSeam
                 COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP}
                         "-DBINARIES=${gp_shipped_binaries}"
                         -DTEST_BUILD=$<TARGET_FILE:QuarrytabTestBuild>
                         -P ${GP_ROOT}/tests/plugins/CheckNoTestSeam.cmake)
    endif()
    # Each library exports exactly the fifteen functions, undecorated.
    foreach(plugin ${GP_PLUGIN_TARGETS})
        add_test(NAME ${plugin}Exports
                 COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP}
                         -DLIBRARY=$<TARGET_FILE:${plugin}>
                         -P ${GP_ROOT}/tests/plugins/CheckExports.cmake)
    endforeach()
    # The frame beside the built libraries: its Plugins menu, with a screenshot for review.
    if(TARGET PluginMenuShotTest)
        target_sources(PluginMenuShotTest PRIVATE ${GP_ROOT}/resources/Glimmerpost.rc)
        target_compile_definitions(PluginMenuShotTest PRIVATE
                                   GP_SHOT_DIR="Z:${CMAKE_BINARY_DIR}/screenshots"
                                   GP_PROGRAM_PATH="Z:${CMAKE_BINARY_DIR}/Glimmerpost.exe")
        add_dependencies(PluginMenuShotTest ${GP_PLUGIN_TARGETS})
        set_tests_properties(PluginMenuShotTest PROPERTIES RESOURCE_LOCK GpDisplay)
    endif()
    # The FTP server is Debian's pyftpdlib: run with the system's Python.
    find_program(GP_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
    if(NOT GP_SYSTEM_PYTHON)
        set(GP_SYSTEM_PYTHON ${Python3_EXECUTABLE})
    endif()
    # One suite per library, each beside its server.
    foreach(suite Pop3:pop3_test_server.py Ftp:ftp_test_server.py
                  Webmail:webmail_test_server.py)
        string(REPLACE ":" ";" suite ${suite})
        list(GET suite 0 name)
        list(GET suite 1 script)
        set(exe ${name}PluginSuite)
        if(NOT EXISTS ${GP_ROOT}/tests/plugins/win/${exe}.cpp)
            continue()
        endif()
        add_executable(${exe} ${GP_ROOT}/tests/plugins/win/${exe}.cpp)
        target_compile_options(${exe} PRIVATE ${GP_WARNINGS})
        target_link_libraries(${exe} PRIVATE gp_columns gp_testsupport gtest_main)
        if(name STREQUAL "Webmail" AND TARGET QuarrytabTestBuild)
            target_compile_definitions(${exe} PRIVATE
                                       GP_PLUGIN_PROGRAM_FOLDER="Z:${gp_test_build_root}/")
            add_dependencies(${exe} QuarrytabTestBuild)
        else()
            target_compile_definitions(${exe} PRIVATE ${gp_plugin_test_defs})
            add_dependencies(${exe} ${GP_PLUGIN_TARGETS})
        endif()
        add_test(NAME ${exe}
                 COMMAND ${GP_SYSTEM_PYTHON} ${GP_ROOT}/tests/support/run_with_server.py
                         ${GP_ROOT}/tests/plugins/${script} GP_${name}_TEST_PORT 120
                         ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:${exe}>)
        set_tests_properties(${exe} PROPERTIES TIMEOUT 150 ENVIRONMENT "TZ=UTC")
    endforeach()
endif()
