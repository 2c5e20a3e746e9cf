# The document's window-free core: its state, the start-up connection and
# the messages of failed device exchanges, tested without a display.
add_library(vlr_appdoc STATIC
  ${CMAKE_CURRENT_LIST_DIR}/DocCore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocClipboard.cpp
)
target_include_directories(vlr_appdoc PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(vlr_appdoc PUBLIC vlr::data vlr::appcore vlr::appshares vlr::res)
add_library(vlr::appdoc ALIAS vlr_appdoc)

target_link_libraries(vlr_app PUBLIC vlr_appdoc)

# The document's commands: enabling rules, save, re-read and file commands.
target_sources(vlr_appdoc PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DocCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocSave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocFileCommands.cpp
)
target_link_libraries(vlr_appdoc PUBLIC vlr_viewcore)
# New, edit and delete of entries.
target_sources(vlr_appdoc PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EntryDialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocEditRoads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocGroupRoads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocDelete.cpp
)
target_sources(vlr_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/VelloranDocEdit.cpp)
target_sources(vlr_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/VelloranDocClipboard.cpp)
