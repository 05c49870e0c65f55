# Blog posting against a blog service on 127.0.0.1 (Python's xmlrpc.server, which records
# every call it receives) and replies against the loopback HTTP server. Win32 only (WinInet,
# under Wine).
if(GP_WIN32)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_executable(BloggarStub ${GP_ROOT}/tests/blog/win/BloggarStub.cpp)
    target_compile_options(BloggarStub PRIVATE ${GP_WARNINGS})

    add_executable(BlogPostingSuite ${GP_ROOT}/tests/blog/win/BlogPostingSuite.cpp)
    target_compile_options(BlogPostingSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(BlogPostingSuite PRIVATE gp_blog gp_testsupport gtest_main)
    target_compile_definitions(BlogPostingSuite PRIVATE
                               GP_BLOGGAR_STUB="Z:$<TARGET_FILE:BloggarStub>")
    add_dependencies(BlogPostingSuite BloggarStub)
    add_test(NAME BlogPostingSuite
             COMMAND ${Python3_EXECUTABLE} ${GP_ROOT}/tests/support/run_with_server.py
                     ${GP_ROOT}/tests/blog/blog_test_server.py GP_BLOG_TEST_PORT 90
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:BlogPostingSuite>)
    set_tests_properties(BlogPostingSuite PROPERTIES TIMEOUT 120 ENVIRONMENT "TZ=UTC")

    # A post to an HTTPS server whose certificate names another host (made with openssl).
    add_executable(BlogCertificateSuite ${GP_ROOT}/tests/blog/win/BlogCertificateSuite.cpp)
    target_compile_options(BlogCertificateSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(BlogCertificateSuite PRIVATE gp_blog gp_testsupport gtest_main)
    add_test(NAME BlogCertificateSuite
             COMMAND ${Python3_EXECUTABLE} ${GP_ROOT}/tests/support/run_with_server.py
                     ${GP_ROOT}/tests/blog/tls_blog_test_server.py GP_TLS_TEST_PORTS 90
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:BlogCertificateSuite>)
    set_tests_properties(BlogCertificateSuite PROPERTIES TIMEOUT 120 ENVIRONMENT "TZ=UTC")

    # A login, a password in the address, a feed column with a login and blog posts sent
    # from 127.0.0.1 on to 127.0.0.2, which asks for a login and records what it gets.
    add_executable(RedirectLoginSuite ${GP_ROOT}/tests/blog/win/RedirectLoginSuite.cpp)
    target_compile_options(RedirectLoginSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(RedirectLoginSuite PRIVATE gp_blog gp_testsupport gtest_main)
    add_test(NAME RedirectLoginSuite
             COMMAND ${Python3_EXECUTABLE} ${GP_ROOT}/tests/support/run_with_server.py
                     ${GP_ROOT}/tests/blog/redirect_login_test_server.py GP_REDIRECT_TEST_PORTS 150
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:RedirectLoginSuite>)
    set_tests_properties(RedirectLoginSuite PROPERTIES TIMEOUT 180 ENVIRONMENT "TZ=UTC")

    add_executable(ReplyServerSuite ${GP_ROOT}/tests/blog/win/ReplyServerSuite.cpp)
    target_compile_options(ReplyServerSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(ReplyServerSuite PRIVATE gp_blog gp_testsupport gtest_main)
    add_test(NAME ReplyServerSuite
             COMMAND ${Python3_EXECUTABLE} ${GP_ROOT}/tests/support/run_with_server.py
                     ${GP_ROOT}/tests/foundation/http_test_server.py GP_HTTP_TEST_PORT 90
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:ReplyServerSuite>)
    set_tests_properties(ReplyServerSuite PROPERTIES TIMEOUT 120 ENVIRONMENT "TZ=UTC")

    # The editor's own Post against the same service: the request bodies as they arrived.
    add_executable(BlogEditorPostSuite ${GP_ROOT}/tests/blog/win/BlogEditorPostSuite.cpp
                                       ${GP_ROOT}/resources/Blog.rc)
    target_compile_options(BlogEditorPostSuite PRIVATE ${GP_WARNINGS})
    target_link_libraries(BlogEditorPostSuite PRIVATE gp_blog gp_testsupport gtest_main)
    add_test(NAME BlogEditorPostSuite
             COMMAND ${Python3_EXECUTABLE} ${GP_ROOT}/tests/support/run_with_server.py
                     ${GP_ROOT}/tests/blog/blog_test_server.py GP_BLOG_TEST_PORT 150
                     ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:BlogEditorPostSuite>)
    set_tests_properties(BlogEditorPostSuite PROPERTIES TIMEOUT 180 ENVIRONMENT "TZ=UTC")

    # The progress, reply and message dialogs come from the program's resources.
    foreach(t BlogPostingSuite ReplyServerSuite BlogEditorPostSuite)
        target_sources(${t} PRIVATE ${GP_ROOT}/resources/MoreDialogs.rc
                                    ${GP_ROOT}/resources/Controls.rc
                                    ${GP_ROOT}/resources/Strings.rc)
    endforeach()
endif()

# The program exports the editing component's direct-call entry under its documented name.
if(GP_WIN32 AND TARGET Glimmerpost)
    find_program(GP_OBJDUMP NAMES i686-w64-mingw32-objdump REQUIRED)
    add_test(NAME ProgramExports
             COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${GP_OBJDUMP} -DPROGRAM=$<TARGET_FILE:Glimmerpost>
                     -DEXPECT=_Scintilla_DirectFunction@16
                     -P ${GP_ROOT}/tests/blog/CheckProgramExport.cmake)
endif()

# The blog's dialogs come from the program's resources.
if(GP_WIN32 AND TARGET BlogDialogsTest)
    target_sources(BlogDialogsTest PRIVATE ${GP_ROOT}/resources/Blog.rc
                                           ${GP_ROOT}/resources/Controls.rc
                                           ${GP_ROOT}/resources/Strings.rc
                                           ${GP_ROOT}/tests/controls/win/ScreenShot.cpp)
endif()

# The blog editor window: its menus, toolbar and post bar come from the program's resources;
# it leaves a screenshot for review. The browser pages' test links the main window's layer.
if(GP_WIN32 AND TARGET BlogEditorFrameTest)
    target_sources(BlogEditorFrameTest PRIVATE ${GP_ROOT}/resources/Blog.rc
                                               ${GP_ROOT}/resources/MoreDialogs.rc
                                               ${GP_ROOT}/resources/Controls.rc
                                               ${GP_ROOT}/resources/Strings.rc
                                               ${GP_ROOT}/tests/controls/win/ScreenShot.cpp)
endif()
# The source view's right-click menu is a resource of the blog's.
if(GP_WIN32 AND TARGET HtmlSourceCtrlTest)
    target_sources(HtmlSourceCtrlTest PRIVATE ${GP_ROOT}/resources/Blog.rc
                                              ${GP_ROOT}/resources/Controls.rc
                                              ${GP_ROOT}/resources/Strings.rc)
endif()
if(GP_WIN32 AND TARGET BlogBrowserPaneTest)
    target_sources(BlogBrowserPaneTest PRIVATE ${GP_ROOT}/resources/Blog.rc
                                               ${GP_ROOT}/resources/Controls.rc
                                               ${GP_ROOT}/resources/Strings.rc)
endif()

# Their windows run unmanaged (without a window manager Wine waits for one each time a window
# is hidden) and take the display alone.
if(GP_WIN32)
    set(gp_blog_unmanaged BlogEditorFrameTest BlogBrowserPaneTest FrameBlogTest
                          BlogEditorPostSuite)
    set(gp_blog_reg "")
    foreach(t ${gp_blog_unmanaged})
        string(APPEND gp_blog_reg
               "\"${CMAKE_BINARY_DIR}/wine-run.sh\" reg add "
               "'HKCU\\Software\\Wine\\AppDefaults\\${t}.exe\\X11 Driver' /v Managed /d N /f "
               ">/dev/null 2>&1 || exit 1; ")
    endforeach()
    add_test(NAME BlogUnmanagedWindows COMMAND sh -c "${gp_blog_reg}")
    set_tests_properties(BlogUnmanagedWindows PROPERTIES FIXTURES_SETUP GpBlogUnmanaged
                                                         TIMEOUT 120)
    foreach(t ${gp_blog_unmanaged})
        if(TEST ${t})
            set_tests_properties(${t} PROPERTIES FIXTURES_REQUIRED GpBlogUnmanaged
                                                 RESOURCE_LOCK GpDisplay)
        endif()
    endforeach()
endif()

# The editor from the main frame: the frame's test needs all the program's resources.
if(GP_WIN32 AND TARGET FrameBlogTest)
    target_sources(FrameBlogTest PRIVATE ${GP_ROOT}/resources/Glimmerpost.rc)
endif()

# The outside blog editor's registry key belongs to the whole Wine prefix: the tests that set
# it, or rely on its absence, take it in turn.
if(GP_WIN32)
    foreach(t BlogPostingSuite BlogEditorFrameTest FrameBlogTest)
        if(TEST ${t})
            set_property(TEST ${t} APPEND PROPERTY RESOURCE_LOCK GpBloggarKey)
        endif()
    endforeach()
endif()
