// What start-up makes of a media file that is missing or damaged, on the running engine: a font
// gives way to the built-in one, a sprite sheet stays still, and a model that gives nothing to
// draw becomes a box, stays empty, or is told to the caller; the engine's one report naming the
// file is the only one. (test_media_faults.cpp starts the whole game with such files.)
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameOnOwnDisplay.h"
#include "StartUpMedia.h"
#include <orbix/Orbix.h>

namespace zindral::test {
namespace {

namespace fs = std::filesystem;
using namespace orbix;

// The engine as the game runs on it, without starting the game itself.
class StartUpMediaTest : public GameOnOwnDisplay<1920, 1080> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(displayStarted) << "Xvfb did not start";
        folder = fs::temp_directory_path() / ("zindral_start_up_media_" + std::to_string(getpid()));
        fs::create_directories(folder);
        std::ofstream(folder / "damaged.png", std::ios::binary) << "\x89PNG\r\n\x1a\n not a picture";
        SetErrorCallback([this](const std::string& message) { errors.push_back(message); });
    }
    void TearDown() override {
        SetErrorCallback(nullptr);
        DeleteAllSprites();
        DeleteAllObjects();
        fs::remove_all(folder);
    }
    std::string Damaged() const { return "raw:" + (folder / "damaged.png").string(); }

    fs::path folder;
    std::vector<std::string> errors;
};

TEST_F(StartUpMediaTest, AFontThatDoesNotLoadGivesWayToTheBuiltInFont) {
    const uint32_t shipped = LoadFontImage("fonts/zorl-font-white.png");
    EXPECT_NE(shipped, 0u);
    EXPECT_TRUE(errors.empty());
    DeleteImage(shipped);

    EXPECT_EQ(LoadFontImage("fonts/no-such-font.png"), 0u);
    EXPECT_EQ(errors, std::vector<std::string>{"Could not find image: fonts/no-such-font.png"});
    errors.clear();
    EXPECT_EQ(LoadFontImage(Damaged().c_str()), 0u);
    EXPECT_EQ(errors, std::vector<std::string>{"Failed to load image: " + Damaged()});
}

TEST_F(StartUpMediaTest, ASpriteSheetThatDoesNotLoadStaysOneStillPicture) {
    const uint32_t sheet = LoadSpriteSheet("sprites/explode.png", 256, 256, 64);
    EXPECT_EQ(GetSpriteFrameCount(sheet), 64);
    EXPECT_TRUE(errors.empty());

    const uint32_t missing = LoadSpriteSheet("sprites/no-such-sheet.png", 256, 256, 64);
    ASSERT_EQ(GetSpriteExists(missing), 1);
    EXPECT_GT(GetSpriteWidth(missing), 0.0f) << "the placeholder picture";
    EXPECT_EQ(GetSpriteFrameCount(missing), 0);
    PlaySprite(missing, 30, 0, 1, 64);
    EXPECT_EQ(GetSpritePlaying(missing), 0);
    EXPECT_EQ(errors, std::vector<std::string>{"Could not find image: sprites/no-such-sheet.png"})
        << "the file is named, and no frame is asked of the placeholder";
}

TEST_F(StartUpMediaTest, AModelThatGivesNothingToDrawIsABoxIsLeftEmptyOrIsToldOf) {
    struct Case {
        const char* file;
        WithoutModel without;
        bool loaded;
        int meshes; // -1: whatever the shipped model has
        bool reported;
    };
    const Case cases[] = {
        {"models/coin-model.fbx", WithoutModel::Box, true, -1, false},
        {"models/no-such-pick-up.fbx", WithoutModel::Box, true, 1, true},
        {"models/no-such-wall.fbx", WithoutModel::Nothing, false, 0, true},
        {"models/no-such-piece.fbx", WithoutModel::EndStartUp, false, 0, true},
    };
    for (const Case& c : cases) {
        errors.clear();
        const uint32_t object = LoadModel(c.file, c.without);
        ASSERT_EQ(GetObjectExists(object), 1) << c.file;
        EXPECT_EQ(ModelLoaded(object), c.loaded) << c.file;
        if (c.meshes >= 0) {
            EXPECT_EQ(GetObjectNumMeshes(object), c.meshes) << c.file;
        }
        ASSERT_EQ(errors.size(), c.reported ? 1u : 0u) << c.file;
        if (c.reported) {
            EXPECT_NE(errors[0].find(std::string("\"") + c.file + "\""), std::string::npos) << errors[0];
        }
    }
    // The box is about the size of the pick-up it stands in for.
    const uint32_t box = LoadModel("models/no-such-pick-up.fbx", WithoutModel::Box);
    EXPECT_NEAR(GetObjectSizeMaxX(box) - GetObjectSizeMinX(box), 12.0f, 0.01f);
}

} // namespace
} // namespace zindral::test
