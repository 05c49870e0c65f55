# The HTTP client against a real server on 127.0.0.1: the wrapper starts the server, hands
# its port to the test program and stops it afterwards. Win32 only (WinInet, under Wine).
if(GP_WIN32)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_executable(HttpServerSuite ${GP_ROOT}/tests/foundation/win/HttpServerSuite.cpp)
    target_compile_options(HttpServerSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(HttpServerSuite PRIVATE gp_foundation gp_testsupport gtest_main)
    add_test(NAME HttpServerSuite
             COMMAND ${Python3_EXECUTABLE} ${GP_ROOT}/tests/support/run_with_server.py
                     ${GP_ROOT}/tests/foundation/http_test_server.py GP_HTTP_TEST_PORT 150
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:HttpServerSuite>)
    set_tests_properties(HttpServerSuite PROPERTIES TIMEOUT 180 ENVIRONMENT "TZ=UTC")

    # Twenty trickling servers on loopback addresses beside healthy ones.
    add_executable(StuckServersSuite ${GP_ROOT}/tests/foundation/win/StuckServersSuite.cpp)
    target_compile_options(StuckServersSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(StuckServersSuite PRIVATE gp_foundation gp_testsupport gtest_main)
    add_test(NAME StuckServersSuite
             COMMAND ${Python3_EXECUTABLE} ${GP_ROOT}/tests/support/run_with_server.py
                     ${GP_ROOT}/tests/foundation/stuck_servers_test_server.py GP_STUCK_TEST_PORTS 150
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:StuckServersSuite>)
    set_tests_properties(StuckServersSuite PROPERTIES TIMEOUT 180 ENVIRONMENT "TZ=UTC")
endif()

# The XML-RPC codec against Python's xmlrpc.server on 127.0.0.1, through the same client.
if(GP_WIN32)
    add_executable(XmlRpcServerSuite ${GP_ROOT}/tests/foundation/win/XmlRpcServerSuite.cpp)
    target_compile_options(XmlRpcServerSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(XmlRpcServerSuite PRIVATE gp_core gp_testsupport gtest_main)
    add_test(NAME XmlRpcServerSuite
             COMMAND ${Python3_EXECUTABLE} ${GP_ROOT}/tests/support/run_with_server.py
                     ${GP_ROOT}/tests/foundation/xmlrpc_test_server.py GP_XMLRPC_TEST_PORT 90
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:XmlRpcServerSuite>)
    set_tests_properties(XmlRpcServerSuite PROPERTIES TIMEOUT 120 ENVIRONMENT "TZ=UTC")
endif()
