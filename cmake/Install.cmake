# Installation into the usual Unix layout: the programs in bin/, their data in
# share/pelmora/, and what a Linux desktop needs to offer the viewer (desktop
# entry, icons, MIME type, thumbnailer, AppStream metainfo), manual pages and
# bash completion.
include(GNUInstallDirs)

set(PELMORA_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/pelmora)
set(PELMORA_DOC_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/doc/pelmora)
set(PELMORA_APP_ID io.github.pelmora.Pelmora)
set(PELMORA_DIST_DIR ${CMAKE_SOURCE_DIR}/dist)
set(PELMORA_GENERATED_DIR ${CMAKE_BINARY_DIR}/dist)

# Programs.
install(TARGETS pelmora-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET pelmora)
    install(TARGETS pelmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# Data: the demo catalog and the about-box art come from the demo generator at
# build time; the programs find them here through the XDG data folders.
install(FILES ${CMAKE_BINARY_DIR}/bin/Pelmora.dat
              ${CMAKE_BINARY_DIR}/bin/pelmora_about.bmp
              ${CMAKE_SOURCE_DIR}/src/ui/help/Pelmora_C.html
              ${CMAKE_SOURCE_DIR}/src/ui/help/Pelmora_C_en.html
        DESTINATION ${PELMORA_DATA_INSTALL_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/demo/
        DESTINATION ${PELMORA_DATA_INSTALL_DIR}/demo
        PATTERN gendemo.stamp EXCLUDE)

# Manual pages and the changelog, compressed the way Debian wants them.
find_program(PELMORA_GZIP gzip)
set(pelmora_compressed)
foreach(page pelmora.1 pelmora-cli.1)
    configure_file(${PELMORA_DIST_DIR}/man/${page}.in ${PELMORA_GENERATED_DIR}/man/${page} @ONLY)
endforeach()
configure_file(${PELMORA_DIST_DIR}/debian/changelog.in ${PELMORA_GENERATED_DIR}/doc/changelog
               @ONLY)
foreach(file man/pelmora.1 man/pelmora-cli.1 doc/changelog)
    set(plain ${PELMORA_GENERATED_DIR}/${file})
    if(PELMORA_GZIP)
        add_custom_command(OUTPUT ${plain}.gz
                           COMMAND ${PELMORA_GZIP} -n -9 -f -k ${plain}
                           DEPENDS ${plain}
                           COMMENT "Compressing ${file}"
                           VERBATIM)
        list(APPEND pelmora_compressed ${plain}.gz)
    else()
        list(APPEND pelmora_compressed ${plain})
    endif()
endforeach()
add_custom_target(pelmora_dist_files ALL DEPENDS ${pelmora_compressed})
list(GET pelmora_compressed 0 pelmora_man_viewer)
list(GET pelmora_compressed 1 pelmora_man_cli)
list(GET pelmora_compressed 2 pelmora_changelog)
if(TARGET pelmora)
    install(FILES ${pelmora_man_viewer} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${pelmora_man_cli} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${PELMORA_DIST_DIR}/debian/copyright ${pelmora_changelog}
        DESTINATION ${PELMORA_DOC_INSTALL_DIR})

install(FILES ${PELMORA_DIST_DIR}/completion/pelmora-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The desktop side belongs to the viewer.
if(TARGET pelmora)
    install(FILES ${PELMORA_DIST_DIR}/${PELMORA_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    foreach(size 16 22 24 32 48 64 128 256)
        install(FILES ${PELMORA_DIST_DIR}/icons/${size}x${size}/${PELMORA_APP_ID}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    install(FILES ${PELMORA_DIST_DIR}/icons/scalable/${PELMORA_APP_ID}.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${PELMORA_DIST_DIR}/${PELMORA_APP_ID}.mime.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
            RENAME ${PELMORA_APP_ID}.xml)
    # File managers draw thumbnails of character files with pelmora-cli.
    install(FILES ${PELMORA_DIST_DIR}/pelmora.thumbnailer
            DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
    configure_file(${PELMORA_DIST_DIR}/${PELMORA_APP_ID}.metainfo.xml.in
                   ${PELMORA_GENERATED_DIR}/${PELMORA_APP_ID}.metainfo.xml @ONLY)
    install(FILES ${PELMORA_GENERATED_DIR}/${PELMORA_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
