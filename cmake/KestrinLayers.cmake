# The build follows the layers: each library compiles against an include root of its own that
# holds links to its own folders only, and sees lower layers through the libraries it links.
# A header of a higher layer is then not found, and neither is Qt where a layer links no Qt,
# so a stray include fails to compile instead of bending the design.

# kestrin_layer(<target> [PLAIN] FOLDERS <folder>... [EXCLUDE <file>...] [SOURCES <file>...]
#               [LINKS <library>...])
# Builds <target> from every .cpp and .h under FOLDERS (picked up by glob), less EXCLUDE, plus
# SOURCES; all paths are relative to the source root. A PLAIN layer is C++ without Qt (no moc).
function(kestrin_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 L "PLAIN" "" "FOLDERS;EXCLUDE;SOURCES;LINKS")
  set(patterns)
  foreach(folder IN LISTS L_FOLDERS)
    list(APPEND patterns ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  foreach(file IN LISTS L_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  foreach(file IN LISTS L_SOURCES)
    list(APPEND sources ${CMAKE_SOURCE_DIR}/${file})
  endforeach()

  add_library(${target} STATIC ${sources})
  target_compile_options(${target} PRIVATE ${KESTRIN_WARNINGS})
  if(L_PLAIN)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  endif()
  if(L_LINKS)
    target_link_libraries(${target} PUBLIC ${L_LINKS})
  endif()

  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  foreach(folder IN LISTS L_FOLDERS)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()

# kestrin_link_probe(<library>)
# A tiny executable that links the whole of <library> (every object of its archive, used or not)
# and what <library> links, nothing more: it fails to link when the layer uses a symbol of a
# layer above it.
function(kestrin_link_probe library)
  set(source ${CMAKE_BINARY_DIR}/layers/link_probe.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "int main() { return 0; }\n")
  endif()
  add_executable(link_probe_${library} ${source})
  set_target_properties(link_probe_${library} PROPERTIES AUTOMOC OFF
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layers)
  target_link_libraries(link_probe_${library} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
endfunction()
