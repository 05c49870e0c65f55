# The dialogs' tests load their dialogs from the program's resources (their windows run
# unmanaged under Wine: see tests/framework/CMakeTests.cmake).
if(GP_WIN32)
    file(GLOB gp_dialog_tests CONFIGURE_DEPENDS ${GP_ROOT}/tests/dialogs/win/*Test.cpp)
    foreach(src ${gp_dialog_tests})
        get_filename_component(t ${src} NAME_WE)
        target_sources(${t} PRIVATE ${GP_ROOT}/resources/Dialogs.rc)
    endforeach()
endif()

# Tests that open sheets and dialogs with their texts and the image-button bitmap, and take
# screenshots for review.
if(GP_WIN32)
    foreach(t FeedSheetsTest SettingsSheetTest NewEntryDialogsTest FilterColumnSheetTest
              FeedSearchDialogTest HelpTopicsTest WebColumnSheetTest WebPageViewsTest)
        if(TARGET ${t})
            target_sources(${t} PRIVATE ${GP_ROOT}/resources/Strings.rc
                                        ${GP_ROOT}/resources/Controls.rc
                                        ${GP_ROOT}/tests/controls/win/ScreenShot.cpp)
        endif()
    endforeach()
    # The web editor's Search runs under the task progress dialog.
    foreach(t WebColumnSheetTest WebPageViewsTest)
        if(TARGET ${t})
            target_sources(${t} PRIVATE ${GP_ROOT}/resources/MoreDialogs.rc)
        endif()
    endforeach()
endif()

# The task, reply, subscription, About and import dialogs: their own resources, the button
# bitmap and the texts, and screenshots for review.
if(GP_WIN32)
    foreach(t TaskDialogsTest AboutDialogTest ImportDialogsTest)
        if(TARGET ${t})
            target_sources(${t} PRIVATE ${GP_ROOT}/resources/MoreDialogs.rc
                                        ${GP_ROOT}/resources/Controls.rc
                                        ${GP_ROOT}/resources/Strings.rc
                                        ${GP_ROOT}/tests/controls/win/ScreenShot.cpp)
        endif()
    endforeach()
endif()

# The feed-directory search against Python's xmlrpc.server on 127.0.0.1.
if(GP_WIN32)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_executable(FeedSearchServerSuite ${GP_ROOT}/tests/dialogs/win/FeedSearchServerSuite.cpp
                                         ${GP_ROOT}/resources/Dialogs.rc
                                         ${GP_ROOT}/resources/Strings.rc
                                         ${GP_ROOT}/resources/Controls.rc)
    target_compile_options(FeedSearchServerSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(FeedSearchServerSuite PRIVATE gp_dialogs gp_testsupport gtest_main)
    add_test(NAME FeedSearchServerSuite
             COMMAND ${Python3_EXECUTABLE} ${GP_ROOT}/tests/support/run_with_server.py
                     ${GP_ROOT}/tests/dialogs/feed_directory_server.py GP_DIRECTORY_TEST_PORT 90
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:FeedSearchServerSuite>)
    set_tests_properties(FeedSearchServerSuite PROPERTIES TIMEOUT 120 ENVIRONMENT "TZ=UTC")
endif()

# Every help topic the program opens is a page of the help file the build compiles.
if(GP_WIN32 AND TARGET HelpTopicsTest AND TARGET gp_help)
    add_dependencies(HelpTopicsTest gp_help)
    target_compile_definitions(HelpTopicsTest PRIVATE
                               GP_HELP_FILE="Z:${CMAKE_BINARY_DIR}/glimmerpost.chm")
    # The HTML Help window talks to every top-level window of the session: beside other
    # tests' modal loops it waits for them, so it runs alone.
    set_tests_properties(HelpTopicsTest PROPERTIES RUN_SERIAL TRUE TIMEOUT 120)
endif()
