# Installation: `cmake --install BUILD --prefix P` puts both programs in P/bin, the game library
# they load in P/lib/tissueball, the resources in P/share/tissueball (where the programs look,
# from P/bin) and the desktop entry, icons and AppStream metainfo where desktops find them.
if(NOT TARGET tissueball)
  return()  # a build without the desktop program (the web's) installs none of this
endif()
include(GNUInstallDirs)

set(TB_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/tissueball)
set(TB_ICON_SOURCE ${CMAKE_SOURCE_DIR}/art/host/icon.svg)
set(TB_ICON_SIZES 16 24 32 48 64 128 256 512)
set(TB_DESKTOP_DATA ${CMAKE_BINARY_DIR}/desktop-data)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
# Software centres show the screenshots from the web: where docs/shots is published.
set(TB_SCREENSHOTS_URL "https://tissueball.invalid/shots" CACHE STRING
  "Where the pictures of docs/shots are on the web, for the metainfo")

set_target_properties(tissueball tissueball-headless PROPERTIES
  INSTALL_RPATH "$ORIGIN/../${TB_PRIVATE_LIBDIR}")
install(TARGETS tissueball tissueball-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tissueball_shared LIBRARY DESTINATION ${TB_PRIVATE_LIBDIR})
set_target_properties(tissueball_desktop PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS tissueball_desktop LIBRARY DESTINATION ${TB_PRIVATE_LIBDIR})
install(DIRECTORY ${TB_RESOURCES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tissueball)

# The icon, from the game's own art, at the sizes desktops ask for.
set(tb_icons "")
foreach(size IN LISTS TB_ICON_SIZES)
  set(icon ${TB_DESKTOP_DATA}/icons/${size}x${size}/${TB_APP_ID}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TB_DESKTOP_DATA}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --format=png --width=${size} --height=${size} --output=${icon} ${TB_ICON_SOURCE}
    DEPENDS ${TB_ICON_SOURCE}
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND tb_icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${tb_icons})
install(FILES ${TB_ICON_SOURCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${TB_APP_ID}.svg)

configure_file(${CMAKE_SOURCE_DIR}/hosts/desktop/data/tissueball.desktop.in
  ${TB_DESKTOP_DATA}/${TB_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/hosts/desktop/data/tissueball.metainfo.xml.in
  ${TB_DESKTOP_DATA}/${TB_APP_ID}.metainfo.xml @ONLY)
install(FILES ${TB_DESKTOP_DATA}/${TB_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TB_DESKTOP_DATA}/${TB_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
