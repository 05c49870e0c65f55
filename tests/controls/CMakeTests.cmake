# The portable half of the controls (tab layout, colour arithmetic, the geometry of the image
# button, the colour picker and the property sheet) is tested natively too, as every layer is.

# Test programs of the controls that take screenshots or read painted pixels.
if(GP_WIN32)
    foreach(t TabStripTest FlatLookTest ImageButtonTest ColorPickerTest PropertySheetDlgTest
              SmallControlsTest ControlsScreenshotTest ItemListCtrlTest)
        if(TARGET ${t})
            target_sources(${t} PRIVATE ${GP_ROOT}/tests/controls/win/ScreenShot.cpp)
        endif()
    endforeach()
endif()

# Test programs of the controls that need their own resources (bitmap 270, the texts).
if(GP_WIN32)
    foreach(t ImageButtonTest ColorPickerTest PropertySheetDlgTest ControlsScreenshotTest)
        if(TARGET ${t})
            target_sources(${t} PRIVATE ${GP_ROOT}/resources/Controls.rc
                                        ${GP_ROOT}/resources/Strings.rc)
        endif()
    endforeach()
endif()

foreach(t FlatLookTest ControlsScreenshotTest)
    if(GP_WIN32 AND TARGET ${t})
        target_sources(${t} PRIVATE ${GP_ROOT}/tests/controls/win/FlatLookTest.rc)
    endif()
endforeach()

# Test programs of the controls that need the program's string table.
if(GP_WIN32)
    foreach(t AppMessageBoxTest LanguageTableTest LanguageSelectionTest WindowHelpersTest)
        if(TARGET ${t})
            target_sources(${t} PRIVATE ${GP_ROOT}/resources/Strings.rc)
        endif()
    endforeach()
    if(TARGET LanguageTableTest)
        target_sources(LanguageTableTest PRIVATE ${GP_ROOT}/tests/controls/win/LanguageTableTest.rc)
    endif()
endif()
# The framework's task-dialog test shows its error through the controls' message box.
if(GP_WIN32 AND TARGET DialogTaskTest)
    target_sources(DialogTaskTest PRIVATE ${GP_ROOT}/resources/Strings.rc)
    target_link_libraries(DialogTaskTest PRIVATE gp_controls)
endif()

# A screenshot of the message box with its check box, for review by eye.
if(GP_WIN32)
    add_executable(MessageBoxShot ${GP_ROOT}/tests/controls/win/MessageBoxShot.cpp
                                  ${GP_ROOT}/resources/Strings.rc)
    target_compile_options(MessageBoxShot PRIVATE ${GP_WARNINGS})
    target_link_libraries(MessageBoxShot PRIVATE gp_controls)
    add_test(NAME MessageBoxScreenshot
             COMMAND sh ${GP_ROOT}/tests/controls/win/message-box-screenshot.sh
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:MessageBoxShot>
                     ${CMAKE_BINARY_DIR}/screenshots/message-box.png)
    set_tests_properties(MessageBoxScreenshot PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
                                                         FIXTURES_REQUIRED GpUnmanagedWindows)
endif()

# The Russian language file made by the build, checked against the program's own resources.
if(GP_WIN32 AND TARGET RussianLanguageFileTest)
    target_sources(RussianLanguageFileTest PRIVATE ${GP_ROOT}/resources/Glimmerpost.rc)
    add_dependencies(RussianLanguageFileTest gp_language)
endif()
