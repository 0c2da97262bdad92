# One static library per layer folder. Sources are found by glob, so adding a file needs no edit here.
#
# Each layer exposes only its own include root: build/layer-include/<name>/ holds a single link <name> -> the layer's
# folder, so `#include "<name>/..."` keeps its spelling while a layer sees the roots of the layers it links and no
# others. An include that runs up a layer (or across to one it does not link) does not compile.

function(tessaloop_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(TESSALOOP_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

set(TESSALOOP_LAYERS "" CACHE INTERNAL "")
set(TESSALOOP_TOP_LAYER "" CACHE INTERNAL "")

# The include root of one layer: a folder holding only a link to the layer's folder (none when it has no folder).
function(tessaloop_layer_include_root name out)
  set(root ${CMAKE_BINARY_DIR}/layer-include/${name})
  file(MAKE_DIRECTORY ${root})
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${name} AND NOT EXISTS ${root}/${name})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${name} ${root}/${name} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# tessaloop_layer(name dep...): library tl_<name> from <name>/**/*.cpp, linking the layers it names (and through them
# the layers they name); a layer without sources is an interface target.
function(tessaloop_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  tessaloop_layer_include_root(${name} root)
  set(deps)
  foreach(dep IN LISTS ARGN)
    if(NOT TARGET tl_${dep})
      message(FATAL_ERROR "layer ${name} names ${dep}, which is not declared below it")
    endif()
    list(APPEND deps tl_${dep})
  endforeach()
  if(sources)
    add_library(tl_${name} STATIC ${sources})
    target_include_directories(tl_${name} PUBLIC ${root})
    target_link_libraries(tl_${name} PUBLIC ${deps})
    tessaloop_warnings(tl_${name})
  else()
    add_library(tl_${name} INTERFACE)
    target_include_directories(tl_${name} INTERFACE ${root})
    target_link_libraries(tl_${name} INTERFACE ${deps})
  endif()
  set(TESSALOOP_LAYERS ${TESSALOOP_LAYERS} ${name} CACHE INTERNAL "")
  set(TESSALOOP_TOP_LAYER tl_${name} CACHE INTERNAL "")
endfunction()

# One GoogleTest executable per layer, from tests/<layer>/**/*.cpp, plus shared helpers in tests/support; it links
# its own layer (and so the layers below it), never a layer above.
function(tessaloop_tests)
  file(GLOB_RECURSE support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  foreach(name IN LISTS TESSALOOP_LAYERS)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${name}/*.cpp)
    if(sources)
      add_executable(${name}_tests ${sources} ${support})
      target_link_libraries(${name}_tests PRIVATE tl_${name} GTest::gtest GTest::gmock GTest::gtest_main)
      target_include_directories(${name}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
      target_compile_definitions(${name}_tests PRIVATE TESSALOOP_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
      tessaloop_warnings(${name}_tests)
      gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
    endif()
  endforeach()
endfunction()
