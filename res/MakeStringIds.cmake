# Writes the header of string IDs from the string tables:
#   cmake -DOUT=<StringIds.h> -DTABLES=<a.str|b.str|...> -P MakeStringIds.cmake
# Every entry of a table is STR(id, NAME, "text"); each name and each ID may
# be given once.
cmake_policy(SET CMP0057 NEW) # IN_LIST
string(REPLACE "|" ";" tables "${TABLES}")
set(body "")
set(seen_names "")
set(seen_ids "")
foreach(table IN LISTS tables)
  file(STRINGS ${table} lines REGEX "^STR\\(")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^STR\\(([0-9]+), *([A-Z][A-Z0-9_]*), *\"")
      message(FATAL_ERROR "${table}: an entry without its name: ${line}")
    endif()
    set(id ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    if(name IN_LIST seen_names)
      message(FATAL_ERROR "${table}: the name ${name} is given twice")
    endif()
    if(id IN_LIST seen_ids)
      message(FATAL_ERROR "${table}: the ID ${id} is given twice")
    endif()
    list(APPEND seen_names ${name})
    list(APPEND seen_ids ${id})
    string(APPEND body "inline constexpr unsigned ${name} = ${id};\n")
  endforeach()
endforeach()
set(text "// Generated from res/strings/*.str by MakeStringIds.cmake: do not edit.\n// The ID of every string of the string table, by its one name.\n#pragma once\n\n${body}")
# Rewritten only when it changes, so that a table edit that keeps the names
# rebuilds only the table.
if(EXISTS ${OUT})
  file(READ ${OUT} old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE ${OUT} "${text}")
