# Settings and connection dialogs: their decisions without a display, and the
# dialogs themselves under a virtual display.
vlr_add_unit_test(vlr_settings_unit_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SettingsLogicTest.cpp
  LIBS vlr::dialogs vlr::appcore)
target_include_directories(vlr_settings_unit_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/app)

vlr_add_gui_test(vlr_settings_gui_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DialogTestSupport.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SettingsDialogsTest.cpp
  LIBS vlr::dialogs vlr::appcore)
target_include_directories(vlr_settings_gui_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/app)
