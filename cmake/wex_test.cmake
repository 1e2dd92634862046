# wex_add_test(NAME src... LIBS lib... [LABELS label...]): one GoogleTest program, registered
# with CTest. Its tests find the built programs through WEX_BIN_DIR and the sources through
# WEX_SOURCE_DIR. The label nosanitize keeps a test out of the sanitizer run.
function(wex_add_test name)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(labels)
  if(ARG_LABELS)
    set(labels LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "WEX_BIN_DIR=${CMAKE_BINARY_DIR}/bin"
               ENVIRONMENT_MODIFICATION "WEX_SOURCE_DIR=set:${CMAKE_SOURCE_DIR}"
               ${labels})
endfunction()
