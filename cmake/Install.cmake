# What an installed game is: the program on the PATH, its helpers in a folder
# of their own (the game finds them there), the world, the desktop entry, the
# icon, the manual page and the player's guide.

install(TARGETS ombrak RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS sbmidi tune1 tune2 tune3 tune4 tune5 tune6 tune7
  RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/ombrak)
install(DIRECTORY ${OMBRAK_WORLD_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ombrak)

# The icon, drawn as text pixel art, at the sizes of the icon theme.
set(OMBRAK_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(OMBRAK_ICON_SIZES 32 64 128 256)
set(icon_outputs)
foreach(size IN LISTS OMBRAK_ICON_SIZES)
  math(EXPR scale "${size} / 32")
  add_custom_command(OUTPUT ${OMBRAK_ICON_DIR}/ombrak-${size}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${OMBRAK_ICON_DIR}
    COMMAND ombrak-icon ${PROJECT_SOURCE_DIR}/packaging/icon.txt ${OMBRAK_ICON_DIR}/ombrak-${size}.png
            --scale ${scale} --transparent 255
    DEPENDS ombrak-icon ${PROJECT_SOURCE_DIR}/packaging/icon.txt
    COMMENT "Icon ${size}x${size}")
  list(APPEND icon_outputs ${OMBRAK_ICON_DIR}/ombrak-${size}.png)
endforeach()
add_custom_target(ombrak_icons ALL DEPENDS ${icon_outputs})

install(FILES ${PROJECT_SOURCE_DIR}/packaging/ombrak.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS OMBRAK_ICON_SIZES)
  install(FILES ${OMBRAK_ICON_DIR}/ombrak-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ombrak.png)
endforeach()
# Manual pages go compressed, as Debian's policy asks; -n keeps the bytes the
# same from build to build.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/ombrak.6.gz
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/doc/ombrak.6 > ${CMAKE_BINARY_DIR}/ombrak.6.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/doc/ombrak.6
  COMMENT "Manual page ombrak.6.gz")
add_custom_target(ombrak_manual_page ALL DEPENDS ${CMAKE_BINARY_DIR}/ombrak.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/ombrak.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/doc/guide.txt ${PROJECT_SOURCE_DIR}/packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
