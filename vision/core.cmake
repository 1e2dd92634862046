# The core of the windowing library: events, views, groups, windows, dialogs, the program,
# menus and the status line.
add_library(wex_vision
  ${CMAKE_CURRENT_LIST_DIR}/app_palette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/background.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_buffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/group.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_codes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/left_button_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window.cpp
)
target_include_directories(wex_vision PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(wex_vision PUBLIC wex_screen wex_input wex_text)
