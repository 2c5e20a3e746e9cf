# The rules of the picker, the group confirmation and Customize View,
# without a display: their sources are built here on wxBase alone, which
# also keeps them free of window code.
set(VLR_PICKER_RULES
  ${PROJECT_SOURCE_DIR}/dialogs/PickList.cpp
  ${PROJECT_SOURCE_DIR}/dialogs/EditMemberModel.cpp
  ${PROJECT_SOURCE_DIR}/dialogs/DisplayItemModel.cpp)
vlr_add_unit_test(vlr_pickers_unit_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PickListTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditMemberModelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DisplayItemModelTest.cpp
    ${VLR_PICKER_RULES}
  LIBS vlr::appcore)
target_include_directories(vlr_pickers_unit_tests PRIVATE ${PROJECT_SOURCE_DIR}/dialogs)

# The dialogs themselves, under a virtual display.
vlr_add_gui_test(vlr_pickers_gui_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DialogTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgAioPcEditMemberTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgGroupConfirmTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgDisplayItemConfigTest.cpp
  LIBS vlr::dialogs)
