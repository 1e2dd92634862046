# wex_add_test(NAME src... LIBS lib... [LABELS label...]): one GoogleTest program, registered
# with CTest, with the tests' shared support (tests/support). Its tests find the built
# programs through WEX_BIN_DIR and the sources through WEX_SOURCE_DIR. Each test is labelled with its area, the folder under tests/ (engine,
# erase, lite, ...), unless LABELS names another: nosanitize keeps it out of the sanitizer run.
# Under an emulator (a cross build), WEX_BIN_DIR names a folder in which each program is a
# small script that starts the real one under the emulator, beside the help file.
set(WEX_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(WEX_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/bin-emulated)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  foreach(program wexpro wexlite wexlite87 visiondemo)
    file(CONFIGURE OUTPUT ${WEX_TEST_BIN_DIR}/${program} CONTENT
         "#!/bin/sh\nexec ${emulator} ${CMAKE_BINARY_DIR}/bin/${program} \"$@\"\n")
    file(CHMOD ${WEX_TEST_BIN_DIR}/${program} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endforeach()
  file(CREATE_LINK ${CMAKE_BINARY_DIR}/bin/wexil21e.hlp ${WEX_TEST_BIN_DIR}/wexil21e.hlp SYMBOLIC)
endif()

function(wex_add_test name)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} wex_test_support GTest::gtest GTest::gtest_main
                        GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  file(RELATIVE_PATH area ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" area "${area}")
  set(labels LABELS ${area})
  if(ARG_LABELS)
    set(labels LABELS ${ARG_LABELS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "WEX_BIN_DIR=${WEX_TEST_BIN_DIR}"
               ENVIRONMENT_MODIFICATION "WEX_SOURCE_DIR=set:${CMAKE_SOURCE_DIR}"
               ${labels})
endfunction()
