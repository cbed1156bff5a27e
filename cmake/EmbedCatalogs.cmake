# cmake -DLANGS=en,ko -DDIR=folder-of-the-.mo-files -DOUT=file.cpp -P EmbedCatalogs.cmake
# Writes the definition of pelmora::EmbeddedCatalogs() with each <lang>.mo as bytes.
string(REPLACE "," ";" langs "${LANGS}")
set(arrays "")
set(entries "")
set(i 0)
foreach(lang IN LISTS langs)
    file(READ ${DIR}/${lang}.mo hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
    string(APPEND arrays "const uint8_t kMo${i}[] = {\n    ${bytes}\n};\n")
    string(APPEND entries "    {\"${lang}\", kMo${i}},\n")
    math(EXPR i "${i} + 1")
endforeach()
file(WRITE ${OUT}.new "// Made by cmake/EmbedCatalogs.cmake from the compiled po/ files.
#include \"base/EmbeddedCatalogs.h\"

namespace pelmora {

namespace {

${arrays}
const EmbeddedCatalog kCatalogs[] = {
${entries}};

}  // namespace

std::span<const EmbeddedCatalog> EmbeddedCatalogs() {
    return kCatalogs;
}

}  // namespace pelmora
")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
