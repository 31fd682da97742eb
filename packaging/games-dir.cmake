# Run by CPack on its staging directory: Debian keeps games' programs in /usr/games.
set(tb_staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${tb_staged}/bin")
  message(FATAL_ERROR "package: no programs staged in ${tb_staged}/bin")
endif()
file(RENAME "${tb_staged}/bin" "${tb_staged}/games")
