# The entry list's and the detail pane's logic without windows: row texts and
# keys, detail texts, collation and sorting. wxBase only, tested without a
# display; the list view and the detail pane call it.
add_library(vlr_viewcore STATIC
  ${CMAKE_CURRENT_LIST_DIR}/TextCollator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DetailTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListSort.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WordMatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListDragRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchLogic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TypeAhead.cpp
)
target_include_directories(vlr_viewcore PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# The column keys come with the document's column table.
target_link_libraries(vlr_viewcore PUBLIC vlr::appcore vlr::data vlr::res vlr::wxbase)
add_library(vlr::viewcore ALIAS vlr_viewcore)
