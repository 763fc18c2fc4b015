# The Debian package: the install rules' files under /usr. Its version is the project's, its
# library dependencies come from the linked shared libraries (dpkg-shlibdeps).
set(CPACK_PACKAGE_NAME varnelio)
set(CPACK_PACKAGE_VENDOR "Varnelio")
set(CPACK_PACKAGE_CONTACT "Varnelio developers <varnelio@example.org>" CACHE STRING "Maintainer of the package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Qor Varnelio: authoring tool for web rich media projects")
set(CPACK_PACKAGE_DESCRIPTION "From JPEG, GIF, PNG and WebP images, assemble a project (a thumbnail with a
scrolling effect, an animation of frames, hotlinks on frames, zoom sequences), save it as a .zpk
project file and publish an HTML page that plays it. zpkmake is the desktop tool, zpk the command
line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Note: Qt loads its window-system plugin (xcb) at run time, so no linked library names the
# package that holds it; without it the GUI cannot open a window.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
include(CPack)
