# The fax group and e-mail group rules, without a display.
vlr_add_unit_test(vlr_group_unit_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AioGroupFormTest.cpp
    ${PROJECT_SOURCE_DIR}/dialogs/AioEntryRules.cpp
    ${PROJECT_SOURCE_DIR}/dialogs/AioGroupForm.cpp
  LIBS vlr::data)
target_include_directories(vlr_group_unit_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/dialogs ${PROJECT_SOURCE_DIR}/res/gui)

# The group dialogs themselves, under a virtual display.
vlr_add_gui_test(vlr_group_gui_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DialogTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgAioEditGroupTest.cpp
  LIBS vlr::dialogs)

# The PC-fax speed-dial and group rules, without a display.
vlr_add_unit_test(vlr_pcfax_unit_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PcFaxFormTest.cpp
    ${PROJECT_SOURCE_DIR}/dialogs/AioEntryRules.cpp
    ${PROJECT_SOURCE_DIR}/dialogs/PcFaxForm.cpp
  LIBS vlr::data)
target_include_directories(vlr_pcfax_unit_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/dialogs ${PROJECT_SOURCE_DIR}/res/gui)

# The group and PC-fax dialogs themselves, under a virtual display.
vlr_add_gui_test(vlr_pcfax_gui_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DialogTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgPcFaxTest.cpp
  LIBS vlr::dialogs)
