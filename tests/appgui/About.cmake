# The About box: its texts and web address without a display, the dialog and
# the application's command under a virtual display.
vlr_add_unit_test(vlr_about_unit_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/AboutTextTest.cpp
  LIBS vlr::app)
target_compile_definitions(vlr_about_unit_tests PRIVATE VLR_PRODUCT_VERSION="${PROJECT_VERSION}")

vlr_add_gui_test(vlr_about_gui_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/AboutDlgTest.cpp
  LIBS vlr::app)
target_include_directories(vlr_about_gui_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/app)
target_compile_definitions(vlr_about_gui_tests PRIVATE VLR_PRODUCT_VERSION="${PROJECT_VERSION}")
