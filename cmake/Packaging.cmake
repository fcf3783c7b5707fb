# The Debian package: `cmake --build build --target package` (or `cpack` in
# the build folder) writes build/chengyao_<version>_amd64.deb. Library
# dependencies come from dpkg-shlibdeps; what the program needs beside them
# at run time (the window system plugin, Qt's Chinese translation, the tz
# database, the fonts the chart is drawn with) is listed here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chengyao)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The chengyao developers")
set(CPACK_PACKAGE_CONTACT "The chengyao developers <chengyao@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Western astrology charts and readings for Chinese-speaking users")
set(CPACK_PACKAGE_DESCRIPTION
    "Natal and transit charts from Gregorian or lunar birth data, drawn with the lunar date and the\n four pillars, a long interpretation, case records, a perpetual calendar and a blood-type test.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/chengyao-astro/chengyao")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, tzdata, fonts-arphic-uming | fonts-noto-cjk, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "stellarium | kstars")
set(CPACK_STRIP_FILES ON)
include(CPack)
