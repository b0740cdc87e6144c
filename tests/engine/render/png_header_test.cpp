/*
 * Checks that the size of a PNG is read from its bytes only when the whole file holds together. An
 * intact fixture must give its width and height, while copies of another, each damaged in one way,
 * must give no size.
 */
#include "engine/render/png_header.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace {

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives empty bytes, which the callers' ASSERT_TRUE on the size then
// reports.
Bytes readFixture(const char* name) {
    std::ifstream in(std::string(TIDESPRINT_FIXTURES "/render/textures/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PngHeaderTest, WholeFileTellsItsSize) {
    auto size = engine::pngSize(readFixture("strip.png"));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 3);
    EXPECT_EQ(size->height, 1);
}

// What libpng would refuse, or a file cut anywhere, has no size: it is decoded to tell why.
TEST(PngHeaderTest, FileThatWouldNotDecodeHasNoSize) {
    const Bytes quad = readFixture("quad.png");  // 2x2 RGBA: IHDR at 8, IDAT at 33, IEND at 64
    // The intact file must pass first, or the refusals below would prove nothing about the damage.
    ASSERT_TRUE(engine::pngSize(quad));
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
    };
    // The offsets follow the chunk layout of length, type, data and CRC: width is the big-endian
    // number at 16 to 19, so 0x10 at 17 makes it 1048578. Bit depth is at 24 and colour type at
    // 25.
    const Case cases[] = {
        {"cut in the signature", [](Bytes& b) { b.resize(5); }},
        {"cut in the header", [](Bytes& b) { b.resize(20); }},
        {"cut in the image data", [](Bytes& b) { b.resize(45); }},
        {"without its end chunk", [](Bytes& b) { b.resize(64); }},
        {"cut in the end chunk's CRC", [](Bytes& b) { b.pop_back(); }},
        {"another format", [](Bytes& b) { b[1] = 'J'; }},
        {"no width", [](Bytes& b) { b[16] = b[17] = b[18] = b[19] = 0; }},
        {"wider than libpng takes", [](Bytes& b) { b[17] = 0x10; }},
        {"a bit depth its colour type has not", [](Bytes& b) { b[24] = 4; }},
        {"an unknown colour type", [](Bytes& b) { b[25] = 5; }},
        {"a chunk longer than the file", [](Bytes& b) { b[33] = 0x7f; }},
        {"no image data", [](Bytes& b) { b.erase(b.begin() + 33, b.begin() + 64); }},
        {"image data before the header",
         [](Bytes& b) { std::copy(b.begin() + 37, b.begin() + 41, b.begin() + 12); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes spoiled = quad;
        c.spoil(spoiled);
        EXPECT_FALSE(engine::pngSize(spoiled));
    }
}

}  // namespace
