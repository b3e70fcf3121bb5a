# Compiler settings shared by every pelk target.
function(pelk_apply_options target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /fp:precise)
    if(PELK_WERROR)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  else()
    # No fused multiply-add: the blend and 3D arithmetic must round every step.
    target_compile_options(${target} PRIVATE -Wall -Wextra -ffp-contract=off)
    if(PELK_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

# The library's own sources (the core and every platform part): held to the
# strict warnings its installed headers pass in a user's build.
function(pelk_library_options target)
  pelk_apply_options(${target})
  if(NOT MSVC)
    target_compile_options(${target} PRIVATE -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
  endif()
endfunction()
