/*
 * Checks which paths the asset layer opens, refuses or reports as missing, and that file content
 * comes back byte for byte. The fixture builds a real folder tree with symbolic links inside a
 * temp folder and points the process-wide assets root at it, so link handling is tested on the
 * file system itself. One table of paths goes through open, exists, readText and readBytes, which
 * have to agree with one another. The last test needs no fixture, since it compares only the path
 * text that pathIn gives.
 */
#include "engine/io/assets.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using Kind = engine::AssetError::Kind;

// An assets folder inside a temp folder, with a secret beside it that no asset path may reach.
class AssetLayerTest : public ::testing::Test {
protected:
    // The files are written before the links because create_symlink makes no parent folders:
    // assets/config must already be there. The root is switched last, once the tree is complete.
    void SetUp() override {
        temp.write("assets/config/a.json", "{}");
        temp.write("secret.txt", "not an asset");
        fs::create_directories(temp / "elsewhere");
        temp.write("elsewhere/b.json", "{}");
        fs::create_symlink(temp / "assets/config/a.json", temp / "assets/config/same.json");
        fs::create_symlink("config", temp / "assets/linked");  // a folder link that stays inside
        fs::create_symlink(temp / "secret.txt", temp / "assets/config/secret.json");
        // A relative link target is read from the folder that holds the link. From assets/config,
        // ../../secret.txt climbs out of assets and lands on the secret in the temp folder.
        fs::create_symlink("../../secret.txt", temp / "assets/config/relative-secret.json");
        fs::create_symlink(temp / "elsewhere", temp / "assets/out");
        engine::Assets::setRoot(temp / "assets");
    }
    void TearDown() override { engine::Assets::setRoot(saved); }

    TempFolder temp;
    // Initialised when the fixture object is constructed, which is before SetUp runs, so it holds
    // the root from before the switch.
    fs::path saved = engine::Assets::root();
};

TEST_F(AssetLayerTest, OpensOnlyFilesInsideTheAssetsFolderLinksFollowed) {
    struct Case {
        std::string path;
        std::optional<Kind> refusal;  // none: it opens
    };
    const Case cases[] = {
        {"config/a.json", std::nullopt},
        {"config/./../config/a.json", std::nullopt},
        {"config/same.json", std::nullopt},  // a link to a file inside
        {"linked/a.json", std::nullopt},     // through a folder link that stays inside
        {"../secret.txt", Kind::Refused},
        {"config/../../secret.txt", Kind::Refused},
        {(temp / "secret.txt").string(), Kind::Refused},
        {(temp / "assets/config/a.json").string(), Kind::Refused},  // absolute, even inside
        {"config/secret.json", Kind::Refused},                      // a link out of the folder
        {"config/relative-secret.json", Kind::Refused},             // the same, written relative
        {"out/b.json", Kind::Refused},  // through a folder link out of it
        {"", Kind::Refused},
        {"config/missing.json", Kind::Missing},
        {"config", Kind::Missing},  // a folder names no file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto stream = engine::Assets::open(c.path);
        // A refused path and a missing one both count as not existing; only the error kind from
        // open tells them apart.
        EXPECT_EQ(engine::Assets::exists(c.path), !c.refusal);
        if (!c.refusal) {
            EXPECT_TRUE(stream) << stream.error().message;
            continue;
        }
        // ASSERT leaves the test here, so the error below is never read from a result that holds a
        // stream.
        ASSERT_FALSE(stream);
        EXPECT_EQ(stream.error().kind, *c.refusal) << stream.error().message;
        EXPECT_FALSE(engine::Assets::readText(c.path));
        EXPECT_FALSE(engine::Assets::readBytes(c.path));
    }
}

TEST_F(AssetLayerTest, AMissingAssetIsAnErrorNamingItAndItsFile) {
    auto text = engine::Assets::readText("config/missing.json");
    ASSERT_FALSE(text);
    EXPECT_NE(text.error().find("'config/missing.json'"), std::string::npos) << text.error();
    // The error carries both the path as it was asked for, in quotes, and the full file path it
    // led to.
    EXPECT_NE(text.error().find((temp / "assets/config/missing.json").string()), std::string::npos)
        << text.error();
}

TEST_F(AssetLayerTest, TextAndBytesComeBackAsTheyAreInTheFile) {
    // The explicit length of 12 keeps the bytes after the NUL; without it the string would end
    // after six. The literal is split before "end" because \x01 would otherwise take the "e" as
    // another hex digit.
    const std::string bytes(
        "line\r\n\0\xff\x01"
        "end",
        12);
    temp.write("assets/data/blob.bin", bytes);
    temp.write("assets/data/empty.txt", "");

    auto text = engine::Assets::readText("data/blob.bin");
    ASSERT_TRUE(text) << text.error();
    EXPECT_EQ(*text, bytes);
    auto raw = engine::Assets::readBytes("data/blob.bin");
    ASSERT_TRUE(raw) << raw.error();
    EXPECT_EQ(std::string(raw->begin(), raw->end()), bytes);
    // An empty file is a success with empty text, not an error.
    auto empty = engine::Assets::readText("data/empty.txt");
    ASSERT_TRUE(empty) << empty.error();
    EXPECT_EQ(*empty, "");

    // The stream itself, as the picture, sound and font loaders read it.
    auto stream = engine::Assets::open("data/blob.bin");
    ASSERT_TRUE(stream) << stream.error().message;
    EXPECT_EQ(SDL_RWsize(stream->get()), Sint64(bytes.size()));
    char tail[3] = {};
    // Three bytes before the end of 12 is offset 9, where "end" begins.
    ASSERT_EQ(SDL_RWseek(stream->get(), -3, RW_SEEK_END), Sint64(bytes.size() - 3));
    ASSERT_EQ(SDL_RWread(stream->get(), tail, 1, 3), 3u);
    // The buffer has no closing NUL, so the length is passed along.
    EXPECT_EQ(std::string(tail, 3), "end");
}

TEST(Assets, PathsBuiltFromDataStayInTheirFolder) {
    struct Case {
        const char* relative;
        const char* path;  // null: refused
    };
    // Dots are folded before the check, so a path may step up and come back.
    // "../scenes/gameplay.json" would still be inside the assets but outside "resources", and is
    // refused; "CrossPromotion/.." folds to the folder itself and names nothing in it.
    const Case cases[] = {
        {"CrossPromotion/Developers/Halvane.xml",
         "resources/CrossPromotion/Developers/Halvane.xml"},
        {"CrossPromotion/./Icons/a.png", "resources/CrossPromotion/Icons/a.png"},
        {"CrossPromotion/../CrossPromotion/x.xml", "resources/CrossPromotion/x.xml"},
        {"../scenes/gameplay.json", nullptr},
        {"CrossPromotion/../../config/ads.json", nullptr},
        {"/etc/passwd", nullptr},
        {"CrossPromotion/..", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto path = engine::Assets::pathIn("resources", c.relative);
        if (c.path) {
            // The streamed text is evaluated only when the assertion fails, so error() is read
            // only when there is an error.
            ASSERT_TRUE(path) << c.relative << ": " << path.error();
            EXPECT_EQ(*path, c.path);
        } else {
            EXPECT_FALSE(path) << c.relative << " gave " << *path;
        }
    }
}

}  // namespace
