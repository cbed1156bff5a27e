# The Windows resources of a program, compiled by windres (CMake's RC language):
# version information from the project's version, the application manifest
# (dist/windows/app.manifest.in) and, with ICON, the application icon, a
# multi-size .ico made at build time from the PNGs under dist/icons/ by icotool.
#
#   include(${PROJECT_SOURCE_DIR}/cmake/WindowsResources.cmake)
#   pelmora_windows_resources(TARGET DESCRIPTION "text" [ICON])
#
# Debian's mingw-w64 ships no default-manifest.o (GCC links it in only
# when it exists), so the manifest here is the program's only one;
# scripts/test-windows checks that.
enable_language(RC)

set(PELMORA_WINDOWS_DIST ${CMAKE_CURRENT_LIST_DIR}/../dist/windows)
set(PELMORA_ICON_SIZES 16 24 32 48 64 256)

function(pelmora_windows_resources target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "ICON" "DESCRIPTION" "")
    if(NOT arg_DESCRIPTION)
        message(FATAL_ERROR "pelmora_windows_resources(${target}): DESCRIPTION is needed")
    endif()
    set(PELMORA_RC_NAME ${target})
    set(PELMORA_RC_DESCRIPTION "${arg_DESCRIPTION}")

    # Four numbers for Windows: 1.0.0 becomes 1,0,0,0.
    set(numbers ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH}
                ${PROJECT_VERSION_TWEAK} 0 0 0 0)
    list(SUBLIST numbers 0 4 numbers)
    list(JOIN numbers "," PELMORA_RC_VERSION_COMMAS)
    list(JOIN numbers "." PELMORA_RC_VERSION4)

    # The copyright line of LICENSE; its holder goes in as CompanyName only when
    # it is a company, which "The Pelmora developers" is not.
    file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE copyright REGEX "^Copyright " LIMIT_COUNT 1)
    string(REPLACE "\"" "\"\"" PELMORA_RC_COPYRIGHT "${copyright}")
    set(PELMORA_RC_COMPANY_LINE "")

    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources)
    set(PELMORA_RC_MANIFEST ${out}/${target}.manifest)
    configure_file(${PELMORA_WINDOWS_DIST}/app.manifest.in ${PELMORA_RC_MANIFEST} @ONLY)

    set(PELMORA_RC_ICON_LINE "")
    set(icon_source "")
    set(depends ${PELMORA_RC_MANIFEST})
    if(arg_ICON)
        find_program(PELMORA_ICOTOOL icotool REQUIRED)
        set(pngs)
        set(arguments)
        foreach(size IN LISTS PELMORA_ICON_SIZES)
            set(png ${PROJECT_SOURCE_DIR}/dist/icons/${size}x${size}/io.github.pelmora.Pelmora.png)
            list(APPEND pngs ${png})
            # The 256 pixel image is kept as PNG inside the .ico (-r), as Windows expects.
            if(size EQUAL 256)
                list(APPEND arguments -r)
            endif()
            list(APPEND arguments ${png})
        endforeach()
        set(ico ${out}/${target}.ico)
        add_custom_command(OUTPUT ${ico}
            COMMAND ${PELMORA_ICOTOOL} -c -o ${ico} ${arguments}
            DEPENDS ${pngs}
            COMMENT "Making ${target}.ico"
            VERBATIM)
        # Icon group 1: the first icon group is the one Explorer shows.
        set(PELMORA_RC_ICON_LINE "1 ICON \"${ico}\"")
        list(APPEND depends ${ico})
        set(icon_source ${ico})
    endif()

    set(rc ${out}/${target}.rc)
    configure_file(${PELMORA_WINDOWS_DIST}/app.rc.in ${rc} @ONLY)
    # The icon is listed too, so that its command runs before the resources compile.
    target_sources(${target} PRIVATE ${rc} ${icon_source})
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${depends}")
endfunction()
