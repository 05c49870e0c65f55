# The portable half of the controls (tab layout, colour arithmetic, the geometry of the image
# button, the colour picker and the property sheet) also runs natively, under the sanitizers.
# The Win32 tree builds these tests with the rest of tests/controls.
if(NOT GP_WIN32)
    file(GLOB gp_controls_portable_src CONFIGURE_DEPENDS ${GP_ROOT}/controls/*.cpp)
    add_library(gp_controls_portable STATIC ${CMAKE_BINARY_DIR}/gp_anchor.cpp
                ${gp_controls_portable_src})
    target_include_directories(gp_controls_portable PUBLIC ${GP_ROOT})
    target_compile_options(gp_controls_portable PRIVATE ${GP_WARNINGS})
    target_link_libraries(gp_controls_portable PUBLIC gp_core)

    file(GLOB gp_controls_portable_tests CONFIGURE_DEPENDS ${GP_ROOT}/tests/controls/*Test.cpp)
    foreach(src ${gp_controls_portable_tests})
        get_filename_component(name ${src} NAME_WE)
        add_executable(${name} ${src})
        target_compile_options(${name} PRIVATE ${GP_WARNINGS})
        target_link_libraries(${name} PRIVATE gp_controls_portable gp_testsupport gtest_main)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES TIMEOUT 300 ENVIRONMENT "TZ=UTC")
    endforeach()
endif()

# Test programs of the controls that take screenshots or read painted pixels.
if(GP_WIN32)
    foreach(t TabStripTest FlatLookTest ImageButtonTest ColorPickerTest PropertySheetDlgTest
              SmallControlsTest ControlsScreenshotTest)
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
if(GP_WIN32 AND TARGET DialogTaskTest)
    target_sources(DialogTaskTest PRIVATE ${GP_ROOT}/resources/Strings.rc)
endif()

# A screenshot of the message box with its check box, for review by eye.
if(GP_WIN32)
    add_executable(MessageBoxShot ${GP_ROOT}/tests/controls/win/MessageBoxShot.cpp
                                  ${GP_ROOT}/resources/Strings.rc)
    target_compile_options(MessageBoxShot PRIVATE ${GP_WARNINGS})
    target_link_libraries(MessageBoxShot PRIVATE gp_ui)
    add_test(NAME MessageBoxScreenshot
             COMMAND sh ${GP_ROOT}/tests/controls/win/message-box-screenshot.sh
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:MessageBoxShot>
                     ${CMAKE_BINARY_DIR}/screenshots/message-box.png)
    set_tests_properties(MessageBoxScreenshot PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
                                                         FIXTURES_REQUIRED GpUnmanagedWindows)
endif()
