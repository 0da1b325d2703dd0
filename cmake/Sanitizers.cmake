# Sanitizers go on the code under test only; the asset generator stays
# uninstrumented so that generating the asset root stays fast.

# The engine's programmer-error checks are on in sanitizer builds as in debug
# ones; defined for every target so that all of them see the same headers.
if(GD_SANITIZE)
  add_compile_definitions(GD_SANITIZE=1)
endif()

function(gd_instrument target)
  if(GD_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/sanitizer_defaults.cpp)
    endif()
  endif()
  if(GD_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()
