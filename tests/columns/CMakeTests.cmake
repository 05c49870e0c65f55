# The update road against a feed server on 127.0.0.1: the wrapper starts the server, hands its
# port to the test program and stops it afterwards. Win32 only (WinInet, under Wine).
if(GP_WIN32)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_executable(UpdateServerSuite ${GP_ROOT}/tests/columns/win/UpdateServerSuite.cpp)
    target_compile_options(UpdateServerSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(UpdateServerSuite PRIVATE gp_core gp_testsupport gtest_main)
    add_test(NAME UpdateServerSuite
             COMMAND ${Python3_EXECUTABLE} ${GP_ROOT}/tests/support/run_with_server.py
                     ${GP_ROOT}/tests/columns/feed_test_server.py GP_FEED_TEST_PORT 150
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:UpdateServerSuite>)
    set_tests_properties(UpdateServerSuite PROPERTIES TIMEOUT 180 ENVIRONMENT "TZ=UTC")
endif()

# Web and script columns against a page server on 127.0.0.1. Win32 only (WinInet, under Wine).
if(GP_WIN32)
    add_executable(WebServerSuite ${GP_ROOT}/tests/columns/win/WebServerSuite.cpp)
    target_compile_options(WebServerSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(WebServerSuite PRIVATE gp_core gp_testsupport gtest_main)
    add_test(NAME WebServerSuite
             COMMAND ${Python3_EXECUTABLE} ${GP_ROOT}/tests/support/run_with_server.py
                     ${GP_ROOT}/tests/columns/web_test_server.py GP_WEB_TEST_PORT 150
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:WebServerSuite>)
    set_tests_properties(WebServerSuite PROPERTIES TIMEOUT 180 ENVIRONMENT "TZ=UTC")
endif()
