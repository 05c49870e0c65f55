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
if(TARGET PluginHostTest)
    add_dependencies(PluginHostTest ${gp_test_plugins})
    target_compile_definitions(PluginHostTest PRIVATE
                               GP_TEST_PLUGIN_FOLDER="${gp_test_plugin_folder}")
endif()
