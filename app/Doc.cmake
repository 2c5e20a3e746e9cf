# The document's window-free core: its state, the start-up connection and
# the messages of failed device exchanges, tested without a display.
add_library(vlr_appdoc STATIC
  ${CMAKE_CURRENT_LIST_DIR}/DocCore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocClipboard.cpp
)
target_include_directories(vlr_appdoc PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(vlr_appdoc PUBLIC vlr::data vlr::appcore vlr::appshares vlr::res)
add_library(vlr::appdoc ALIAS vlr_appdoc)

target_link_libraries(vlr_app PUBLIC vlr_appdoc)
target_sources(vlr_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/VelloranDocClipboard.cpp)
