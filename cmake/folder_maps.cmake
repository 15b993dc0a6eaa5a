# The build's folders mapped out of what the compiler and the linker write,
# so that the same sources give the same bytes from any folder: the source
# and build folders are "." and "build" in debugging information and
# wherever else a path is kept, at compile and at link time (the link step
# compiles again with interprocedural optimization); for every target.
# The folder the compiler runs in is the build folder's src with make and
# the build folder itself with Ninja: both are "build", which the last map,
# the one that wins, makes so. Nor do the switches go into the debugging
# information, where a builder's own flags would change the build ID.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  foreach(map "${PROJECT_SOURCE_DIR}=." "${PROJECT_BINARY_DIR}=build"
              "${PROJECT_BINARY_DIR}/src=build")
    add_compile_options("-ffile-prefix-map=${map}")
    add_link_options("-ffile-prefix-map=${map}")
  endforeach()
  add_compile_options(-gno-record-gcc-switches)
  add_link_options(-gno-record-gcc-switches)
endif()
