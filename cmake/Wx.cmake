# Two interface targets over Debian's wxWidgets 3.2:
#   vlr::wxbase  wxBase only (no window headers): the data layer and its tests
#   vlr::wxgui   everything the windows need
function(vlr_wx_target name)
  add_library(${name} INTERFACE)
  target_include_directories(${name} SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${name} INTERFACE ${wxWidgets_DEFINITIONS})
  target_compile_options(${name} INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(${name} INTERFACE ${wxWidgets_LIBRARIES})
endfunction()

find_package(wxWidgets 3.2 REQUIRED COMPONENTS base)
vlr_wx_target(vlr_wxbase)
unset(wxWidgets_LIBRARIES)
unset(wxWidgets_INCLUDE_DIRS)
find_package(wxWidgets 3.2 REQUIRED COMPONENTS aui xrc html adv core xml net base)
vlr_wx_target(vlr_wxgui)
add_library(vlr::wxbase ALIAS vlr_wxbase)
add_library(vlr::wxgui ALIAS vlr_wxgui)
