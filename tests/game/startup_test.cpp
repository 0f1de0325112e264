#include "game/startup.h"

#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "assets/images.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "core/random.h"
#include "game/asset_loading.h"
#include "game/frame_input.h"
#include "game/level.h"
#include "game/music_choice.h"
#include "game/options.h"
#include "game/pause.h"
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

// Without a sound device the line stays the only output, and standard error
// says how to play without sound; --no-sound then starts without opening
// any audio at all (so even SDL's audio part failing is no obstacle) and
// answers SIGTERM on the title screen with status 0 and no output.
TEST(StartupFailureTest, NoSoundDeviceNamesTheWayRound) {
    const std::string broken =
        "cd '" + gameDataDir() +
        "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/nonexistent/dir/a.raw ";
    const ProgramRun errors = captureOutput(broken + GAME + " 2>&1 >/dev/null");
    EXPECT_EQ(1, errors.status);
    EXPECT_NE(std::string::npos, errors.output.find("tethership --no-sound\n")) << errors.output;

    for (const char* audio : {"disk", "no-such-driver"}) {
        const ProgramRun run = captureOutput(
            "cd '" + gameDataDir() +
            "' && SDL_VIDEODRIVER=dummy SDL_DISKAUDIOFILE=/nonexistent/dir/a.raw "
            "SDL_AUDIODRIVER=" +
            audio + " timeout --preserve-status -s TERM 3 " + GAME + " --no-sound 2>/dev/null");
        EXPECT_EQ(0, run.status) << audio;
        EXPECT_EQ("", run.output) << audio;
    }
}

TEST(NoSoundTest, OptionIsRead) {
    for (const bool withOption : {false, true}) {
        std::vector<std::string> words = {"tethership", "--window"};
        if (withOption) words.push_back("--no-sound");
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(&word[0]);
        GameOptions read;
        FILE* sink = fopen("/dev/null", "w");
        EXPECT_EQ(OPTIONS_PLAY,
                  parseOptions(static_cast<int>(argv.size()), argv.data(), &read, sink, sink));
        fclose(sink);
        EXPECT_EQ(!withOption, read.sound);
        EXPECT_TRUE(read.window);
    }
    EXPECT_NE(std::string::npos, std::string(usageText()).find("--no-sound"));
}

// With --no-sound the mixer is never opened and every mixer path of the game
// (effects, the lightning's channel, the thrust loop, the pause) does nothing
// and does not crash. The music check draws its random track number when a
// level's music would start and not again until a won level fades it out, as
// with a track playing. In a fresh process: a mixer opened and closed before
// is not the mixer of a game started with --no-sound.
void playWithoutSound(const std::string& out) {
    redirectStdout(out);
    if (chdir(GAME_DATA_DIR) != 0) exit(2);
    options.sound = false;
    startPlatform();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    printf("sound %d, audio part %u, mixer open %d\n", soundEnabled ? 1 : 0,
           SDL_WasInit(SDL_INIT_AUDIO), Mix_QuerySpec(&rate, &format, &channels));
    startThrustLoop();
    // No sound was loaded (start-up skips them); even a chunk at hand
    // plays nowhere.
    Mix_Chunk silence = {0, nullptr, 0, MIX_MAX_VOLUME};
    const int lightning = playOnChannel(lightningChannel, &silence, 0);
    playSFX(&silence, explodeTag, 0, 0);
    playCollideSFX(50, 0, 0);
    Mix_Resume(thrustChannel);  // the thrust loop's calls
    Mix_Pause(thrustChannel);
    pauseLevel();
    const bool pausedThen = paused;
    resumeLevel();
    printf("thrust channel %d, lightning %d, playing %d, paused %d then %d\n", thrustChannel,
           lightning, Mix_Playing(lightningChannel), pausedThen ? 1 : 0, paused ? 1 : 0);

    tethership::srand(5);
    bossLevel = false;
    const int before = frameInput().playingMusic();
    checkMusic();  // a level's first frame: a track is chosen
    const int after = frameInput().playingMusic();
    checkMusic();  // and it plays on
    checkMusic();
    const int next = tethership::rand();
    tethership::srand(5);
    tethership::rand();
    const bool oneDraw = tethership::rand() == next;
    fadeOutMusic(1000);  // a won level
    printf("music %d then %d, one draw %d, faded %d\n", before, after, oneDraw ? 1 : 0,
           frameInput().playingMusic());
    fflush(stdout);
    exit(0);
}

TEST(NoSoundTest, NothingOpensAndNothingPlays) {
    const std::string out = testOutputPath();
    EXPECT_EXIT(playWithoutSound(out), testing::ExitedWithCode(0), "");
    EXPECT_EQ(
        "sound 0, audio part 0, mixer open 0\n"
        "thrust channel 0, lightning -1, playing 0, paused 1 then 0\n"
        "music 0 then 1, one draw 1, faded 0\n",
        readFile(out));
}

}  // namespace
