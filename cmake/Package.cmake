# The Debian package: `cpack --preset deb` after the release build, or
# `cpack -G DEB` in any build folder. Library dependencies are worked out
# from the programs; the music needs a General MIDI soundfont besides.

set(CPACK_PACKAGE_NAME ombrak)
set(CPACK_PACKAGE_VENDOR "The Ombrak project")
set(CPACK_PACKAGE_CONTACT "The Ombrak project <ombrak@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "adventure game of the DOS era, re-created")
set(CPACK_PACKAGE_DESCRIPTION "A faithful re-creation of a single-player DOS-era adventure game:
an 80x25 code-page-437 screen, small 256-colour pictures, music, the walled
city of Revavarizer, dungeons, fights, saved games and the ZAZARAD to find.
Plays in a window or in a terminal.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ombrak)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont | sf2-soundfont-gm")

include(CPack)
