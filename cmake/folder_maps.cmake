# The build's folders mapped out of what the compiler and the linker write,
# so that the same sources give the same bytes from any folder: the source
# and build folders are "." and "build" in debugging information and
# wherever else a path is kept, at compile and at link time (the link step
# compiles again with interprocedural optimization); for every target.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  foreach(map "${PROJECT_SOURCE_DIR}=." "${PROJECT_BINARY_DIR}=build")
    add_compile_options("-ffile-prefix-map=${map}")
    add_link_options("-ffile-prefix-map=${map}")
  endforeach()
endif()
