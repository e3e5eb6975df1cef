# cmake -DROOT=DIR -P check_include_direction.cmake
# Fails when a game source includes a header of a folder above its own, in quotes or in angle
# brackets. The folders, lowest first: framework <- graphics <- world <- battle <- frontend <-
# app <- jni. The build's per-folder include paths refuse such an include too; this check names
# the file and the folder at once. Comments are left out.
cmake_policy(VERSION 3.16)
if(NOT ROOT)
  message(FATAL_ERROR "check_include_direction: ROOT not given")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/source_text.cmake")

set(folders Classes/framework Classes/graphics Classes/world Classes/battle Classes/frontend Classes/app jni)

# Where each header lives. A header name found in two folders cannot be placed.
set(found 0)
set(rank 0)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE headers "${ROOT}/${folder}/*.h")
  foreach(h IN LISTS headers)
    get_filename_component(name "${h}" NAME)
    if(DEFINED "where_${name}")
      message(SEND_ERROR "${folder}/${name}: the name is also a header of ${where_${name}}")
      set(found 1)
    endif()
    set("where_${name}" "${folder}")
    set("rank_${name}" ${rank})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

set(rank 0)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.h")
  foreach(src IN LISTS sources)
    file(RELATIVE_PATH rel "${ROOT}" "${src}")
    read_code("${src}" text)
    string(REGEX MATCHALL "#[ \t]*include[ \t]*(\"[^\"\n]+\"|<[^>\n]+>)" includes "${text}")
    foreach(inc IN LISTS includes)
      string(REGEX REPLACE "^#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]$" "\\1" path "${inc}")
      get_filename_component(name "${path}" NAME)
      if(DEFINED "rank_${name}" AND rank_${name} GREATER rank)
        message(SEND_ERROR "${rel}: \"${path}\" is a header of ${where_${name}}, above ${folder}")
        set(found 1)
      endif()
    endforeach()
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()
if(found)
  message(FATAL_ERROR "game folders include downwards only: framework <- graphics <- world <- battle <- frontend <- app <- jni")
endif()
