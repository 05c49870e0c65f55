# Windows of the framework's tests run unmanaged under Wine: without a window manager (Xvfb),
# Wine otherwise waits two seconds for the manager each time a window is hidden, and draws no
# caption. The setting is made per test program, so other programs keep Wine's defaults.
if(GP_WIN32)
    set(GP_UNMANAGED_TESTS DialogTest WindowImplTest MessageLoopTest AppMessageBoxTest
                           LanguageTableTest PropertySheetTest DialogTaskTest CommonDialogsTest
                           WindowHelpersTest MessageBoxShot MessageBoxScreenshot ComTest
                           DialogInitHookTest AutodiscoveryDialogTest
                           TaskDialogsTest AboutDialogTest ImportDialogsTest UpdateActionsPageTest
                           ComObjectTest FrameLayerTest DisabledButtonLabelTest
                           TabStripTest FlatLookTest ImageButtonTest ColorPickerTest
                           PropertySheetDlgTest SmallControlsTest ControlsScreenshotTest
                           FrameLookTest)
    set(reg_commands "")
    foreach(t ${GP_UNMANAGED_TESTS})
        string(APPEND reg_commands
               "\"${CMAKE_BINARY_DIR}/wine-run.sh\" reg add "
               "'HKCU\\Software\\Wine\\AppDefaults\\${t}.exe\\X11 Driver' /v Managed /d N /f "
               ">/dev/null 2>&1 || exit 1; ")
    endforeach()
    add_test(NAME FrameworkUnmanagedWindows COMMAND sh -c "${reg_commands}")
    set_tests_properties(FrameworkUnmanagedWindows PROPERTIES FIXTURES_SETUP GpUnmanagedWindows
                                                              TIMEOUT 120)
    foreach(t ${GP_UNMANAGED_TESTS})
        if(TEST ${t})
            # One at a time on the display: focus, activation and the screenshot stay theirs.
            set_tests_properties(${t} PROPERTIES FIXTURES_REQUIRED GpUnmanagedWindows
                                                 RESOURCE_LOCK GpDisplay)
        endif()
    endforeach()
endif()
