# Settings and connection dialogs: Environmental Settings, the connection
# caution and the connection type. They read and write the settings store.
target_sources(vlr_dialogs PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EnvironmentalSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgConfiguration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConnectCaution.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgConnectCaution.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgConnectionType.cpp
)
target_link_libraries(vlr_dialogs PUBLIC vlr::appcore)
