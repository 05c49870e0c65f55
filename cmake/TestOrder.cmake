# The order ctest starts the tests in. A run's length is set by the tests that take the display
# in turn (RESOURCE_LOCK GpDisplay): one after another they last longer than everything else
# together on eight cores. ctest starts the costliest test first, and a fresh clone has no
# measured costs yet, so each test that holds the display gets a cost above every other test's
# (the next of them starts as soon as the display is free) and the long ones get their usual
# seconds (they start early rather than at the end of the run).

# Seconds each test took on a quiet 8-core machine (ctest's Testing/Temporary/CTestCostData.txt),
# under Wine and natively; only the ones long enough to matter.
set(GP_TEST_SECONDS_WIN32
    FrameGuiObjectsTest 171 DialogTextFitTest 104 SettingsSheetTest 96 WebColumnSheetTest 71
    FrameKeyRoutingSuite 58 FrameFeedCommandsTest 54 CrashSurvivalTest 54 FrameSupportTest 51
    MainFrameTest 50
    WebPageViewsTest 42 HttpServerSuite 42 FrameCommandRoutingTest 38 NewEntryDialogsTest 35
    FrameEntryLifetimeTest 34 FeedSheetsTest 32 UpdateServerSuite 29
    StartupTest 26 FeedSearchServerSuite 24 ProgramKeysSuite 21 VersionCheckFrameTest 18 HttpStopTest 18
    FrameImportTest 18 ReplyServerSuite 16 FrameViewsTest 16 FrameExchangeTest 16 FrameBlogTest 16
    BlogPostingSuite 16 FtpPluginSuite 13 FrameShellTest 13 FeedSearchDialogTest 13
    FrameLeftTabsTest 12 FrameMenuKeysSuite 11 TemplateCapsTest 10 EndToEndTest 10
    FrameMixedKindsTest 9 BlogDialogsTest 9 FrameViewsSuite 8 FrameNotifyTest 8)
set(GP_TEST_SECONDS_NATIVE
    PageBrowserTest 26 TemplateCapsTest 19 HtmlBrowserTest 8 CpuWatchdogTest 4 CharRainTest 3)

# Run once every test is defined.
function(gp_order_tests)
    if(GP_WIN32)
        set(seconds ${GP_TEST_SECONDS_WIN32})
    else()
        set(seconds ${GP_TEST_SECONDS_NATIVE})
    endif()
    get_property(tests DIRECTORY ${GP_ROOT} PROPERTY TESTS)
    foreach(t ${tests})
        set(cost 1)
        list(FIND seconds ${t} at)
        if(at GREATER -1)
            math(EXPR at "${at} + 1")
            list(GET seconds ${at} cost)
        endif()
        get_test_property(${t} RESOURCE_LOCK locks)
        if(locks AND "GpDisplay" IN_LIST locks)
            math(EXPR cost "${cost} + 1000")
        endif()
        set_tests_properties(${t} PROPERTIES COST ${cost})
    endforeach()
endfunction()
