#include "game/startup.h"

#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>

#include "assets/images.h"
#include "audio/sound.h"
#include "game/asset_loading.h"
#include "game/title_screen.h"
#include "support/headless_game.h"
#include "support/test_world.h"

namespace {

const std::string GAME = GAME_BINARY;

TEST(StartupFailureTest, MissingTuningFileEndsWithoutLineEnd) {
    TempDir dir;
    dir.copyGameData();
    dir.remove("data");
    const ProgramRun run = runProgram(GAME, dir.path());
    EXPECT_EQ("Error opening data", run.output);
    EXPECT_EQ(1, run.status);
}

TEST(StartupFailureTest, MissingImageIsNamed) {
    TempDir dir;
    dir.copyGameData();
    dir.remove("sprites/null.png");
    const ProgramRun run = runProgram(GAME, dir.path());
    EXPECT_EQ(0u, run.output.find("Unable to load image sprites/null.png: ")) << run.output;
    EXPECT_EQ('\n', run.output.back());
    EXPECT_EQ(1, run.status);
}

TEST(StartupFailureTest, UndecodableImageIsNamed) {
    TempDir dir;
    dir.copyGameData();
    dir.write("main/HUD.png", "this is not a picture");
    const ProgramRun run = runProgram(GAME, dir.path());
    EXPECT_EQ(0u, run.output.find("Unable to load image main/HUD.png: ")) << run.output;
    EXPECT_EQ(1, run.status);
}

TEST(StartupFailureTest, AudioDeviceThatCannotOpen) {
    const ProgramRun run = runProgram(
        GAME, gameDataDir(), "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/nonexistent/dir/audio.raw");
    EXPECT_EQ("Unable to open audio!\n", run.output);
    EXPECT_EQ(1, run.status);
}

TEST(StartupFailureTest, SdlThatCannotStart) {
    const ProgramRun run = runProgram(GAME, gameDataDir(), "SDL_VIDEODRIVER=no-such-driver");
    EXPECT_EQ(0u, run.output.find("Unable to init SDL: ")) << run.output;
    EXPECT_EQ('\n', run.output.back());
    EXPECT_EQ(1, run.status);
}

class StartupTest : public HeadlessGame {};

TEST_F(StartupTest, MissingVideoSurfaceReportsTheMode) {
    const std::string out = testOutputPath();
    EXPECT_EXIT(
        {
            redirectStdout(out);
            char path[32];
            int choice;
            std::string map;
            titleScreen(nullptr, path, &choice, &map);
        },
        testing::ExitedWithCode(1), "");
    const std::string output = readFile(out);
    EXPECT_EQ(0u, output.find("Unable to set 800x600 video: ")) << output;
    EXPECT_EQ('\n', output.back());
}

TEST_F(StartupTest, StartsWithCursorHiddenAndThrustLoopPaused) {
    startThrustLoop();
    EXPECT_EQ(SDL_DISABLE, SDL_ShowCursor(SDL_QUERY));
    EXPECT_EQ(0, thrustChannel);
    EXPECT_EQ(1, Mix_Playing(thrustChannel));
    EXPECT_EQ(1, Mix_Paused(thrustChannel));
    EXPECT_EQ(40, Mix_Volume(thrustChannel, -1));
    EXPECT_EQ(800, screen->w);
    EXPECT_EQ(600, screen->h);
    EXPECT_EQ(32, screen->format->BitsPerPixel);
    EXPECT_EQ(64, Mix_AllocateChannels(-1));
    EXPECT_EQ(17, Mix_GroupCount(shot1Tag));
    EXPECT_EQ(12, Mix_GroupCount(collideTag));
    EXPECT_EQ(8, Mix_GroupCount(explodeTag));
}

TEST_F(StartupTest, ScaledImagesHaveTheirFixedProportions) {
    struct Case {
        const char* path;
        SDL_Surface* loaded;
        double zoomX, zoomY;
    };
    const Case cases[] = {
        {"effects/flame1.png", flames[0], 0.1, 0.16},
        {"effects/flame3.png", flames[2], 0.1, 0.16},
        {"effects/shredder.png", shredder, 0.1, 0.1},
    };
    for (const Case& c : cases) {
        SDL_Surface* file = IMG_Load(c.path);
        ASSERT_NE(nullptr, file) << c.path;
        EXPECT_NEAR(file->w * c.zoomX, c.loaded->w, 1.0) << c.path;
        EXPECT_NEAR(file->h * c.zoomY, c.loaded->h, 1.0) << c.path;
        SDL_FreeSurface(file);
    }
    EXPECT_EQ(cursorImage->w, cursorW);
    EXPECT_EQ(cursorImage->h, cursorH);
    const float factors[4] = {1.5f, 3.0f, 5.0f, 8.0f};
    for (int i = 0; i < 4; i++) EXPECT_EQ(factors[i], layerFactors[i]);
    // The opaque layer has no alpha; the star layers do.
    EXPECT_EQ(0u, spaceLayers[3]->format->Amask);
    EXPECT_NE(0u, spaceLayers[0]->format->Amask);
}

// Without the thrust sound the game runs silently without it, and pausing the
// thrust channel does not pause the other sounds.
TEST(StartupThrustTest, MissingThrustSoundPausesNothingElse) {
    TempDir dir;
    dir.copyGameData();
    dir.remove("sounds/QVThrust.wav");
    ASSERT_EQ(0, chdir(dir.path().c_str()));
    startPlatform();
    loadSounds();
    EXPECT_EQ(nullptr, thrustSFX);
    startThrustLoop();
    EXPECT_EQ(0, thrustChannel);
    playSFX(explodeSFX, explodeTag, 0, 0);
    const int channel = Mix_GroupNewer(explodeTag);
    ASSERT_NE(-1, channel);
    Mix_Pause(thrustChannel);
    EXPECT_EQ(0, Mix_Paused(channel));
}

}  // namespace
