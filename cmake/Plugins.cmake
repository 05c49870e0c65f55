# The plug-in host loads libraries at run time (dlopen natively).
if(NOT GP_WIN32)
    target_link_libraries(gp_columns PUBLIC ${CMAKE_DL_LIBS})
endif()
