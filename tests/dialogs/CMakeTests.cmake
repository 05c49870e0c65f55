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
              FeedSearchDialogTest HelpTopicsTest WebColumnSheetTest)
        if(TARGET ${t})
            target_sources(${t} PRIVATE ${GP_ROOT}/resources/Strings.rc
                                        ${GP_ROOT}/resources/Controls.rc
                                        ${GP_ROOT}/tests/controls/win/ScreenShot.cpp)
        endif()
    endforeach()
endif()
