# The installation: the three programs, the help file under share/wexil/ (where wexpro
# looks for it from its own directory) and the manual pages, under CMAKE_INSTALL_PREFIX
# (the Makefile's PREFIX) and DESTDIR. The Debian package holds the same files under /usr.
include(GNUInstallDirs)

# What the installation holds, built without the tests and benchmarks; `make install` and
# `make package` build only this.
add_custom_target(wex_installed)
add_dependencies(wex_installed wexpro wexlite wexlite87 wexil21e_hlp)
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS wexpro wexlite wexlite87 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/bin/wexil21e.hlp DESTINATION ${CMAKE_INSTALL_DATADIR}/wexil)
install(FILES ${PROJECT_SOURCE_DIR}/man/wexpro.1 ${PROJECT_SOURCE_DIR}/man/wexlite.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# wexlite87(1) is the page of wexlite(1).
install(CODE "
  set(wex_man1 \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1\")
  file(CREATE_LINK wexlite.1 \"\${wex_man1}/wexlite87.1\" SYMBOLIC)
  message(STATUS \"Installing: \${wex_man1}/wexlite87.1 -> wexlite.1\")")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wexil)
set(CPACK_PACKAGE_VERSION 2.0.0)
set(CPACK_PACKAGE_VENDOR "Wexil!")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "password file encoder for the terminal: wexpro, wexlite, wexlite87")
set(CPACK_PACKAGE_DESCRIPTION
    "Encrypts single files under a password into containers and decrypts them again, in a\n full-screen text-mode program, a small text-menu edition, or from scripts and pipes.")
set(CPACK_PACKAGE_CONTACT "Wexil! developers <wexil@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The dependencies are the packages of the shared libraries the programs really use.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
