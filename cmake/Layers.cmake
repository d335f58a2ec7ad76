# qv_layer(NAME DIR [DEPS ...]): a static library of every .cpp below DIR,
# with includes relative to the repository root. Files named main.cpp are left
# out (they belong to executables).
function(qv_layer name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()
