# Install rules and the Debian package: the host in bin/, the game library in its own folder of
# the library directory (the host's run path points there), the demo pack in share/vornhold/, the
# desktop entry and the icon the builder draws.
install(TARGETS vornhold RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vornhold_game LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/vornhold)
install(DIRECTORY ${VORNHOLD_PACK}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vornhold
  PATTERN ".stamp" EXCLUDE
  PATTERN "icon" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/host/desktop/vornhold.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VORNHOLD_PACK}/icon/vornhold.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_PACKAGE_NAME vornhold)
set(CPACK_PACKAGE_VERSION 0.5.0)
set(CPACK_PACKAGE_CONTACT "Vornhold developers <dev@vornhold.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Horizontally scrolling shoot-'em-up")
set(CPACK_PACKAGE_DESCRIPTION "Fly one of three combat craft through a campaign of levels, an endless mode and boss fights; upgrade the craft with the coins the enemies drop.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# The libraries come from dpkg-shlibdeps; the font is opened by path, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
include(CPack)

if(VORNHOLD_TESTS AND NOT VORNHOLD_SANITIZE)
  add_test(NAME InstallAndPackage COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/install_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(InstallAndPackage PROPERTIES TIMEOUT 300)
endif()
