# What a user copies to a Windows machine: the program, its plug-ins in "Plugins" and the
# files it reads beside itself, and nothing else. scripts/package.sh installs these rules
# from a Release tree into build/package/Glimmerpost and strips the binaries there.
if(NOT GP_WIN32 OR NOT TARGET Glimmerpost)
    return()
endif()

install(PROGRAMS $<TARGET_FILE:Glimmerpost> DESTINATION .)
foreach(plugin ${GP_PLUGIN_TARGETS})
    install(PROGRAMS $<TARGET_FILE:${plugin}> DESTINATION Plugins)
endforeach()
# Item template, pages and sound; XSL styles; search-template scripts; the sample column
# files the open dialog starts in; the feed catalogue. The scripts that made them stay behind.
install(DIRECTORY ${GP_ROOT}/data/Theme ${GP_ROOT}/data/Style ${GP_ROOT}/data/Scripts
                  ${GP_ROOT}/data/Columns ${GP_ROOT}/data/base
        DESTINATION . PATTERN "*.py" EXCLUDE)
# Made by the build: the language file, the keyboard page and the help file.
install(FILES ${CMAKE_BINARY_DIR}/localization/glimmerpost.russian.xml DESTINATION localization)
install(FILES ${CMAKE_BINARY_DIR}/keyboard.html ${CMAKE_BINARY_DIR}/glimmerpost.chm
        DESTINATION .)
