# Turns the board's style and script into a C++ header, so that zeb carries
# them: cmake -DOUTPUT=board_text.h -DINPUTS="name=file|name=file" -P embed_text.cmake
# Each file becomes `inline constexpr std::string_view name`, its indentation
# and the lines that hold only a comment left out (the pages stay small and
# the source stays readable).
set(text "// Made by CMake (cmake/embed_text.cmake) from the files under src/board/: do not edit.\n#pragma once\n\n#include <string_view>\n\nnamespace zeb {\n")
string(REPLACE "|" ";" INPUTS "${INPUTS}")
foreach(input IN LISTS INPUTS)
  string(REGEX MATCH "^([a-z_]+)=(.*)$" _ "${input}")
  set(name "${CMAKE_MATCH_1}")
  file(READ "${CMAKE_MATCH_2}" content)
  set(content "\n${content}")
  string(REGEX REPLACE "\n[ \t]+" "\n" content "${content}")
  string(REGEX REPLACE "\n//[^\n]*" "" content "${content}")
  string(REGEX REPLACE "\n/\\*[^\n]*\\*/" "" content "${content}")
  string(REGEX REPLACE "\n\n+" "\n" content "${content}")
  string(REGEX REPLACE "^\n" "" content "${content}")
  string(FIND "${content}" ")board_text\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${CMAKE_MATCH_2} holds the header's own delimiter")
  endif()
  string(APPEND text "\ninline constexpr std::string_view ${name} = R\"board_text(${content})board_text\";\n")
endforeach()
string(APPEND text "\n}  // namespace zeb\n")
# Rewritten only when it changed, so that an unchanged file rebuilds nothing.
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${text}" @ONLY)
