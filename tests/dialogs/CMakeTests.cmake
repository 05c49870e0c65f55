# The dialogs' tests load their dialogs from the program's resources (their windows run
# unmanaged under Wine: see tests/framework/CMakeTests.cmake).
if(GP_WIN32)
    file(GLOB gp_dialog_tests CONFIGURE_DEPENDS ${GP_ROOT}/tests/dialogs/win/*Test.cpp)
    foreach(src ${gp_dialog_tests})
        get_filename_component(t ${src} NAME_WE)
        target_sources(${t} PRIVATE ${GP_ROOT}/resources/Dialogs.rc)
    endforeach()
endif()
