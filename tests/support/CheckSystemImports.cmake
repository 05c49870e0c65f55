# Checks that a built binary imports only DLLs that every Windows installation has, so a user
# who unpacks the build needs nothing beside it.
# Run as: cmake -DOBJDUMP=<objdump> -DBINARIES=<file;file...> -P CheckSystemImports.cmake
cmake_minimum_required(VERSION 3.16)
set(system_dlls
    advapi32.dll comctl32.dll comdlg32.dll crypt32.dll gdi32.dll gdiplus.dll hhctrl.ocx
    imm32.dll kernel32.dll msimg32.dll msvcrt.dll ole32.dll oleacc.dll oleaut32.dll
    rpcrt4.dll shell32.dll shlwapi.dll urlmon.dll user32.dll userenv.dll uxtheme.dll
    version.dll winmm.dll wininet.dll winspool.drv ws2_32.dll wsock32.dll)
set(failures "")
foreach(binary ${BINARIES})
    execute_process(COMMAND ${OBJDUMP} -p ${binary} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "objdump failed on ${binary}")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\n]+" names "${dump}")
    if(NOT names)
        message(FATAL_ERROR "${binary}: no import table found")
    endif()
    set(found "")
    foreach(entry ${names})
        string(REGEX REPLACE "^DLL Name: *" "" dll "${entry}")
        string(STRIP "${dll}" dll)
        string(TOLOWER "${dll}" dll)
        list(APPEND found ${dll})
        if(NOT dll IN_LIST system_dlls)
            list(APPEND failures "${binary} imports ${dll}")
        endif()
    endforeach()
    list(JOIN found " " listed)
    message(STATUS "${binary}: ${listed}")
endforeach()
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "DLLs a Windows user may not have:\n  ${text}")
endif()
