# The text edition's encode beside the full edition's.
target_link_libraries(wexbench PRIVATE wex_lite_os wex_runs wex_terminal_scripted)
