# The group dialogs (fax, e-mail, PC fax), the PC-fax speed-dial dialog and
# their window-free rules.
target_sources(vlr_dialogs PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AioGroupForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgAioGroupEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PcFaxForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgPcFaxMember.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgPcFaxGroup.cpp
)
