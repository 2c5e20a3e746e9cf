# The rules of the device entry dialogs, without a display.
vlr_add_unit_test(vlr_entry_unit_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AioMemberFormTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AioServerFormTest.cpp
    ${PROJECT_SOURCE_DIR}/dialogs/AioServerForm.cpp
    ${PROJECT_SOURCE_DIR}/dialogs/AioEntryRules.cpp
    ${PROJECT_SOURCE_DIR}/dialogs/AioMemberForm.cpp
  LIBS vlr::data)
target_include_directories(vlr_entry_unit_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/dialogs ${PROJECT_SOURCE_DIR}/res/gui)

# The dialogs themselves, under a virtual display.
vlr_add_gui_test(vlr_entry_gui_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DialogTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgAioFaxMemberTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgAioEmailMemberTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgAioServerMemberTest.cpp
  LIBS vlr::dialogs)
