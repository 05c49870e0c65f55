# The portable half of the frame (the update queue, the periodic save, the command line, the
# splitter geometry and the command state table) also runs natively, under the sanitizers.
# The Win32 tree builds these tests with the rest of tests/mainwindow and tests/framework.
if(NOT GP_WIN32)
    file(GLOB gp_frame_portable_src CONFIGURE_DEPENDS ${GP_ROOT}/mainwindow/*.cpp)
    add_library(gp_frame_portable STATIC ${CMAKE_BINARY_DIR}/gp_anchor.cpp
                ${gp_frame_portable_src} ${GP_ROOT}/framework/SplitterGeometry.cpp
                ${GP_ROOT}/framework/CommandStateTable.cpp)
    target_include_directories(gp_frame_portable PUBLIC ${GP_ROOT})
    target_compile_options(gp_frame_portable PRIVATE ${GP_WARNINGS})
    target_link_libraries(gp_frame_portable PUBLIC gp_core)

    file(GLOB gp_frame_portable_tests CONFIGURE_DEPENDS ${GP_ROOT}/tests/mainwindow/*Test.cpp)
    list(APPEND gp_frame_portable_tests ${GP_ROOT}/tests/framework/SplitterGeometryTest.cpp
         ${GP_ROOT}/tests/framework/CommandStateTableTest.cpp)
    foreach(src ${gp_frame_portable_tests})
        get_filename_component(name ${src} NAME_WE)
        add_executable(${name} ${src})
        target_compile_options(${name} PRIVATE ${GP_WARNINGS})
        target_link_libraries(${name} PRIVATE gp_frame_portable gp_testsupport gtest_main)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES TIMEOUT 300 ENVIRONMENT "TZ=UTC")
    endforeach()
endif()

# The frame's tests need the program's resources (menus, toolbar, accelerators, texts).
if(GP_WIN32)
    foreach(t MainFrameTest VersionCheckFrameTest FrameLookTest)
        if(TARGET ${t})
            target_sources(${t} PRIVATE ${GP_ROOT}/resources/Glimmerpost.rc)
        endif()
    endforeach()
    if(TARGET FrameLookTest)
        target_sources(FrameLookTest PRIVATE ${GP_ROOT}/tests/controls/win/ScreenShot.cpp)
    endif()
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
    set(gp_frame_unmanaged MainFrameTest FrameLayerTest VersionCheckFrameTest)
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
