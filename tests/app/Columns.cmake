# The column layout: defaults, titles and the stored bytes.
vlr_add_unit_test(vlr_columns_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ColumnTableTest.cpp
  LIBS vlr::appcore)
