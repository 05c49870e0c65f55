# The dialogs' tests load their dialogs from the program's resources (their windows run
# unmanaged under Wine: see tests/framework/CMakeTests.cmake).
if(GP_WIN32)
    file(GLOB gp_dialog_tests CONFIGURE_DEPENDS ${GP_ROOT}/tests/dialogs/win/*Test.cpp)
    foreach(src ${gp_dialog_tests})
        get_filename_component(t ${src} NAME_WE)
        target_sources(${t} PRIVATE ${GP_ROOT}/resources/Dialogs.rc)
    endforeach()
endif()

# The task, reply, subscription, About and import dialogs: their own resources, the button
# bitmap and the texts, and screenshots for review.
if(GP_WIN32)
    foreach(t TaskDialogsTest AboutDialogTest ImportDialogsTest FeedSearchJobTest)
        if(TARGET ${t})
            target_sources(${t} PRIVATE ${GP_ROOT}/resources/MoreDialogs.rc
                                        ${GP_ROOT}/resources/Controls.rc
                                        ${GP_ROOT}/resources/Strings.rc
                                        ${GP_ROOT}/tests/controls/win/ScreenShot.cpp)
        endif()
    endforeach()
endif()
