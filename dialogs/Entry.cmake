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

# The entry dialogs as the document's edit roads open them.
add_library(vlr_entrydialogs STATIC ${CMAKE_CURRENT_LIST_DIR}/EntryDialogsByDialog.cpp)
target_link_libraries(vlr_entrydialogs PUBLIC vlr::dialogs vlr::appdoc)
add_library(vlr::entrydialogs ALIAS vlr_entrydialogs)
