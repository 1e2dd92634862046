# The full edition's runs and the secure erase beside their yardsticks.
target_link_libraries(wexbench PRIVATE wex_runs wex_erase wex_screen)
