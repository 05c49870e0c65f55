# The W3C XML conformance suite: fetched into the build tree by a setup test, then every
# document of it goes through the XML parser (natively under the sanitizers, and under Wine).
set(GP_XMLCONF_DIR ${CMAKE_BINARY_DIR}/xml-conformance)
add_test(NAME XmlConformanceFetch
         COMMAND ${CMAKE_COMMAND} -DDEST=${GP_XMLCONF_DIR}
                 -P ${GP_ROOT}/tests/foundation/FetchXmlConformance.cmake)
set_tests_properties(XmlConformanceFetch PROPERTIES FIXTURES_SETUP XmlConformanceSuite
                                                    TIMEOUT 300)

add_executable(XmlConformanceSuite ${GP_ROOT}/tests/foundation/XmlConformanceSuite.cpp)
target_compile_options(XmlConformanceSuite PRIVATE ${GP_WARNINGS})
target_link_libraries(XmlConformanceSuite PRIVATE gp_foundation gp_testsupport gtest)
if(GP_WIN32)
    set(xmlconf_arg "Z:${GP_XMLCONF_DIR}/package")
else()
    set(xmlconf_arg "${GP_XMLCONF_DIR}/package")
endif()
add_test(NAME XmlConformanceSuite COMMAND XmlConformanceSuite ${xmlconf_arg})
set_tests_properties(XmlConformanceSuite PROPERTIES FIXTURES_REQUIRED XmlConformanceSuite
                                                    SKIP_RETURN_CODE 77 TIMEOUT 600
                                                    ENVIRONMENT "TZ=UTC")

# The HTTP client against a loopback server.
include(${CMAKE_CURRENT_LIST_DIR}/HttpServerTests.cmake)

# The SMTP client against Debian's python3-aiosmtpd (only the system's own Python has it) on
# 127.0.0.1: natively on BSD sockets, under Wine on Winsock.
find_program(GP_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
add_executable(SmtpServerSuite ${GP_ROOT}/tests/foundation/SmtpServerSuite.cpp)
target_compile_options(SmtpServerSuite PRIVATE ${GP_WARNINGS})
target_link_libraries(SmtpServerSuite PRIVATE gp_foundation gp_testsupport gtest_main)
if(GP_WIN32)
    set(gp_smtp_runner ${CMAKE_BINARY_DIR}/wine-run.sh)
else()
    set(gp_smtp_runner "")
endif()
add_test(NAME SmtpServerSuite
         COMMAND ${GP_SYSTEM_PYTHON} ${GP_ROOT}/tests/support/run_with_server.py
                 ${GP_ROOT}/tests/columns/actions_test_server.py GP_ACTIONS_TEST_PORT 60
                 ${gp_smtp_runner} $<TARGET_FILE:SmtpServerSuite>)
set_tests_properties(SmtpServerSuite PROPERTIES TIMEOUT 90 ENVIRONMENT "TZ=UTC")
