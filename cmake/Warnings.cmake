# Warnings are errors for every target of ours.
function(glimmer_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    # GCC 12 reports -Wrestrict inside std::string at -O3 for code that is fine (GCC bug
    # 105329); keep it a warning there rather than break optimised builds.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-error=restrict)
    endif()
endfunction()
