# The plug-in host loads libraries at run time (dlopen natively).
if(NOT GP_WIN32)
    target_link_libraries(gp_columns PUBLIC ${CMAKE_DL_LIBS})
endif()

# The three source plug-in libraries, each with its own export list (.def) and resources
# (.rc), built into "Plugins" beside the program. Each compiles in what it needs of the
# foundation (XML parser, HTTP client) through the plug-ins' shared code and imports nothing
# from the program.
if(GP_WIN32 AND NOT GP_FUZZ)
    set(GP_PLUGIN_TARGETS "")
    foreach(plugin Heronslip Wrenfold Quarrytab)
        string(TOLOWER ${plugin} folder)
        set(dir ${GP_ROOT}/plugins/${folder})
        if(NOT EXISTS ${dir}/${plugin}.cpp)
            continue()
        endif()
        add_library(${plugin} SHARED ${dir}/${plugin}.cpp ${dir}/${plugin}.rc ${dir}/${plugin}.def)
        target_compile_options(${plugin} PRIVATE ${GP_WARNINGS})
        target_include_directories(${plugin} PRIVATE ${dir})
        target_link_libraries(${plugin} PRIVATE gp_plugins)
        set_target_properties(${plugin} PROPERTIES PREFIX "" OUTPUT_NAME ${plugin}
            RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/Plugins)
        list(APPEND GP_PLUGIN_TARGETS ${plugin})
        if(TARGET Glimmerpost)
            add_dependencies(Glimmerpost ${plugin})
        endif()
    endforeach()
endif()
