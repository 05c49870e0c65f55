# The frame's tests need the program's resources (menus, toolbar, accelerators, texts).
if(GP_WIN32)
    foreach(t MainFrameTest VersionCheckFrameTest FrameEngineTest FrameLookTest
              FrameNotifyTest FrameExchangeTest FrameShellTest)
        if(TARGET ${t})
            target_sources(${t} PRIVATE ${GP_ROOT}/resources/Glimmerpost.rc)
        endif()
    endforeach()
    if(TARGET FrameLookTest)
        target_sources(FrameLookTest PRIVATE ${GP_ROOT}/tests/controls/win/ScreenShot.cpp)
    endif()
endif()

# The new-items window leaves screenshots for review.
if(GP_WIN32 AND TARGET NotifyPopupTest)
    target_sources(NotifyPopupTest PRIVATE ${GP_ROOT}/tests/controls/win/ScreenShot.cpp)
endif()

# The start-up test runs the program itself.
foreach(t StartupTest EndToEndTest)
    if(GP_WIN32 AND TARGET ${t} AND TARGET Glimmerpost)
        add_dependencies(${t} Glimmerpost)
        target_compile_definitions(${t} PRIVATE
                                   GP_PROGRAM_PATH="Z:${CMAKE_BINARY_DIR}/Glimmerpost.exe"
                                   GP_SHOT_DIR="Z:${CMAKE_BINARY_DIR}")
    endif()
endforeach()

# Windows of these tests run unmanaged: without a window manager (Xvfb) Wine otherwise waits
# two seconds for it each time a window is hidden.
if(GP_WIN32)
    set(gp_frame_unmanaged MainFrameTest FrameLayerTest VersionCheckFrameTest FrameEngineTest
                           NotifyPopupTest FrameNotifyTest FrameExchangeTest
                           FrameShellTest)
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
    # The program's own windows are managed like a user's; it too takes the display alone.
    foreach(t StartupTest EndToEndTest)
        if(TEST ${t})
            set_tests_properties(${t} PROPERTIES RESOURCE_LOCK GpDisplay TIMEOUT 180)
        endif()
    endforeach()
endif()
