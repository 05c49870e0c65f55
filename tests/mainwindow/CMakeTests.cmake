# The frame's tests need the program's resources (menus, toolbar, accelerators, texts).
if(GP_WIN32)
    foreach(t MainFrameTest VersionCheckFrameTest FrameEngineTest FrameLookTest
              FrameNotifyTest ItemListViewTest FeedTreeViewTest
              MemoriesTreeViewTest FilterTreeViewTest FrameExchangeTest FrameShellTest
              FrameFeedCommandsTest FrameLeftTabsTest FaviconCacheTest BrowserTabsFrameTest
              FrameResourcesTest FrameCommandRoutingTest FrameSupportTest FrameServicesTest
              FrameImportTest FrameMixedKindsTest FrameEntryLifetimeTest FrameGuiObjectsTest
              FrameQuestionsTest FrameGroupViewsTest FrameViewsTest DialogTextFitTest)
        if(TARGET ${t})
            target_sources(${t} PRIVATE ${GP_ROOT}/resources/Glimmerpost.rc)
        endif()
    endforeach()
    foreach(t FrameLookTest ItemListViewTest FeedTreeViewTest FrameLeftTabsTest BrowserTabsFrameTest
              FrameCommandRoutingTest FrameSupportTest FilterTreeViewTest MemoriesTreeViewTest
              FrameViewsTest DialogTextFitTest FrameShellTest FrameImportTest)
        if(TARGET ${t})
            target_sources(${t} PRIVATE ${GP_ROOT}/tests/controls/win/ScreenShot.cpp)
        endif()
    endforeach()
endif()

# These read the Russian language file the build makes beside them.
foreach(t FrameFeedCommandsTest DialogTextFitTest)
    if(GP_WIN32 AND TARGET ${t})
        add_dependencies(${t} gp_language)
    endif()
endforeach()

# The preview's reply link opens the "Post Reply" dialog of the program's resources.
if(GP_WIN32 AND TARGET BrowserHostTest)
    target_sources(BrowserHostTest PRIVATE ${GP_ROOT}/resources/MoreDialogs.rc
                                           ${GP_ROOT}/resources/Controls.rc
                                           ${GP_ROOT}/resources/Strings.rc)
endif()

# The new-items window leaves screenshots for review.
if(GP_WIN32 AND TARGET NotifyPopupTest)
    target_sources(NotifyPopupTest PRIVATE ${GP_ROOT}/tests/controls/win/ScreenShot.cpp)
endif()

# The start-up, end-to-end and crash tests run the program itself.
foreach(t StartupTest EndToEndTest CrashSurvivalTest)
    if(GP_WIN32 AND TARGET ${t} AND TARGET Glimmerpost)
        add_dependencies(${t} Glimmerpost)
        target_compile_definitions(${t} PRIVATE
                                   GP_PROGRAM_PATH="Z:${CMAKE_BINARY_DIR}/Glimmerpost.exe"
                                   GP_SHOT_DIR="Z:${CMAKE_BINARY_DIR}")
    endif()
endforeach()

# The download dialog against a file server on 127.0.0.1. Win32 only (WinInet, under Wine).
if(GP_WIN32)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    # Update All / Stop All in the frame beside twenty trickling servers on loopback addresses,
    # a feed sent on to ever new servers that never finish their headers, and a busy server.
    add_executable(FrameStuckServersSuite ${GP_ROOT}/tests/mainwindow/win/FrameStuckServersSuite.cpp
                                          ${GP_ROOT}/resources/Glimmerpost.rc
                                          ${GP_ROOT}/tests/controls/win/ScreenShot.cpp)
    target_compile_options(FrameStuckServersSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(FrameStuckServersSuite PRIVATE gp_mainwindow gp_testsupport gtest_main)
    add_test(NAME FrameStuckServersSuite
             COMMAND ${Python3_EXECUTABLE} ${GP_ROOT}/tests/support/run_with_server.py
                     ${GP_ROOT}/tests/foundation/stuck_servers_test_server.py GP_STUCK_TEST_PORTS 240
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:FrameStuckServersSuite>)
    set_tests_properties(FrameStuckServersSuite PROPERTIES TIMEOUT 270 ENVIRONMENT "TZ=UTC"
                         RESOURCE_LOCK GpDisplay)

    # Update All with a login feed that a server moves to another host asking for a login.
    add_executable(FrameRedirectLoginSuite ${GP_ROOT}/tests/mainwindow/win/FrameRedirectLoginSuite.cpp
                                           ${GP_ROOT}/tests/controls/win/ScreenShot.cpp
                                           ${GP_ROOT}/resources/Glimmerpost.rc)
    target_compile_options(FrameRedirectLoginSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(FrameRedirectLoginSuite PRIVATE gp_mainwindow gp_testsupport gtest_main)
    add_test(NAME FrameRedirectLoginSuite
             COMMAND ${Python3_EXECUTABLE} ${GP_ROOT}/tests/support/run_with_server.py
                     ${GP_ROOT}/tests/blog/redirect_login_test_server.py GP_REDIRECT_TEST_PORTS 150
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:FrameRedirectLoginSuite>)
    set_tests_properties(FrameRedirectLoginSuite PROPERTIES TIMEOUT 180 ENVIRONMENT "TZ=UTC"
                         RESOURCE_LOCK GpDisplay)

    add_executable(DownloadServerSuite ${GP_ROOT}/tests/mainwindow/win/DownloadServerSuite.cpp)
    target_compile_options(DownloadServerSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(DownloadServerSuite PRIVATE gp_mainwindow gp_testsupport gtest_main)
    add_test(NAME DownloadServerSuite
             COMMAND ${Python3_EXECUTABLE} ${GP_ROOT}/tests/support/run_with_server.py
                     ${GP_ROOT}/tests/mainwindow/download_test_server.py GP_DOWNLOAD_TEST_PORT 150
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:DownloadServerSuite>)
    set_tests_properties(DownloadServerSuite PROPERTIES TIMEOUT 180 ENVIRONMENT "TZ=UTC")

    # A post in flight against the blog service of the blog tests, and "Blog It" in the frame.
    add_executable(FrameBlogPostSuite ${GP_ROOT}/tests/mainwindow/win/FrameBlogPostSuite.cpp)
    target_compile_options(FrameBlogPostSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(FrameBlogPostSuite PRIVATE gp_mainwindow gp_testsupport gtest_main)
    target_sources(FrameBlogPostSuite PRIVATE ${GP_ROOT}/resources/Glimmerpost.rc)
    add_test(NAME FrameBlogPostSuite
             COMMAND ${Python3_EXECUTABLE} ${GP_ROOT}/tests/support/run_with_server.py
                     ${GP_ROOT}/tests/blog/blog_test_server.py GP_BLOG_TEST_PORT 90
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:FrameBlogPostSuite>)
    set_tests_properties(FrameBlogPostSuite PROPERTIES TIMEOUT 120 ENVIRONMENT "TZ=UTC")
endif()

# Windows of these tests run unmanaged: without a window manager (Xvfb) Wine otherwise waits
# two seconds for it each time a window is hidden.
if(GP_WIN32)
    set(gp_frame_unmanaged MainFrameTest FrameLayerTest VersionCheckFrameTest FrameEngineTest
                           NotifyPopupTest FrameNotifyTest
                           ItemListViewTest FeedTreeViewTest MemoriesTreeViewTest
                           FilterTreeViewTest DownloadServerSuite BrowserHostTest
                           FrameExchangeTest FrameShellTest
                           FrameFeedCommandsTest FrameLeftTabsTest BrowserTabsFrameTest
                           BrowserTabViewTest FrameCommandRoutingTest FrameSupportTest
                           FrameServicesTest FrameImportTest FrameMixedKindsTest
                           FrameEntryLifetimeTest FrameGuiObjectsTest GuiObjectCounterTest
                           FrameQuestionsTest FrameBlogPostSuite FrameGroupViewsTest)
    set(gp_frame_reg "")
    foreach(t ${gp_frame_unmanaged})
        string(APPEND gp_frame_reg
               "\"${CMAKE_BINARY_DIR}/wine-run.sh\" reg add "
               "'HKCU\\Software\\Wine\\AppDefaults\\${t}.exe\\X11 Driver' /v Managed /d N /f "
               ">/dev/null 2>&1 || exit 1; ")
    endforeach()
    add_test(NAME MainFrameUnmanagedWindows COMMAND sh -c "${gp_frame_reg}")
    set_tests_properties(MainFrameUnmanagedWindows PROPERTIES FIXTURES_SETUP GpFrameUnmanaged
                                                              TIMEOUT 120)
    foreach(t ${gp_frame_unmanaged})
        if(TEST ${t})
            set_tests_properties(${t} PROPERTIES FIXTURES_REQUIRED GpFrameUnmanaged
                                                 RESOURCE_LOCK GpDisplay)
        endif()
    endforeach()
    # A hundred rounds of every menu and twenty of every dialog: minutes on a busy machine.
    if(TEST FrameGuiObjectsTest)
        set_tests_properties(FrameGuiObjectsTest PROPERTIES TIMEOUT 900)
    endif()
    # The program's own windows are managed like a user's; it too takes the display alone.
    foreach(t StartupTest EndToEndTest)
        if(TEST ${t})
            set_tests_properties(${t} PROPERTIES RESOURCE_LOCK GpDisplay TIMEOUT 180)
        endif()
    endforeach()
    # Three starts, kills and restarts, one waiting for the marks' save.
    if(TEST CrashSurvivalTest)
        set_tests_properties(CrashSurvivalTest PROPERTIES RESOURCE_LOCK GpDisplay TIMEOUT 300)
    endif()
endif()

# The panes' benchmark under Wine (not a test): wine PanesBench.exe [items].
if(GP_WIN32)
    add_executable(PanesBench ${GP_ROOT}/tests/bench/win/PanesBench.cpp
                              ${GP_ROOT}/resources/Glimmerpost.rc)
    target_compile_options(PanesBench PRIVATE ${GP_WARNINGS})
    target_link_libraries(PanesBench PRIVATE gp_mainwindow psapi)
endif()

# A thousand feeds imported and updated in the frame under Wine (not a test):
# wine FeedsBench.exe [feeds] [connections]; update rounds with a group or one feed selected:
# wine FeedsBench.exe rounds [feeds] [items] [rounds] [list|newspaper] [group|feed]; the item
# list of a 4,500- and a 40,000-item group, Settings OK and a group selection:
# wine FeedsBench.exe list [small feeds] [small items] [large feeds] [large items] [rounds];
# Mark All UnRead, the newspaper's mark-read and Mark All Read of a 4,500-item group:
# wine FeedsBench.exe marks [feeds] [items] [repeats].
if(GP_WIN32)
    add_executable(FeedsBench ${GP_ROOT}/tests/bench/win/FeedsBench.cpp
                              ${GP_ROOT}/resources/Glimmerpost.rc)
    target_compile_options(FeedsBench PRIVATE ${GP_WARNINGS})
    target_link_libraries(FeedsBench PRIVATE gp_mainwindow ws2_32)
endif()

# The start-up benchmark under Wine (not a test): wine StartupBench.exe [items] [runs]. It
# starts the program without its debugging information, as the package ships it.
if(GP_WIN32 AND TARGET Glimmerpost)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/GlimmerpostBench.exe
                       COMMAND ${CMAKE_OBJCOPY} --strip-debug $<TARGET_FILE:Glimmerpost>
                               ${CMAKE_BINARY_DIR}/GlimmerpostBench.exe
                       DEPENDS Glimmerpost VERBATIM)
    add_custom_target(GlimmerpostBench DEPENDS ${CMAKE_BINARY_DIR}/GlimmerpostBench.exe)
    add_executable(StartupBench ${GP_ROOT}/tests/bench/win/StartupBench.cpp)
    target_compile_options(StartupBench PRIVATE ${GP_WARNINGS})
    target_link_libraries(StartupBench PRIVATE gp_columns psapi ws2_32)
    target_compile_definitions(StartupBench PRIVATE
                               GP_PROGRAM_PATH="Z:${CMAKE_BINARY_DIR}/GlimmerpostBench.exe")
    add_dependencies(StartupBench GlimmerpostBench)
endif()

# No string id is given twice across the resource scripts.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND AND NOT GP_WIN32)
    add_test(NAME ResourceStringIds
             COMMAND ${Python3_EXECUTABLE} ${GP_ROOT}/resources/tools/check_string_ids.py
                     ${GP_ROOT}/resources)
    # docs/departures.md is one table, and every test its rows name exists.
    add_test(NAME DeparturesNameRealTests
             COMMAND ${Python3_EXECUTABLE} ${GP_ROOT}/docs/tools/check_departures.py ${GP_ROOT})
endif()

# The keyboard page made by the build, checked against the program's accelerator tables.
if(GP_WIN32 AND TARGET KeyboardPageTest)
    target_sources(KeyboardPageTest PRIVATE ${GP_ROOT}/resources/Glimmerpost.rc)
    add_dependencies(KeyboardPageTest gp_language)
endif()

# The menus, the feeds tree and the keys typed in fields need a window manager on the display,
# as a user's desktop has: each suite runs under openbox, started and stopped around it, alone
# on the display.
if(GP_WIN32)
    add_executable(FrameTreeKeysSuite ${GP_ROOT}/tests/mainwindow/win/FrameTreeKeysSuite.cpp
                                      ${GP_ROOT}/resources/Glimmerpost.rc
                                      ${GP_ROOT}/tests/controls/win/ScreenShot.cpp)
    target_compile_options(FrameTreeKeysSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(FrameTreeKeysSuite PRIVATE gp_mainwindow gp_testsupport gtest_main)
    add_test(NAME FrameTreeKeysSuite
             COMMAND sh ${GP_ROOT}/tests/support/with-openbox.sh
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:FrameTreeKeysSuite>)
    set_tests_properties(FrameTreeKeysSuite PROPERTIES RUN_SERIAL TRUE TIMEOUT 180
                                                       ENVIRONMENT "TZ=UTC")

    add_executable(FrameViewsSuite ${GP_ROOT}/tests/mainwindow/win/FrameViewsSuite.cpp
                                   ${GP_ROOT}/resources/Glimmerpost.rc
                                   ${GP_ROOT}/tests/controls/win/ScreenShot.cpp)
    target_compile_options(FrameViewsSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(FrameViewsSuite PRIVATE gp_mainwindow gp_testsupport gtest_main)
    add_test(NAME FrameViewsSuite
             COMMAND sh ${GP_ROOT}/tests/support/with-openbox.sh
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:FrameViewsSuite>)
    set_tests_properties(FrameViewsSuite PROPERTIES RUN_SERIAL TRUE TIMEOUT 180
                                                    ENVIRONMENT "TZ=UTC")

    add_executable(FrameMenuKeysSuite ${GP_ROOT}/tests/mainwindow/win/FrameMenuKeysSuite.cpp
                                      ${GP_ROOT}/resources/Glimmerpost.rc
                                      ${GP_ROOT}/tests/controls/win/ScreenShot.cpp)
    target_compile_options(FrameMenuKeysSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(FrameMenuKeysSuite PRIVATE gp_mainwindow gp_testsupport gtest_main)
    add_test(NAME FrameMenuKeysSuite
             COMMAND sh ${GP_ROOT}/tests/support/with-openbox.sh
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:FrameMenuKeysSuite>)
    set_tests_properties(FrameMenuKeysSuite PROPERTIES RUN_SERIAL TRUE TIMEOUT 180
                                                       ENVIRONMENT "TZ=UTC")

    add_executable(FrameKeyRoutingSuite ${GP_ROOT}/tests/mainwindow/win/FrameKeyRoutingSuite.cpp
                                        ${GP_ROOT}/resources/Glimmerpost.rc)
    target_compile_options(FrameKeyRoutingSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(FrameKeyRoutingSuite PRIVATE gp_mainwindow gp_testsupport gtest_main)
    add_test(NAME FrameKeyRoutingSuite
             COMMAND sh ${GP_ROOT}/tests/support/with-openbox.sh
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:FrameKeyRoutingSuite>)
    set_tests_properties(FrameKeyRoutingSuite PROPERTIES RUN_SERIAL TRUE TIMEOUT 180
                                                         ENVIRONMENT "TZ=UTC")

    # The same keys typed into the real program, started from a folder of the test's own.
    if(TARGET Glimmerpost)
        add_executable(ProgramKeysSuite ${GP_ROOT}/tests/mainwindow/win/ProgramKeysSuite.cpp)
        target_compile_options(ProgramKeysSuite PRIVATE ${GP_WARNINGS})
        target_link_libraries(ProgramKeysSuite PRIVATE gp_mainwindow gp_testsupport gtest_main)
        add_dependencies(ProgramKeysSuite Glimmerpost)
        target_compile_definitions(ProgramKeysSuite PRIVATE
                                   GP_PROGRAM_PATH="Z:${CMAKE_BINARY_DIR}/Glimmerpost.exe")
        add_test(NAME ProgramKeysSuite
                 COMMAND sh ${GP_ROOT}/tests/support/with-openbox.sh
                         ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:ProgramKeysSuite>)
        set_tests_properties(ProgramKeysSuite PROPERTIES RUN_SERIAL TRUE TIMEOUT 180
                                                         ENVIRONMENT "TZ=UTC")
    endif()
endif()

# The packaged program started from a copy of build/package/Glimmerpost (not a ctest test: the
# package is built first; scripts/package.sh --start-check runs it).
if(GP_WIN32 AND TARGET Glimmerpost)
    add_executable(PackageStartSuite ${GP_ROOT}/tests/mainwindow/win/PackageStartSuite.cpp)
    target_compile_options(PackageStartSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(PackageStartSuite PRIVATE gp_mainwindow gp_testsupport gtest_main psapi
                                                    ws2_32)
    get_filename_component(gp_package_default ${CMAKE_BINARY_DIR}/../package/Glimmerpost ABSOLUTE)
    target_compile_definitions(PackageStartSuite PRIVATE
                               GP_PACKAGE_DIR="Z:${gp_package_default}"
                               GP_PROGRAM_PATH="Z:${gp_package_default}/Glimmerpost.exe"
                               GP_SHOT_DIR="Z:${CMAKE_BINARY_DIR}/screenshots")
endif()

# The data folder of a memory soak run (scripts/soak-memory.sh), not a test.
if(GP_WIN32)
    add_executable(SoakProfile ${GP_ROOT}/tests/bench/win/SoakProfile.cpp)
    target_compile_options(SoakProfile PRIVATE ${GP_WARNINGS})
    target_link_libraries(SoakProfile PRIVATE gp_columns)
    # The reader of a driven soak run (scripts/soak-memory.sh -d) and its probe of the window.
    add_executable(SoakDriver ${GP_ROOT}/tests/bench/win/SoakDriver.cpp)
    target_compile_options(SoakDriver PRIVATE ${GP_WARNINGS})
    target_link_libraries(SoakDriver PRIVATE gp_mainwindow comctl32)
endif()

# The program with a heap report every minute (tests/bench/win/HeapTrace.cpp), for the memory
# soak: scripts/soak-memory.sh -x build/win32/GlimmerpostHeapTrace.exe. Not shipped.
if(GP_WIN32 AND TARGET Glimmerpost)
    add_executable(GlimmerpostHeapTrace WIN32 ${GP_ROOT}/mainwindow/win/WinMain.cpp
                                              ${GP_ROOT}/tests/bench/win/HeapTrace.cpp
                                              ${GP_ROOT}/resources/Glimmerpost.rc)
    target_link_options(GlimmerpostHeapTrace PRIVATE ${GP_ROOT}/resources/Glimmerpost.def)
    target_compile_options(GlimmerpostHeapTrace PRIVATE ${GP_WARNINGS})
    target_link_libraries(GlimmerpostHeapTrace PRIVATE gp_mainwindow)
endif()
