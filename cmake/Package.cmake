# The Debian package: `cpack -G DEB` in a build directory makes tissueball_VERSION_ARCH.deb of
# what `cmake --install` installs (under /usr), with a copyright file and a changelog.
if(NOT TARGET tissueball)
  return()
endif()

# The copyright file: ours, then the font's licence as its package states it.
set(TB_FONT_COPYRIGHT /usr/share/doc/fonts-nanum/copyright)
file(READ ${TB_FONT_COPYRIGHT} tb_font_copyright)
string(FIND "${tb_font_copyright}" "License: OFL-1.1" tb_licence_start)
string(FIND "${tb_font_copyright}" "\n\nFiles: debian/" tb_licence_end)
if(tb_licence_start LESS 0 OR tb_licence_end LESS tb_licence_start)
  message(FATAL_ERROR "package: no OFL-1.1 licence text in ${TB_FONT_COPYRIGHT}")
endif()
math(EXPR tb_licence_length "${tb_licence_end} - ${tb_licence_start}")
string(SUBSTRING "${tb_font_copyright}" ${tb_licence_start} ${tb_licence_length} TB_FONT_LICENSE)
get_filename_component(TB_FONT_NAME ${TB_FONT_SOURCE} NAME)
set(TB_PACKAGE_DATA ${CMAKE_BINARY_DIR}/package-data)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${TB_PACKAGE_DATA}/copyright @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TB_FONT_COPYRIGHT})

# Debian keeps changelogs compressed, reproducibly (no name or time in the header).
find_program(GZIP gzip REQUIRED)
set(tb_changelog ${TB_PACKAGE_DATA}/changelog.gz)
add_custom_command(OUTPUT ${tb_changelog}
  COMMAND ${GZIP} -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${tb_changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the changelog")
add_custom_target(package_changelog ALL DEPENDS ${tb_changelog})

set(tb_docdir ${CMAKE_INSTALL_DATADIR}/doc/tissueball)
install(FILES ${TB_PACKAGE_DATA}/copyright ${tb_changelog} DESTINATION ${tb_docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tissueball)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tissue Ball team")
set(CPACK_PACKAGE_CONTACT "The Tissue Ball team <team@tissueball.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "action game: throw tissue balls at computer teams")
set(CPACK_PACKAGE_DESCRIPTION "You lead a team of delivery men against computer teams: drag
one of your men about the field, hold to charge the power gauge and let go to
throw a tissue ball at the enemies, who move and throw back. Three locations
of ten stages each; won stages earn stars and medals, and medals buy upgrades
and items in the shop. The game's texts are in Korean.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/games-dir.cmake)  # /usr/bin to /usr/games
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, found by dpkg-shlibdeps; the game's own lies in a private folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
