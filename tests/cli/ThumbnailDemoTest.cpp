// The file managers' thumbnailer as installed: its Exec line, with its fields
// filled in, run on the demo set, writes a PNG that libpng reads, of the
// size asked for on its longer side.
#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <sstream>

#include "Fixture.h"
#include "RunCli.h"
#include "data/PortraitReader.h"

using namespace clitest;

namespace {

// The value of `key` in the thumbnailer file.
std::string Field(const std::string& key) {
    std::ifstream in(std::string(PELMORA_SOURCE_DIR) + "/dist/pelmora.thumbnailer");
    for (std::string line; std::getline(in, line);) {
        // The key must start the line, so "Exec" does not match "TryExec=", and the "=" keeps out
        // longer keys that begin alike. The first match wins.
        if (line.rfind(key + "=", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    // A missing key gives an empty string, on which the first Replace of the test fails.
    return {};
}

// Changes the first occurrence only. A failed assertion leaves just this function, so the caller
// goes on with the text unchanged.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << text;
    text.replace(at, from.size(), to);
}

}  // namespace

TEST(ThumbnailDemo, TheExecLineWritesAPngOfTheAskedSize) {
    pelmora::Catalog catalog = pelmora::Catalog::Open(PELMORA_DEMO_CATALOG);
    fixture::TempDir out;
    struct Case {
        int entry;
        int size;
    } cases[] = {{0, 128}, {1, 256}, {40, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const pelmora::Portrait picture = pelmora::ReadPortrait(catalog, c.entry, PELMORA_DEMO_DIR);
        const std::string input = std::string(PELMORA_DEMO_DIR) + "/" +
                                  catalog.EntryFiles()[static_cast<size_t>(c.entry)];
        const auto output = out.path() / ("thumb" + std::to_string(c.entry) + ".png");

        std::string exec = Field("Exec");
        // RunCli puts the path of the built program in front, so the name in the Exec line has to
        // go.
        Replace(exec, "pelmora-cli ", "");
        Replace(exec, "%s", std::to_string(c.size));
        // Q quotes the path, so one with a space in it stays a single argument.
        Replace(exec, "%i", Q(input));
        Replace(exec, "%o", Q(output));
        const Result r = RunCli(exec);
        ASSERT_EQ(r.status, 0) << exec << "\n" << r.out;

        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_NE(png_image_begin_read_from_file(&image, output.string().c_str()), 0)
            << image.message;
        // The format decides the buffer size on the next line, here 4 bytes a pixel.
        image.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
        EXPECT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), 0)
            << image.message;
        const int w = picture.Width();
        const int h = picture.Height();
        EXPECT_EQ(std::max(image.width, image.height), static_cast<unsigned>(c.size));
        // The shorter side keeps the picture's proportion.
        const unsigned shorter = std::min(image.width, image.height);
        // A 24 x 16 picture at size 128 would give 16 * 128 / 24 = 85.3, so 85 and 86 both pass.
        // The cast to double keeps the fraction.
        EXPECT_NEAR(shorter, static_cast<double>(std::min(w, h)) * c.size / std::max(w, h), 1.0);
        // Catches a picture with its sides swapped, which the two checks above would let through.
        EXPECT_EQ(image.width >= image.height, w >= h);
    }
    EXPECT_EQ(Field("TryExec"), "pelmora-cli");
    EXPECT_EQ(Field("MimeType"), "application/x-pelmora-character;");
}
