# The two-list dialogs (member and group picker, Customize View), the group
# confirmation, and the window-free rules they show.
target_sources(vlr_dialogs PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PickList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditMemberModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DisplayItemModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgListCtrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgTwoList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgAioPcEditMember.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgGroupConfirm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgDisplayItemConfig.cpp
)
target_link_libraries(vlr_dialogs PUBLIC vlr::appcore)
