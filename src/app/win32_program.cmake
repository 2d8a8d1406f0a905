# The Windows program: one static .exe carrying its manifest, icons, pictures
# and version, and the folder a player unzips: the exe, wav\, the bundled font
# with its licence, README.txt and the game's own LICENSE.txt.
set(GK_RES ${PROJECT_BINARY_DIR}/res)
file(MAKE_DIRECTORY ${GK_RES})
# ImageMagick turns our PNGs into the BMPs GDI loads and into multi-size icons.
find_program(GK_CONVERT NAMES convert REQUIRED)

set(gk_res_files)
foreach(pic hole hole@2x monster monster@2x struck struck@2x title title@2x face face64)
  add_custom_command(OUTPUT ${GK_RES}/${pic}.bmp
    COMMAND ${GK_CONVERT} ${PROJECT_SOURCE_DIR}/assets/${pic}.png -type TrueColor BMP3:${GK_RES}/${pic}.bmp
    DEPENDS ${PROJECT_SOURCE_DIR}/assets/${pic}.png VERBATIM)
  list(APPEND gk_res_files ${GK_RES}/${pic}.bmp)
endforeach()
# Every size of the desktop icon there is; PNG-compressed entries from 256 up.
file(GLOB gk_icon_pngs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/icons/hicolor/*/apps/gorvante-keldro.png)
add_custom_command(OUTPUT ${GK_RES}/app.ico
  COMMAND ${GK_CONVERT} ${gk_icon_pngs} ${GK_RES}/app.ico
  DEPENDS ${gk_icon_pngs} VERBATIM)
add_custom_command(OUTPUT ${GK_RES}/title.ico
  COMMAND ${GK_CONVERT} ${PROJECT_SOURCE_DIR}/assets/title.png -define icon:auto-resize=32,16 ${GK_RES}/title.ico
  DEPENDS ${PROJECT_SOURCE_DIR}/assets/title.png VERBATIM)
add_custom_command(OUTPUT ${GK_RES}/face.ico
  COMMAND ${GK_CONVERT} ${PROJECT_SOURCE_DIR}/assets/face64.png -define icon:auto-resize=64,48,32,16 ${GK_RES}/face.ico
  DEPENDS ${PROJECT_SOURCE_DIR}/assets/face64.png VERBATIM)
list(APPEND gk_res_files ${GK_RES}/app.ico ${GK_RES}/title.ico ${GK_RES}/face.ico)

# The numeric version reads the version's decimals one by one, as a player
# reads them: 1.01 is 1.0.1.0 (and 1.10 would be 1.1.0.0), so no two versions
# share a number.
if(PROJECT_VERSION_MINOR MATCHES "^([0-9])([0-9])$")
  set(gk_version_numbers ${PROJECT_VERSION_MAJOR} ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} 0)
else()
  math(EXPR gk_minor "${PROJECT_VERSION_MINOR}")
  set(gk_version_numbers ${PROJECT_VERSION_MAJOR} ${gk_minor} 0 0)
endif()
list(JOIN gk_version_numbers "." GK_VERSION_QUAD)
list(JOIN gk_version_numbers "," GK_VERSION_COMMAS)
set(GK_MANIFEST ${PROJECT_BINARY_DIR}/gorvante-keldro.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/gorvante-keldro.manifest ${GK_MANIFEST} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/gorvante-keldro.rc.in ${PROJECT_BINARY_DIR}/gorvante-keldro.rc @ONLY)
set_source_files_properties(${PROJECT_BINARY_DIR}/gorvante-keldro.rc PROPERTIES OBJECT_DEPENDS "${gk_res_files};${GK_MANIFEST}")

add_executable(gorvante-keldro WIN32 ${PROJECT_SOURCE_DIR}/src/app/win32_main.cpp
  ${PROJECT_SOURCE_DIR}/src/app/win32_records_folder.cpp ${PROJECT_BINARY_DIR}/gorvante-keldro.rc)
target_link_libraries(gorvante-keldro PRIVATE gk_win32)
# Sections on page boundaries in the file: Wine then maps the program's pages
# as they are needed, where it copies a program aligned to 512 bytes into
# memory whole (0.5 MB more on the title screen).
target_link_options(gorvante-keldro PRIVATE -municode -s -Wl,--file-alignment,4096)

# The unzipped folder, kept up to date with every build, and the zip made from it.
set(GK_PACKAGE gorvante-keldro-${PROJECT_VERSION}-win64)
set(GK_STAGE ${PROJECT_BINARY_DIR}/package/${GK_PACKAGE})
set(GK_FONT_FILE /usr/share/fonts/truetype/rocknroll/RocknRollOne-Regular.ttf)
set(GK_FONT_LICENCE /usr/share/doc/fonts-rocknroll/copyright)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${PROJECT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
add_custom_command(TARGET gorvante-keldro POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GK_STAGE}/wav ${GK_STAGE}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:gorvante-keldro> ${GK_STAGE}/
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/wav/a.wav ${PROJECT_SOURCE_DIR}/wav/b.wav
    ${PROJECT_SOURCE_DIR}/wav/c.wav ${PROJECT_SOURCE_DIR}/wav/d.wav ${GK_STAGE}/wav/
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${GK_FONT_FILE} ${GK_STAGE}/fonts/
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${GK_FONT_LICENCE} ${GK_STAGE}/fonts/RocknRollOne-LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt
    ${GK_STAGE}/
  VERBATIM)
add_custom_target(package-zip
  COMMAND ${CMAKE_COMMAND} -E rm -f ${PROJECT_BINARY_DIR}/${GK_PACKAGE}.zip
  COMMAND ${CMAKE_COMMAND} -E tar cf ${PROJECT_BINARY_DIR}/${GK_PACKAGE}.zip --format=zip ${GK_PACKAGE}
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/package
  DEPENDS gorvante-keldro
  COMMENT "Zipping ${GK_PACKAGE}.zip" VERBATIM)
