# The update road against a feed server on 127.0.0.1: the wrapper starts the server, hands its
# port to the test program and stops it afterwards. Win32 only (WinInet, under Wine).
if(GP_WIN32)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_executable(UpdateServerSuite ${GP_ROOT}/tests/columns/win/UpdateServerSuite.cpp)
    target_compile_options(UpdateServerSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(UpdateServerSuite PRIVATE gp_columns gp_testsupport gtest_main)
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

# The new-item actions against a feed server and a mail server (Debian's python3-aiosmtpd,
# which only the system's own Python has) on 127.0.0.1, with a program that records the
# arguments it was started with.
if(GP_WIN32)
    find_program(GP_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
    add_executable(RecordArgs ${GP_ROOT}/tests/columns/win/RecordArgs.cpp)
    target_compile_options(RecordArgs PRIVATE ${GP_WARNINGS})
    add_executable(ActionsServerSuite ${GP_ROOT}/tests/columns/win/ActionsServerSuite.cpp)
    target_compile_options(ActionsServerSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(ActionsServerSuite PRIVATE gp_core gp_testsupport gtest_main)
    add_dependencies(ActionsServerSuite RecordArgs)
    set(gp_record_args "Z:${CMAKE_BINARY_DIR}/RecordArgs.exe")
    string(REPLACE "/" "\\\\" gp_record_args "${gp_record_args}")
    target_compile_definitions(ActionsServerSuite PRIVATE GP_RECORD_ARGS_PATH="${gp_record_args}")
    add_test(NAME ActionsServerSuite
             COMMAND ${GP_SYSTEM_PYTHON} ${GP_ROOT}/tests/support/run_with_server.py
                     ${GP_ROOT}/tests/columns/actions_test_server.py GP_ACTIONS_TEST_PORT 120
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:ActionsServerSuite>)
    set_tests_properties(ActionsServerSuite PROPERTIES TIMEOUT 150 ENVIRONMENT "TZ=UTC")
endif()

# The new-item mail's text under each encoding setting, read back by Python's email package on
# the mail server's side: natively on BSD sockets, under Wine on Winsock.
find_program(GP_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
add_executable(MailTextSuite ${GP_ROOT}/tests/columns/MailTextSuite.cpp)
target_compile_options(MailTextSuite PRIVATE ${GP_WARNINGS})
target_link_libraries(MailTextSuite PRIVATE gp_columns gp_testsupport gtest_main)
if(GP_WIN32)
    set(gp_mail_runner ${CMAKE_BINARY_DIR}/wine-run.sh)
else()
    set(gp_mail_runner "")
endif()
add_test(NAME MailTextSuite
         COMMAND ${GP_SYSTEM_PYTHON} ${GP_ROOT}/tests/support/run_with_server.py
                 ${GP_ROOT}/tests/columns/actions_test_server.py GP_ACTIONS_TEST_PORT 60
                 ${gp_mail_runner} $<TARGET_FILE:MailTextSuite>)
set_tests_properties(MailTextSuite PROPERTIES TIMEOUT 90 ENVIRONMENT "TZ=UTC")
