# The About box and the support web page. The version shown is the project's.
target_sources(vlr_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AboutDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SupportWebSite.cpp
)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/AboutDlg.cpp PROPERTIES
  COMPILE_DEFINITIONS "VLR_PRODUCT_VERSION=\"${PROJECT_VERSION}\""
  INCLUDE_DIRECTORIES "${PROJECT_SOURCE_DIR}/res/bitmaps")
