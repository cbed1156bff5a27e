# The translations of the core's and the command line's messages: po/<code>.po
# compiled with msgfmt into .mo catalogs, which pelmora_base embeds (no
# install path, no runtime library; the same on Linux, Windows and the web).
# A language is added by its po/<code>.po and its code on this line.
set(PELMORA_MESSAGE_LANGUAGES en)

find_program(PELMORA_MSGFMT msgfmt)
if(NOT PELMORA_MSGFMT)
    message(FATAL_ERROR "msgfmt not found: install gettext (scripts/setup)")
endif()

# pelmora_embed_messages(TARGET): compiles the catalogs and adds them to TARGET.
function(pelmora_embed_messages target)
    set(dir ${CMAKE_BINARY_DIR}/messages)
    file(MAKE_DIRECTORY ${dir})
    set(mos)
    foreach(lang IN LISTS PELMORA_MESSAGE_LANGUAGES)
        add_custom_command(
            OUTPUT ${dir}/${lang}.mo
            COMMAND ${PELMORA_MSGFMT} --check-format -o ${dir}/${lang}.mo
                    ${PROJECT_SOURCE_DIR}/po/${lang}.po
            DEPENDS ${PROJECT_SOURCE_DIR}/po/${lang}.po
            COMMENT "Compiling the ${lang} messages"
            VERBATIM)
        list(APPEND mos ${dir}/${lang}.mo)
    endforeach()
    string(REPLACE ";" "," langs "${PELMORA_MESSAGE_LANGUAGES}")
    add_custom_command(
        OUTPUT ${dir}/EmbeddedCatalogs.cpp
        COMMAND ${CMAKE_COMMAND} -DLANGS=${langs} -DDIR=${dir} -DOUT=${dir}/EmbeddedCatalogs.cpp
                -P ${PROJECT_SOURCE_DIR}/cmake/EmbedCatalogs.cmake
        DEPENDS ${mos} ${PROJECT_SOURCE_DIR}/cmake/EmbedCatalogs.cmake
        COMMENT "Embedding the message catalogs"
        VERBATIM)
    target_sources(${target} PRIVATE ${dir}/EmbeddedCatalogs.cpp)
endfunction()

# The translators' template, po/pelmora.pot, from the source table: build the
# "pot" target (a host build only; the program that prints it runs here).
if(NOT CMAKE_CROSSCOMPILING)
    add_executable(pelmora-pot EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/po/MakePot.cpp)
    target_link_libraries(pelmora-pot PRIVATE pelmora_base pelmora_warnings)
    add_custom_target(pot
        COMMAND pelmora-pot ${PROJECT_SOURCE_DIR}/po/pelmora.pot
        COMMENT "Writing po/pelmora.pot"
        VERBATIM)
endif()
