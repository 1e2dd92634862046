# The installation: the three programs, the help file under share/wexil/ (where wexpro
# looks for it from its own directory), the manual pages (gzip -9n), the bash completion of
# wexpro, and the copyright and changelog files under share/doc/wexil/, below
# CMAKE_INSTALL_PREFIX (the Makefile's PREFIX) and DESTDIR. The Debian package holds the
# same files under /usr. cmake --install lists what it put in install_manifest.txt, from
# which `make uninstall` removes it again.
include(GNUInstallDirs)

# The package is native (the project packages itself), so its version is the project's
# version, and the latest entry of packaging/changelog must be the one for it:
# "wexil (3.0.0) unstable; urgency=medium".
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog wex_changelog_top LIMIT_COUNT 1)
if(NOT wex_changelog_top MATCHES "^wexil \\(([^)]+)\\) ")
  message(FATAL_ERROR "packaging/changelog: the first line is no entry: ${wex_changelog_top}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog: the latest entry is for ${CMAKE_MATCH_1}, "
                      "the project's version is ${PROJECT_VERSION}")
endif()

# The manual pages carry the project's version; installed compressed, without a time stamp,
# as is the changelog. wexlite87(1) is a link to the page of wexlite(1).
set(wex_dist ${PROJECT_BINARY_DIR}/dist)
set(wex_compressed)
foreach(page wexpro.1 wexlite.1)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page} ${wex_dist}/man/${page} @ONLY)
  list(APPEND wex_compressed ${wex_dist}/man/${page})
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog ${wex_dist}/changelog COPYONLY)
list(APPEND wex_compressed ${wex_dist}/changelog)
set(wex_compressed_files)
foreach(file ${wex_compressed})
  add_custom_command(OUTPUT ${file}.gz
    COMMAND sh -c "gzip -9n <\"$0\" >\"$1\"" ${file} ${file}.gz
    DEPENDS ${file} VERBATIM)
  list(APPEND wex_compressed_files ${file}.gz)
endforeach()
file(CREATE_LINK wexlite.1.gz ${wex_dist}/man/wexlite87.1.gz SYMBOLIC)
add_custom_target(wex_dist_files ALL DEPENDS ${wex_compressed_files})

# What the installation holds, built without the tests and benchmarks; `make install` and
# `make package` build only this.
add_custom_target(wex_installed)
add_dependencies(wex_installed wexpro wexlite wexlite87 wexil21e_hlp wex_dist_files)
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS wexpro wexlite wexlite87 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/bin/wexil21e.hlp DESTINATION ${CMAKE_INSTALL_DATADIR}/wexil)
install(FILES ${wex_dist}/man/wexpro.1.gz ${wex_dist}/man/wexlite.1.gz
              ${wex_dist}/man/wexlite87.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/wexpro.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME wexpro)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${wex_dist}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wexil)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Wexil Developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "password file encoder for the terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "Encrypts a single file under a password into a container and decrypts it
again: in a full-screen text-mode program (wexpro), in a small text-menu
edition (wexlite, wexlite87), or from scripts and pipes. New containers are
sealed: a salted, memory-hard key and an authenticated stream. The older
Wexil 2.1 containers are read, and written on request.")
set(CPACK_PACKAGE_CONTACT "Wexil Developers <maintainers@wexil.dev>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The dependencies are the packages of the shared libraries the programs really use.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
