# Writes games/gorvante-keldro-launcher for the prefix being installed to, which
# is only known now: `cmake --install --prefix` and the package choose it late.
# Set before this runs: GK_LAUNCHER_IN, GK_BINDIR, GK_DATADIR (as configured).
foreach(dir BINDIR DATADIR)
  if(IS_ABSOLUTE "${GK_${dir}}")
    set(full_${dir} "${GK_${dir}}")
  else()
    set(full_${dir} "${CMAKE_INSTALL_PREFIX}/${GK_${dir}}")
  endif()
endforeach()
set(GK_GAME "${full_BINDIR}/gorvante-keldro")
set(GK_CUES "${full_DATADIR}/wav")
# The launcher holds the paths in single quotes.
if("${GK_GAME}${GK_CUES}" MATCHES "'")
  message(FATAL_ERROR "The install prefix must not contain a single quote: ${CMAKE_INSTALL_PREFIX}")
endif()

set(launcher "$ENV{DESTDIR}${full_BINDIR}/gorvante-keldro-launcher")
message(STATUS "Installing: ${launcher}")
configure_file("${GK_LAUNCHER_IN}" "${launcher}" @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${launcher}")
