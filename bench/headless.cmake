# wexpro's batch run without a terminal beside the windowed batch: the built program.
target_compile_definitions(wexbench PRIVATE WEX_PROGRAM_DIR="${CMAKE_BINARY_DIR}/bin")
add_dependencies(wexbench wexpro)
