# The entry list's column layout and its stored form.
target_sources(vlr_appcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ColumnTable.cpp
)
target_link_libraries(vlr_appcore PUBLIC vlr::data)
