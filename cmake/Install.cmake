# Installation of the game. `cmake --install <build>` installs for the current user unless a
# prefix was given:
#
#   <prefix>/lib/kelvadro/kelvadro         the program, in a folder of its own that the player
#                                          can write to: kelvadro.ini lives beside it
#   <prefix>/bin/kelvadro                  the launcher, a relative link to the program
#   <prefix>/share/applications/io.github.kelvadro.Kelvadro.desktop
#   <prefix>/share/icons/hicolor/<N>x<N>/apps/io.github.kelvadro.Kelvadro.png
#   <prefix>/share/metainfo/io.github.kelvadro.Kelvadro.metainfo.xml
#   <prefix>/share/man/man6/kelvadro.6    the manual page
#
# The Debian package sets CMAKE_INSTALL_BINDIR=games and KELVADRO_INSTALL_PROGRAMDIR=
# lib/games/kelvadro with the prefix /usr, as games are laid out there.
#
# The program finds its folder through /proc/self/exe with links resolved, so starting it
# through the launcher keeps the settings file in lib/kelvadro/.
#
# Include this file after the executable target `kelvadro` is defined.

include_guard(GLOBAL)

if(NOT TARGET kelvadro)
  message(FATAL_ERROR "Install.cmake must be included after the target kelvadro is defined")
endif()

# project() has put /usr/local into the cache on the first configure; a game for one player goes
# under ~/.local instead. A prefix given with -DCMAKE_INSTALL_PREFIX (or set in an earlier
# configure of this build folder) is kept.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND NOT "$ENV{HOME}" STREQUAL "")
  set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Install path prefix" FORCE)
endif()
# Included again so that the CMAKE_INSTALL_FULL_* paths follow the prefix above.
include(GNUInstallDirs)

set(KELVADRO_INSTALL_PROGRAMDIR "lib/kelvadro" CACHE STRING
  "Folder of the program and its settings file, relative to the install prefix")
set(KELVADRO_APP_ID "io.github.kelvadro.Kelvadro")

get_filename_component(_kelvadro_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(NOT DEFINED KELVADRO_HICOLOR_ICON_DIR OR NOT DEFINED KELVADRO_HICOLOR_ICON_SIZES)
  message(FATAL_ERROR "Install.cmake must be included after assets/, which lists the icon sizes")
endif()

install(TARGETS kelvadro RUNTIME DESTINATION "${KELVADRO_INSTALL_PROGRAMDIR}")

# The launcher on the player's PATH. The link is relative, so the installed tree can be moved
# (DESTDIR staging, a copied prefix) and still finds its program.
set(_kelvadro_link_code [==[
set(_kelvadro_bindir "@CMAKE_INSTALL_BINDIR@")
set(_kelvadro_progdir "@KELVADRO_INSTALL_PROGRAMDIR@")
foreach(_kelvadro_dir IN ITEMS _kelvadro_bindir _kelvadro_progdir)
  if(NOT IS_ABSOLUTE "${${_kelvadro_dir}}")
    set(${_kelvadro_dir} "${CMAKE_INSTALL_PREFIX}/${${_kelvadro_dir}}")
  endif()
endforeach()
file(RELATIVE_PATH _kelvadro_target "${_kelvadro_bindir}"
  "${_kelvadro_progdir}/$<TARGET_FILE_NAME:kelvadro>")
set(_kelvadro_link "$ENV{DESTDIR}${_kelvadro_bindir}/kelvadro")
message(STATUS "Installing: ${_kelvadro_link} -> ${_kelvadro_target}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${_kelvadro_bindir}")
file(CREATE_LINK "${_kelvadro_target}" "${_kelvadro_link}" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_kelvadro_link}")
]==])
string(CONFIGURE "${_kelvadro_link_code}" _kelvadro_link_code @ONLY)
install(CODE "${_kelvadro_link_code}")

install(FILES "${_kelvadro_root}/data/${KELVADRO_APP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_kelvadro_root}/data/${KELVADRO_APP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
configure_file("${_kelvadro_root}/data/kelvadro.6.in" "${CMAKE_CURRENT_BINARY_DIR}/kelvadro.6" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/kelvadro.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
foreach(_kelvadro_size IN LISTS KELVADRO_HICOLOR_ICON_SIZES)
  install(FILES "${KELVADRO_HICOLOR_ICON_DIR}/${_kelvadro_size}.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_kelvadro_size}x${_kelvadro_size}/apps"
    RENAME "${KELVADRO_APP_ID}.png")
endforeach()

unset(_kelvadro_link_code)
unset(_kelvadro_root)
unset(_kelvadro_size)
