# Device entry dialogs: fax speed dial, e-mail address and server address.
target_sources(vlr_dialogs PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AioEntryRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AioMemberForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgAioEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgAioFaxMember.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgAioEmailMember.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AioServerForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgAioServerMember.cpp
)
