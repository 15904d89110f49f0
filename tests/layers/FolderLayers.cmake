# The folders of the plug-in stand on each other in one order, bottom first:
# a file may include headers of its own folder and of folders before its
# own, never of a folder after it. Read from the #include lines of every
# file under SOURCE_DIR; each offending line is named, then the run fails.
#
#   cmake -DSOURCE_DIR=<Source> -P FolderLayers.cmake
#
# core      the plug-in frame: suites, command tables, payload readers, replies
# common    shared vocabulary: units, margins, documents, art sets, scopes
# counters  counter records and their command
# tags      tag storage and tag search
# paint     colours, graphic styles, swatches
# text      text features, stories, fitting, fonts, regular expressions
# objects   art, layers and artboards; placing; styles set on art
# barcode   barcodes drawn and placed
# export    files written, templates, document commands
# resources the module's entry point and its resources
cmake_minimum_required(VERSION 3.20)
set(FOLDER_ORDER core common counters tags paint text objects barcode export resources)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

file(GLOB entries RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(folders)
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY ${SOURCE_DIR}/${entry})
    list(APPEND folders ${entry})
  endif()
endforeach()

set(faults)
foreach(folder IN LISTS folders)
  if(NOT folder IN_LIST FOLDER_ORDER)
    list(APPEND faults "${folder}/ is a folder the order does not place")
  endif()
endforeach()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.hpp ${SOURCE_DIR}/*.cpp)
list(SORT files)
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" folder "${file}")
  list(FIND FOLDER_ORDER ${folder} rank)
  if(rank EQUAL -1 OR file STREQUAL folder)
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]+" target "${header}")
    if(target STREQUAL folder OR NOT target IN_LIST folders)
      continue()  # its own folder, or sdk/, suites/, os/ and other outside roots
    endif()
    list(FIND FOLDER_ORDER ${target} targetRank)
    if(targetRank EQUAL -1 OR targetRank GREATER rank)
      list(SUBLIST FOLDER_ORDER 0 ${rank} below)
      if(below)
        list(JOIN below ", " below)
        set(below "only ${below}")
      else()
        set(below "no other folder")
      endif()
      list(APPEND faults "${file} includes \"${header}\": ${folder}/ may include ${below}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  list(JOIN FOLDER_ORDER ", " order)
  message(FATAL_ERROR "Folders include folders above them (order: ${order}):\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "${count} files keep to the folder order")
