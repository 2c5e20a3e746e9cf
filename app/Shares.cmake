# The local data file and the folder sharing for the scanner: window-free, so
# the document's tests drive them with a fake share service.
add_library(vlr_appshares STATIC
  ${CMAKE_CURRENT_LIST_DIR}/DlnkCodecApi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalDataFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalDataFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalDataKey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScanShares.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShareSync.cpp
)
target_include_directories(vlr_appshares PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(vlr_appshares PUBLIC vlr::data vlr::appcore vlr::res vlr::shares)
add_library(vlr::appshares ALIAS vlr_appshares)

# A fuzz target for the reader of the local data file; libFuzzer needs clang.
# The reader is compiled into the target so that the fuzzer sees its coverage.
option(VLR_BUILD_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(VLR_BUILD_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_executable(vlr_fuzz_localdata
    ${CMAKE_CURRENT_LIST_DIR}/fuzz/FuzzLocalData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocalDataFormat.cpp)
  target_include_directories(vlr_fuzz_localdata PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(vlr_fuzz_localdata PRIVATE vlr::data vlr::res)
  target_compile_options(vlr_fuzz_localdata PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(vlr_fuzz_localdata PRIVATE -fsanitize=fuzzer,address,undefined)
endif()
