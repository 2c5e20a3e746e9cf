# Assembles a language bundle folder from the resource folder:
#   cmake -DRES_DIR=<res> -DBUNDLE_DIR=<out> -P BuildBundle.cmake
# The bundle is rebuilt from scratch, so a file removed from res/ leaves it too.
file(REMOVE_RECURSE ${BUNDLE_DIR})
file(MAKE_DIRECTORY ${BUNDLE_DIR})

file(GLOB tables ${RES_DIR}/strings/*.str)
list(SORT tables)
set(merged "")
foreach(table IN LISTS tables)
  file(READ ${table} text)
  string(APPEND merged "${text}\n")
endforeach()
file(WRITE ${BUNDLE_DIR}/strings.str "${merged}")

foreach(part xrc bitmaps help)
  if(IS_DIRECTORY ${RES_DIR}/${part})
    file(COPY ${RES_DIR}/${part} DESTINATION ${BUNDLE_DIR})
  endif()
endforeach()
file(TOUCH ${BUNDLE_DIR}/.built)
