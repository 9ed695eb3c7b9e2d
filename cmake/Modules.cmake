# glimmer_add_module(NAME SOURCES file... LIBS library... [TEST]): the changer's module NAME,
# the shared object libglimmerfold-NAME.so, whose C function glimmer_NAME_module gives its
# table of calls. It is built beside the program (bin/) and installed in lib/glimmerfold/,
# where the program looks for it; the program's table of modules (changer/ChangerModules.cpp)
# names it in one row. A TEST module is built for the tests alone: not installed, and no
# part of the program.
function(glimmer_add_module name)
    cmake_parse_arguments(M "TEST" "" "SOURCES;LIBS" ${ARGN})
    set(target glimmerfold_${name})
    add_library(${target} MODULE ${M_SOURCES})
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME glimmerfold-${name}
        PREFIX lib
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE ${M_LIBS})
    glimmer_warnings(${target})
    if(NOT M_TEST)
        install(TARGETS ${target} LIBRARY DESTINATION lib/glimmerfold)
        add_dependencies(glimmerfold ${target})
    endif()
endfunction()
