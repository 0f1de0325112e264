# Installation, following Debian's layout for games:
#   bin/tethership, bin/tethership-mapcheck     launchers (POSIX sh)
#   lib/games/tethership/                       the programs themselves
#   share/games/tethership/                     the game data folder
#   share/applications/tethership.desktop       desktop entry
#   share/metainfo/io.github.tethership.Tethership.metainfo.xml
#                                               AppStream metadata
#   share/icons/hicolor/<n>x<n>/apps/tethership.png
#   share/man/man6/tethership.6, tethership-mapcheck.6
#   share/doc/tethership/                       README, modding guide, example maps
# The game reads its files relative to the working directory, so players start
# it through the launcher, which changes into the data folder and runs the
# program. The launcher finds both folders relative to its own location (the
# relative paths are fixed at configure time from the folders below), so the
# tree works under any prefix given at install time, under DESTDIR, and after
# being moved, as long as the folders keep their places relative to each other.
include(GNUInstallDirs)

set(TETHERSHIP_INSTALL_LAUNCHERDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING
    "Folder of the launchers, below the prefix (a Debian package may use games)")
set(TETHERSHIP_INSTALL_PROGRAMDIR "lib/games/tethership" CACHE STRING
    "Folder of the game's programs, below the prefix")
set(TETHERSHIP_INSTALL_GAMEDATADIR "${CMAKE_INSTALL_DATADIR}/games/tethership" CACHE STRING
    "Game data folder, below the prefix")

# How a launcher names a folder: relative to its own folder ($here in the
# script) when both are below the prefix, else the folder's absolute path.
function(tethership_path_from_launcher result dir)
  if(IS_ABSOLUTE "${dir}")
    set(${result} "${dir}" PARENT_SCOPE)
  elseif(IS_ABSOLUTE "${TETHERSHIP_INSTALL_LAUNCHERDIR}")
    set(${result} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  else()
    file(RELATIVE_PATH relative "/prefix/${TETHERSHIP_INSTALL_LAUNCHERDIR}" "/prefix/${dir}")
    if(relative STREQUAL "")
      set(relative ".")
    endif()
    set(${result} "\"$here/${relative}\"" PARENT_SCOPE)
  endif()
endfunction()

# Full paths for the manual pages, from the prefix given at configure time.
function(tethership_full_path result dir)
  if(IS_ABSOLUTE "${dir}")
    set(${result} "${dir}" PARENT_SCOPE)
  else()
    set(${result} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

tethership_path_from_launcher(TETHERSHIP_DATA_FROM_LAUNCHER "${TETHERSHIP_INSTALL_GAMEDATADIR}")
tethership_path_from_launcher(TETHERSHIP_PROGRAMS_FROM_LAUNCHER "${TETHERSHIP_INSTALL_PROGRAMDIR}")
tethership_full_path(TETHERSHIP_FULL_LAUNCHERDIR "${TETHERSHIP_INSTALL_LAUNCHERDIR}")
tethership_full_path(TETHERSHIP_FULL_PROGRAMDIR "${TETHERSHIP_INSTALL_PROGRAMDIR}")
tethership_full_path(TETHERSHIP_FULL_GAMEDATADIR "${TETHERSHIP_INSTALL_GAMEDATADIR}")
tethership_full_path(TETHERSHIP_FULL_DOCDIR "${CMAKE_INSTALL_DOCDIR}")

set(TETHERSHIP_DIST_DIR "${CMAKE_CURRENT_SOURCE_DIR}/dist")
set(TETHERSHIP_DIST_BUILD_DIR "${CMAKE_CURRENT_BINARY_DIR}/dist")
foreach(launcher tethership tethership-mapcheck)
  configure_file("${TETHERSHIP_DIST_DIR}/${launcher}.sh.in"
                 "${TETHERSHIP_DIST_BUILD_DIR}/${launcher}" @ONLY)
  install(PROGRAMS "${TETHERSHIP_DIST_BUILD_DIR}/${launcher}"
          DESTINATION "${TETHERSHIP_INSTALL_LAUNCHERDIR}")
endforeach()

install(TARGETS tethership tethership-mapcheck
        RUNTIME DESTINATION "${TETHERSHIP_INSTALL_PROGRAMDIR}")

install(DIRECTORY "${GAME_DATA_DIR}/" DESTINATION "${TETHERSHIP_INSTALL_GAMEDATADIR}")

install(FILES "${TETHERSHIP_DIST_DIR}/tethership.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")

# What software centres show; its releases are those of debian/changelog.
set(TETHERSHIP_METAINFO "io.github.tethership.Tethership.metainfo.xml")
configure_file("${TETHERSHIP_DIST_DIR}/${TETHERSHIP_METAINFO}.in"
               "${TETHERSHIP_DIST_BUILD_DIR}/${TETHERSHIP_METAINFO}" @ONLY)
install(FILES "${TETHERSHIP_DIST_BUILD_DIR}/${TETHERSHIP_METAINFO}"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The application icons tethership-<size>.png, drawn by the asset generator.
file(GLOB TETHERSHIP_ICONS CONFIGURE_DEPENDS "${TETHERSHIP_DIST_DIR}/icons/tethership-*.png")
foreach(icon ${TETHERSHIP_ICONS})
  get_filename_component(name "${icon}" NAME)
  if(name MATCHES "^tethership-([0-9]+)\\.png$")
    set(size "${CMAKE_MATCH_1}")
    install(FILES "${icon}"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
            RENAME tethership.png)
  endif()
endforeach()

foreach(page tethership tethership-mapcheck)
  configure_file("${TETHERSHIP_DIST_DIR}/${page}.6.in" "${TETHERSHIP_DIST_BUILD_DIR}/${page}.6"
                 @ONLY)
  install(FILES "${TETHERSHIP_DIST_BUILD_DIR}/${page}.6"
          DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
endforeach()

# The player's and the map maker's documentation, with the worked example.
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/README.md" "${CMAKE_CURRENT_SOURCE_DIR}/docs/modding.md"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/docs/examples/"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}/examples")
# The screenshots the README shows, where its links find them.
install(DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/docs/screenshots/"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}/docs/screenshots")

# The installation tests install this build into a folder of their own.
if(TARGET tethership_tests)
  target_compile_definitions(tethership_tests PRIVATE
    INSTALL_BUILD_DIR="${CMAKE_BINARY_DIR}"
    INSTALL_CMAKE_COMMAND="${CMAKE_COMMAND}"
    INSTALL_LAUNCHERDIR="${TETHERSHIP_INSTALL_LAUNCHERDIR}"
    INSTALL_PROGRAMDIR="${TETHERSHIP_INSTALL_PROGRAMDIR}"
    INSTALL_GAMEDATADIR="${TETHERSHIP_INSTALL_GAMEDATADIR}"
    INSTALL_DATADIR="${CMAKE_INSTALL_DATADIR}"
    INSTALL_DOCDIR="${CMAKE_INSTALL_DOCDIR}"
    INSTALL_MANDIR="${CMAKE_INSTALL_MANDIR}"
    DIST_DIR="${TETHERSHIP_DIST_DIR}"
    INSTALL_METAINFO="${TETHERSHIP_METAINFO}"
    TETHERSHIP_CHANGELOG="${TETHERSHIP_CHANGELOG}"
    TETHERSHIP_VERSION_MODULE="${CMAKE_CURRENT_SOURCE_DIR}/cmake/TethershipVersion.cmake"
    TETHERSHIP_RELEASE_DATE="${TETHERSHIP_RELEASE_DATE}"
    DOCS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/docs")
endif()
