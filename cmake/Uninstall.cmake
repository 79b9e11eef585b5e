# Removes what `cmake --install` put in place, as the install manifest it wrote lists it, and the
# game's own folder of the program once nothing is left in it. A settings file beside the
# program is the player's, not the install's, and stays (with its folder).
#
#   cmake -DMANIFEST=build/release/install_manifest.txt -P cmake/Uninstall.cmake

if(NOT DEFINED MANIFEST OR NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: no install manifest '${MANIFEST}' (make install writes it)")
endif()

file(STRINGS "${MANIFEST}" _installed)
set(_folders "")
foreach(_file IN LISTS _installed)
  if(IS_SYMLINK "${_file}" OR EXISTS "${_file}")
    message(STATUS "Removing: ${_file}")
    file(REMOVE "${_file}")
  endif()
  get_filename_component(_folder "${_file}" DIRECTORY)
  get_filename_component(_folder_name "${_folder}" NAME)
  if(_folder_name STREQUAL "kelvadro")
    list(APPEND _folders "${_folder}")
  endif()
endforeach()

list(REMOVE_DUPLICATES _folders)
foreach(_folder IN LISTS _folders)
  file(GLOB _left "${_folder}/*" "${_folder}/.*")
  if(IS_DIRECTORY "${_folder}" AND NOT _left)
    message(STATUS "Removing: ${_folder}/")
    file(REMOVE_RECURSE "${_folder}")
  elseif(_left)
    message(STATUS "Kept: ${_folder}/, which holds what the game wrote: ${_left}")
  endif()
endforeach()
