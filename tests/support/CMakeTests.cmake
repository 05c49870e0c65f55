# Every Win32 test starts Google Test's watcher thread of its main thread before its first test
# and waits until it runs (see tests/support/win/ThreadStartWatch.h): the symbol reference links
# that file in even where a test uses nothing else of it.
if(GP_WIN32)
    target_sources(gp_testsupport PRIVATE ${GP_ROOT}/tests/support/win/ThreadStartWatch.cpp)
    target_link_options(gp_testsupport INTERFACE -Wl,--undefined=_gp_thread_start_watch)
endif()
if(GP_WIN32)
    add_executable(ThreadStartWatchTest ${GP_ROOT}/tests/support/win/ThreadStartWatchTest.cpp)
    target_compile_options(ThreadStartWatchTest PRIVATE ${GP_WARNINGS})
    target_link_libraries(ThreadStartWatchTest PRIVATE gp_testsupport gtest_main)
    add_test(NAME ThreadStartWatchTest COMMAND ThreadStartWatchTest)
    set_tests_properties(ThreadStartWatchTest PROPERTIES TIMEOUT 120 ENVIRONMENT "TZ=UTC")
endif()

# A Wine program's output ends with the program even while others keep the desktop (the
# session's desktop is held apart from the tests: scripts/wine-env.sh).
if(GP_WIN32)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_executable(DesktopWindowHolder ${GP_ROOT}/tests/support/win/DesktopWindowHolder.cpp)
    target_compile_options(DesktopWindowHolder PRIVATE ${GP_WARNINGS})
    # Built with any test: scripts/wine-env.sh holds the session's desktop with it.
    add_dependencies(gp_testsupport DesktopWindowHolder)
    add_test(NAME DesktopOutputTest
             COMMAND ${Python3_EXECUTABLE} ${GP_ROOT}/tests/support/desktop_output_test.py
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:DesktopWindowHolder>)
    set_tests_properties(DesktopOutputTest PROPERTIES TIMEOUT 120)
endif()
