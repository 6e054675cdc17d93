# lantern_library(NAME PUBLIC header.h ... [SOURCES extra.cpp ...] [EXCLUDE main.cpp ...])
#
# A static library of the .cpp files of the calling folder (less those EXCLUDEd).
# Those who link it may include only the headers named PUBLIC ("folder/header.h"); the folder's other headers are its
# own, reachable from its sources and from the tests of its folder, no one else. So what a
# library does not link it cannot include, and the build itself states the layering.
#
# Each library gets two include roots in the build tree, made of links to the headers:
#   include/public/NAME/FOLDER/   the PUBLIC headers        (PUBLIC include directory)
#   include/private/NAME/FOLDER/  every header of the folder (PRIVATE include directory)
# No target includes the source tree's root.
function(lantern_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PUBLIC;SOURCES;EXCLUDE")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded ${arg_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${name} STATIC ${sources} ${arg_SOURCES})
  lantern_own_headers(${name} PUBLIC ${arg_PUBLIC})
endfunction()

# lantern_own_headers(TARGET [FOLDER dir] [PUBLIC header.h ...]): the include roots above for
# a target of the calling folder or of dir below it (a program's own headers need no more
# than the private root).
function(lantern_own_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "PUBLIC")
  set(source_dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(arg_FOLDER)
    set(source_dir ${CMAKE_CURRENT_SOURCE_DIR}/${arg_FOLDER})
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${source_dir})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${source_dir} ${source_dir}/*.h)
  set(public_root ${CMAKE_BINARY_DIR}/include/public/${target})
  set(private_root ${CMAKE_BINARY_DIR}/include/private/${target})
  file(REMOVE_RECURSE ${public_root} ${private_root})
  file(MAKE_DIRECTORY ${public_root}/${folder} ${private_root}/${folder})
  foreach(header ${headers})
    file(CREATE_LINK ${source_dir}/${header} ${private_root}/${folder}/${header} SYMBOLIC)
  endforeach()
  foreach(header ${arg_PUBLIC})
    if(NOT EXISTS ${source_dir}/${header})
      message(FATAL_ERROR "${target}: the public header ${folder}/${header} does not exist")
    endif()
    file(CREATE_LINK ${source_dir}/${header} ${public_root}/${folder}/${header} SYMBOLIC)
  endforeach()
  if(arg_PUBLIC)
    target_include_directories(${target} PUBLIC ${public_root})
  endif()
  target_include_directories(${target} PRIVATE ${private_root})
  set_target_properties(${target} PROPERTIES LANTERN_PRIVATE_INCLUDE ${private_root})
endfunction()
