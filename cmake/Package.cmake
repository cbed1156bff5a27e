# A Debian package of the installed tree: `cpack -G DEB` in the build folder
# (or `cmake --build . --target package`) writes pelmora_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Pelmora developers")
set(CPACK_PACKAGE_CONTACT "Pelmora developers <pelmora@users.noreply.github.io>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for the character portraits of a game")
set(CPACK_PACKAGE_DESCRIPTION
    "Pelmora shows the character portraits that a game keeps in its character
files (Nc*.bin), as described by a catalog of 147 pictures. Pick a picture,
set each character's face, eyes and mouth, zoom up to 400 %, let the
characters blink, and save the picture as BMP (plain or RLE8), GIF (87a, or
89a with a transparent background) or PNG (plain or with a transparent
background), save the blink as a looping animated GIF, or copy the picture
to the clipboard. The interface is in Japanese.

The command-line tool pelmora-cli lists the catalog, shows layout records,
exports composed pictures one by one or all at once, writes the blink as an
animated GIF and draws the thumbnails file managers show for character files.

A demo catalog and a demo set of character files are included.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The interface is Japanese: without a Japanese font its texts are boxes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Only the binary package; sources are shared through git.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/out/")

include(CPack)
