# cmake --install (honouring CMAKE_INSTALL_PREFIX and DESTDIR) and the Debian
# package: cd build && cpack -G DEB.
include(GNUInstallDirs)

set(DATA_OUT ${CMAKE_BINARY_DIR}/data)
foreach(page quorvel quorvel-eval)
    configure_file(${CMAKE_SOURCE_DIR}/data/${page}.1.in ${DATA_OUT}/${page}.1 @ONLY)
endforeach()

install(TARGETS quorvel-eval RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${DATA_OUT}/quorvel-eval.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(TARGET quorvel AND TARGET desktop-icons)
    configure_file(${CMAKE_SOURCE_DIR}/data/quorvel.desktop.in ${DATA_OUT}/${QUORVEL_APP_ID}.desktop @ONLY)
    configure_file(${CMAKE_SOURCE_DIR}/data/quorvel.metainfo.xml.in
                   ${DATA_OUT}/${QUORVEL_APP_ID}.metainfo.xml @ONLY)
    install(TARGETS quorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${DATA_OUT}/quorvel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${DATA_OUT}/${QUORVEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${DATA_OUT}/${QUORVEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(DIRECTORY ${ICON_THEME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()

set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "The Quorvel team")
set(CPACK_PACKAGE_CONTACT "The Quorvel team <team@quorvel.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard calculator that typesets every line")
# CPack puts the summary above this and indents it as the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quorvel shows every line typed as a formula with its result, live while
you type: fractions over a bar, raised exponents, radicals. Variables and
one-parameter functions carry over to later lines; numbers are shown in
decimal, hexadecimal, binary or mixed notation.

quorvel-eval is the same calculator on the terminal.")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUORVEL_HOMEPAGE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)          # quorvel_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)           # Depends from the libraries the programs link
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
include(CPack)

# Checks of the installed tree and of the package; the sanitizer build's
# programs are not what anyone installs.
if(NOT QUORVEL_SANITIZE)
    find_program(SH_PROGRAM sh REQUIRED)
    add_test(NAME install
             COMMAND ${SH_PROGRAM} ${CMAKE_SOURCE_DIR}/tests/install/check-install.sh
                     ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${QUORVEL_APP_ID})
    add_test(NAME package
             COMMAND ${SH_PROGRAM} ${CMAKE_SOURCE_DIR}/tests/install/check-package.sh
                     ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${QUORVEL_APP_ID})
endif()
