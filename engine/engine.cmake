# wex_engine: cipher (templates over the real type), container layout, environment byte.
add_library(wex_engine
  ${CMAKE_CURRENT_LIST_DIR}/container.cpp
  ${CMAKE_CURRENT_LIST_DIR}/coprocessor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/environment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/secure_wipe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stored_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/working_password.cpp)
target_include_directories(wex_engine PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(wex_engine PUBLIC wex_text wex_real)
