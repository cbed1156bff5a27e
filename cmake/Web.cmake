# The web build (Debian's emscripten, through emcmake): the core and the
# session compiled to WebAssembly with a small API for the page (src/web).
# scripts/web configures it with zlib and libpng built for the web and the
# code page 932 table from a native build (PELMORA_CP932_TABLE_DIR).
set(PELMORA_VIEWER OFF CACHE BOOL "" FORCE)
set(BUILD_TESTING OFF CACHE BOOL "" FORCE)
set(PELMORA_BENCH OFF CACHE BOOL "" FORCE)
# The stack protector needs a guard symbol emscripten's libc does not define.
set(PELMORA_HARDEN OFF CACHE BOOL "" FORCE)
set(PELMORA_CP932_TABLE_DIR "" CACHE PATH "Folder holding Cp932Table.inc from a native build")
if(NOT EXISTS "${PELMORA_CP932_TABLE_DIR}/Cp932Table.inc")
    message(FATAL_ERROR "The web build needs PELMORA_CP932_TABLE_DIR with Cp932Table.inc "
                        "(made by a native build's cp932_table target)")
endif()
# The core reports errors by throwing; WebAssembly's own exceptions carry them.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
