# The finished program's command line and start-up checks; the install tree,
# the launcher it installs, and the Debian package: each script installs or
# packages the finished build into a folder of its own.
set(GK_BUILT_GAME $<TARGET_FILE:gorvante-keldro>)
add_test(NAME program
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/program_test.sh ${GK_BUILT_GAME} ${PROJECT_SOURCE_DIR})
# What scripts/deps.sh installs and how, against stand-ins for apt and sudo.
add_test(NAME deps COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/deps_test.sh ${PROJECT_SOURCE_DIR})
add_test(NAME install
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install_test.sh ${PROJECT_BINARY_DIR} ${GK_BUILT_GAME} ${PROJECT_SOURCE_DIR})
add_test(NAME launcher
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/launcher_test.sh ${PROJECT_BINARY_DIR} ${GK_BUILT_GAME})
add_test(NAME package
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/package_test.sh ${PROJECT_BINARY_DIR} ${GK_BUILT_GAME})
# cpack first brings the whole build up to date, then strips and compresses.
set_tests_properties(package PROPERTIES LABELS package TIMEOUT 900)
