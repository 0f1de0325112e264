// The shipped game data: every file the game loads is there and decodes, the
// images agree with the tuning values that place and scale them, the thrust
// loop joins without a click, and the map list and maps are well formed and
// fair to start in.
#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_rotozoom.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/object.h"
#include "physics/spring.h"
#include "support/headless_game.h"

namespace {

std::vector<std::string> readTokens(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> tokens;
    std::string t;
    while (in >> t) tokens.push_back(t);
    return tokens;
}

bool isNumber(const std::string& s, bool integer) {
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    if (integer) {
        int v;
        in >> v;
    } else {
        float v;
        in >> v;
    }
    return !in.fail() && in.peek() == EOF;
}

float toFloat(const std::string& s) {
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    float v = 0;
    in >> v;
    return v;
}

struct Image {
    SDL_Surface* surface;
    explicit Image(const std::string& path) : surface(IMG_Load(path.c_str())) {}
    ~Image() {
        if (surface) SDL_FreeSurface(surface);
    }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    int w() const { return surface ? surface->w : -1; }
    int h() const { return surface ? surface->h : -1; }
};

// ------------------------------------------------------------ tuning file
// Each section's values: f float, i int, p image path.
const std::map<std::string, std::string> kTuningSections = {
    {"ship", "fffffi"},      {"mine", "fff"},         {"enemy1t", "ffp"},
    {"enemy2t1", "ffp"},     {"enemy2t2", "ffp"},     {"enemy3t", "ffp"},
    {"enemy1", "fffffifp"},  {"enemy2", "fffffifp"},  {"enemy3", "fffffifp"},
    {"enemy4", "fffffifp"},  {"enemy5", "fffffifp"},  {"enemy6", "fffffifp"},
    {"enemy7", "fffffifp"},  {"enemy8", "fffffifp"},  {"enemy9", "fffffifp"},
    {"enemy10", "fffffifp"}, {"enemy11", "fffffifp"}, {"enemy12", "fffffifp"},
    {"hook", "fffffip"},     {"node", "fffffip"},     {"planet", "fp"},
    {"sun", "fp"},           {"blackhole", "f"},
};

// The tuning file as the game's reader walks it: keyword, then its values.
struct Tuning {
    std::map<std::string, std::vector<std::string>> sections;
    std::vector<std::string> problems;

    float value(const std::string& section, size_t i) const {
        const auto it = sections.find(section);
        return it == sections.end() || i >= it->second.size() ? 0.0f : toFloat(it->second[i]);
    }
    std::string path(const std::string& section) const {
        const auto it = sections.find(section);
        return it == sections.end() ? "" : it->second.back();
    }
};

Tuning readTuning() {
    Tuning t;
    const std::vector<std::string> tokens = readTokens("data");
    size_t i = 0;
    while (i < tokens.size()) {
        const auto sec = kTuningSections.find(tokens[i]);
        if (sec == kTuningSections.end()) {
            // The game stops reading here: everything after would be lost.
            t.problems.push_back("reading stops at '" + tokens[i] + "'");
            break;
        }
        std::vector<std::string> values;
        for (char kind : sec->second) {
            if (++i >= tokens.size()) {
                t.problems.push_back(sec->first + ": file ends inside the section");
                break;
            }
            if (kind != 'p' && !isNumber(tokens[i], kind == 'i'))
                t.problems.push_back(sec->first + ": '" + tokens[i] + "' is not a number");
            values.push_back(tokens[i]);
        }
        t.sections[sec->first] = values;
        i++;
    }
    return t;
}

class GameDataTest : public HeadlessGame {};

TEST_F(GameDataTest, TuningFileIsReadToItsEndWithSoundValues) {
    const Tuning t = readTuning();
    EXPECT_TRUE(t.problems.empty()) << t.problems.front();
    for (const auto& s : kTuningSections) EXPECT_EQ(1u, t.sections.count(s.first)) << s.first;
    // Everything that can hang on a chain must keep the spring step stable.
    EXPECT_GE(t.value("ship", 1), 2.0f);
    EXPECT_GE(t.value("node", 1), 2.0f);
    for (int k = 1; k <= 12; k++) {
        const std::string e = "enemy" + std::to_string(k);
        EXPECT_GT(t.value(e, 0), 0.0f) << e << " radius";
        EXPECT_GE(t.value(e, 1), 2.0f) << e << " mass";
        EXPECT_GT(t.value(e, 5), 0.0f) << e << " reload";
        EXPECT_GT(t.value(e, 6), 0.0f) << e << " health";
    }
    const struct {
        const char* section;
        size_t index;
        const char* what;
    } positive[] = {{"ship", 0, "radius"},   {"ship", 2, "max speed"}, {"ship", 3, "thrust"},
                    {"mine", 0, "radius"},   {"mine", 1, "mass"},      {"mine", 2, "health"},
                    {"hook", 0, "radius"},   {"hook", 1, "mass"},      {"hook", 2, "speed"},
                    {"hook", 3, "reach"},    {"hook", 4, "links"},     {"node", 0, "radius"},
                    {"planet", 0, "radius"}, {"sun", 0, "radius"},     {"blackhole", 0, "radius"}};
    for (const auto& p : positive)
        EXPECT_GT(t.value(p.section, p.index), 0.0f) << p.section << " " << p.what;
}

// --------------------------------------------------------- fixed images
std::vector<std::string> fixedImagePaths() {
    std::vector<std::string> paths;
    for (int i = 0; i <= 9; i++) {
        paths.push_back("main/" + std::to_string(i) + ".png");
        paths.push_back("effects/bfgflame" + std::to_string(i) + ".png");
        paths.push_back("effects/explosion" + std::to_string(i) + ".png");
    }
    for (int i = 1; i <= 3; i++) {
        paths.push_back("effects/flame" + std::to_string(i) + ".png");
        paths.push_back("sprites/ship" + std::to_string(i) + ".png");
    }
    for (int i = 1; i <= 4; i++) paths.push_back("worldsprites/space" + std::to_string(i) + ".png");
    for (const char* p :
         {"main/HUD.png", "sprites/null.png", "effects/shredder.png", "effects/bfg.png",
          "effects/mine.png", "effects/forcefield.png", "main/gameover.png", "main/victory.png",
          "main/cursor.png", "effects/gChain.png", "main/radar.png", "main/titlescreen.png"})
        paths.push_back(p);
    return paths;
}

// Chains are stepped explicitly once per ms with a damping of 3 each, so a
// body on several chains must be heavy enough for that damping: a pair of the
// lightest enemies tied together four times over (a player can tie the same
// two again and again) must calm down, not swing ever harder. With mass 8 a
// scout on four chains gained hundreds of px/ms within a second and rammed the
// ship for its whole hull.
TEST_F(GameDataTest, LightestChainedEnemiesTiedFourTimesStayCalm) {
    const Tuning t = readTuning();
    float lightest = t.value("enemy1", 1);
    for (int k = 2; k <= 12; k++)
        lightest = std::min(lightest, t.value("enemy" + std::to_string(k), 1));
    Object a(lightest, 10, 1000, 1000, 0.4f, 0, 0, 0, nullptr, TYPE_NODE, 0, 10000);
    Object b(lightest, 10, 1200, 1000, -0.4f, 0, 0, 0, nullptr, TYPE_NODE, 0, 10000);
    std::vector<std::unique_ptr<Spring>> chains;
    for (int i = 0; i < 4; i++) chains.emplace_back(new Spring(&a, &b, 1.0f, 3.0f));
    float fastest = 0;
    for (int step = 0; step < 3000; step++) {
        for (auto& c : chains) c->update(1);
        a.update(1);
        b.update(1);
        fastest = std::max(fastest, std::fabs(a.vx - b.vx));
    }
    EXPECT_LT(fastest, 1.0f) << "mass " << lightest;
    EXPECT_LT(std::fabs(a.vx - b.vx), 0.01f) << "mass " << lightest;
}

TEST_F(GameDataTest, EveryFixedAndTunedImageDecodes) {
    std::vector<std::string> paths = fixedImagePaths();
    const Tuning t = readTuning();
    for (const auto& s : t.sections)
        if (kTuningSections.at(s.first).back() == 'p') paths.push_back(s.second.back());
    EXPECT_EQ(fixedImagePaths().size() + 20,
              paths.size());  // 12 hulls, 4 turrets, hook, node, planet, sun
    for (const auto& p : paths) {
        Image image(p);
        ASSERT_NE(nullptr, image.surface) << p << ": " << IMG_GetError();
        EXPECT_GT(image.w(), 0) << p;
    }
}

TEST_F(GameDataTest, ScreenImagesFitTheScreenLayout) {
    const struct {
        const char* path;
        int w, h;
    } sizes[] = {{"main/titlescreen.png", 800, 600},
                 {"main/gameover.png", 800, 600},
                 {"main/victory.png", 800, 600},
                 {"main/radar.png", 200, 200}};
    for (const auto& s : sizes) {
        Image image(s.path);
        EXPECT_EQ(s.w, image.w()) << s.path;
        EXPECT_EQ(s.h, image.h()) << s.path;
    }
    // The HUD is blitted at 395,395 and carries the digits at 445,420 and
    // 445,545: both counters must lie on the panel, and all digits match.
    Image hud("main/HUD.png");
    Image zero("main/0.png");
    EXPECT_GE(hud.w(), 445 - 395 + 4 * zero.w());
    EXPECT_GE(hud.h(), 545 - 395 + zero.h());
    EXPECT_LE(395 + hud.w(), 800);
    EXPECT_LE(395 + hud.h(), 600);
    for (int i = 1; i <= 9; i++) {
        Image d("main/" + std::to_string(i) + ".png");
        EXPECT_EQ(zero.w(), d.w()) << i;
        EXPECT_EQ(zero.h(), d.h()) << i;
    }
    // The cursor is centred on the pointer: an odd size has a centre pixel.
    Image cursor("main/cursor.png");
    EXPECT_EQ(1, cursor.w() % 2);
    EXPECT_EQ(1, cursor.h() % 2);
}

TEST_F(GameDataTest, ScaledImagesComeOutInWholePixels) {
    // Flames are shown at 0.1 x 0.16 of their file size, the shredder blade
    // at 0.1: sizes that scale exactly keep them sharp and centred.
    const struct {
        const char* path;
        double zx, zy;
    } scaled[] = {{"effects/flame1.png", 0.1, 0.16},
                  {"effects/flame2.png", 0.1, 0.16},
                  {"effects/flame3.png", 0.1, 0.16},
                  {"effects/shredder.png", 0.1, 0.1}};
    for (const auto& s : scaled) {
        Image image(s.path);
        ASSERT_NE(nullptr, image.surface) << s.path;
        const double w = image.w() * s.zx, h = image.h() * s.zy;
        EXPECT_NEAR(std::round(w), w, 1e-9) << s.path;
        EXPECT_NEAR(std::round(h), h, 1e-9) << s.path;
        SDL_Surface* zoomed = zoomSurface(image.surface, s.zx, s.zy, 1);
        ASSERT_NE(nullptr, zoomed);
        EXPECT_EQ(static_cast<int>(std::round(w)), zoomed->w) << s.path;
        EXPECT_EQ(static_cast<int>(std::round(h)), zoomed->h) << s.path;
        SDL_FreeSurface(zoomed);
    }
    // Shredder projectiles have radius 15: the blade shows about 30 across.
    Image blade("effects/shredder.png");
    EXPECT_NEAR(30, blade.w() / 10, 4);
    // A BFG ball has radius 40; an explosion at radius 50 shows frames as stored.
    Image ball("effects/bfg.png");
    EXPECT_NEAR(80, ball.w(), 8);
    Image boom("effects/explosion5.png");
    EXPECT_NEAR(120, boom.w(), 20);
}

TEST_F(GameDataTest, SpritesAreSizedByTheirCollisionRadius) {
    const Tuning t = readTuning();
    // The sprite is about 2 * radius across, so what the player sees collides.
    const auto expectDiameter = [](const std::string& path, float radius, int slack) {
        Image image(path);
        ASSERT_NE(nullptr, image.surface) << path;
        EXPECT_NEAR(2 * radius, image.w(), slack) << path;
        EXPECT_NEAR(2 * radius, image.h(), slack) << path;
    };
    for (int k = 1; k <= 12; k++) {
        const std::string e = "enemy" + std::to_string(k);
        expectDiameter(t.path(e), t.value(e, 0), 6);
    }
    for (int s = 1; s <= 3; s++)
        expectDiameter("sprites/ship" + std::to_string(s) + ".png", t.value("ship", 0), 6);
    expectDiameter(t.path("hook"), t.value("hook", 0), 6);
    expectDiameter(t.path("node"), t.value("node", 0), 4);
    expectDiameter("effects/mine.png", t.value("mine", 0), 6);
    // Planets are drawn at their base radius plus a thin atmosphere; the
    // sun carries a glow around its disc that shows its reach, a few radii
    // wide. The disc itself has the base radius: the game scales the image by
    // radius / base radius, so what burns is what looks solid.
    expectDiameter(t.path("planet"), t.value("planet", 0), 12);
    Image sun(t.path("sun"));
    const float sunRadius = t.value("sun", 0);
    EXPECT_GE(sun.w(), 2 * sunRadius);
    EXPECT_LE(sun.w(), 8 * sunRadius);
    ASSERT_EQ(4, sun.surface->format->BytesPerPixel);
    const auto sunAlpha = [&sun](int x, int y) {
        SDL_LockSurface(sun.surface);
        const uint8_t* row = static_cast<uint8_t*>(sun.surface->pixels) + y * sun.surface->pitch;
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
        SDL_UnlockSurface(sun.surface);
        uint8_t r, g, b, a;
        SDL_GetRGBA(pixel, sun.surface->format, &r, &g, &b, &a);
        return static_cast<int>(a);
    };
    const int cx = sun.w() / 2, cy = sun.h() / 2, edge = static_cast<int>(sunRadius);
    for (int side : {-1, 1}) {
        EXPECT_EQ(255, sunAlpha(cx + side * (edge - 3), cy)) << "disc, side " << side;
        EXPECT_EQ(255, sunAlpha(cx, cy + side * (edge - 3))) << "disc, side " << side;
        EXPECT_LT(sunAlpha(cx + side * (edge + 4), cy), 230) << "glow, side " << side;
        EXPECT_LT(sunAlpha(cx, cy + side * (edge + 4)), 230) << "glow, side " << side;
    }
    // Heavier kinds look bigger: the BFG dreadnought is the largest hull.
    for (int k = 1; k <= 11; k++)
        EXPECT_LT(t.value("enemy" + std::to_string(k), 0), t.value("enemy12", 0));
}

TEST_F(GameDataTest, TurretPivotsLieOnTheirHulls) {
    const Tuning t = readTuning();
    const struct {
        const char* turret;
        const char* enemy;
    } slots[] = {{"enemy1t", "enemy1"},
                 {"enemy2t1", "enemy2"},
                 {"enemy2t2", "enemy2"},
                 {"enemy3t", "enemy3"}};
    for (const auto& s : slots) {
        Image hull(t.path(s.enemy));
        Image turret(t.path(s.turret));
        ASSERT_NE(nullptr, hull.surface) << s.enemy;
        ASSERT_NE(nullptr, turret.surface) << s.turret;
        const float x = t.value(s.turret, 0), y = t.value(s.turret, 1);
        // The turret image is centred on the pivot and must stay on the hull.
        EXPECT_GE(x - turret.w() / 2, 0) << s.turret;
        EXPECT_GE(y - turret.h() / 2, 0) << s.turret;
        EXPECT_LE(x + turret.w() / 2, hull.w()) << s.turret;
        EXPECT_LE(y + turret.h() / 2, hull.h()) << s.turret;
        // The pivot pixel itself is part of the hull, not empty space.
        ASSERT_EQ(4, hull.surface->format->BytesPerPixel);
        SDL_LockSurface(hull.surface);
        const uint8_t* row =
            static_cast<uint8_t*>(hull.surface->pixels) + static_cast<int>(y) * hull.surface->pitch;
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[static_cast<int>(x)];
        SDL_UnlockSurface(hull.surface);
        uint8_t r, g, b, a;
        SDL_GetRGBA(pixel, hull.surface->format, &r, &g, &b, &a);
        EXPECT_GT(a, 200) << s.turret << " pivot over empty space";
    }
}

TEST_F(GameDataTest, ChainLinkIsMirrorSymmetric) {
    // Chains running right to left are drawn with the same turn as those
    // running left to right, so the link must look the same mirrored.
    Image link("effects/gChain.png");
    ASSERT_NE(nullptr, link.surface);
    ASSERT_EQ(4, link.surface->format->BytesPerPixel);
    SDL_LockSurface(link.surface);
    int asymmetric = 0;
    for (int y = 0; y < link.h(); y++) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(
            static_cast<uint8_t*>(link.surface->pixels) + y * link.surface->pitch);
        for (int x = 0; x < link.w(); x++) asymmetric += row[x] != row[link.w() - 1 - x];
    }
    SDL_UnlockSurface(link.surface);
    EXPECT_EQ(0, asymmetric);
}

// Brightness (or, for a layer with alpha, coverage) of a pixel, 0..255.
int levelAt(SDL_Surface* s, int x, int y, bool alpha) {
    const uint8_t* p =
        static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    uint32_t pixel = 0;
    for (int i = 0; i < s->format->BytesPerPixel; i++)
        pixel |= static_cast<uint32_t>(p[i]) << (8 * i);
    uint8_t r, g, b, a;
    SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
    return alpha ? a : (r + g + b) / 3;
}

TEST_F(GameDataTest, SpaceLayersTileWithoutASeam) {
    // The background repeats each layer edge to edge. Across the seam (last
    // column to the first, last row to the first) the picture must change no
    // more than it does between any two neighbouring columns or rows inside.
    for (int layer = 1; layer <= 4; layer++) {
        const std::string path = "worldsprites/space" + std::to_string(layer) + ".png";
        Image image(path);
        ASSERT_NE(nullptr, image.surface) << path;
        SDL_Surface* s = image.surface;
        const bool alpha = layer < 4;
        EXPECT_EQ(alpha, s->format->Amask != 0) << path << ": only the deepest layer is opaque";
        SDL_LockSurface(s);
        for (int axis = 0; axis < 2; axis++) {
            const int lines = axis == 0 ? s->w : s->h, along = axis == 0 ? s->h : s->w;
            const auto change = [&](int a, int b) {
                double sum = 0;
                for (int i = 0; i < along; i++)
                    sum += axis == 0 ? std::abs(levelAt(s, a, i, alpha) - levelAt(s, b, i, alpha))
                                     : std::abs(levelAt(s, i, a, alpha) - levelAt(s, i, b, alpha));
                return sum / along;
            };
            double inside = 0;
            for (int j = 0; j + 1 < lines; j++) inside = std::max(inside, change(j, j + 1));
            EXPECT_LE(change(lines - 1, 0), inside)
                << path << (axis == 0 ? " left/right" : " top/bottom");
        }
        SDL_UnlockSurface(s);
    }
}

// --------------------------------------------------------------- sounds
struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;  // interleaved
    size_t frames() const { return channels ? samples.size() / channels : 0; }
};

uint32_t le32(const std::string& s, size_t at) {
    return static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8 |
           static_cast<uint8_t>(s[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

bool readWav(const std::string& path, Wav* wav) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return false;
    bool format = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = le32(bytes, at + 4);
        if (at + 8 + size > bytes.size()) return false;
        if (id == "fmt ") {
            if (le32(bytes, at + 8) % 65536 != 1) return false;  // PCM
            wav->channels = static_cast<uint8_t>(bytes[at + 10]);
            wav->rate = static_cast<int>(le32(bytes, at + 12));
            wav->bits = static_cast<uint8_t>(bytes[at + 22]);
            format = true;
        } else if (id == "data" && format && wav->bits == 16) {
            wav->samples.resize(size / 2);
            for (size_t i = 0; i < wav->samples.size(); i++)
                wav->samples[i] =
                    static_cast<int16_t>(static_cast<uint8_t>(bytes[at + 8 + 2 * i]) |
                                         static_cast<uint8_t>(bytes[at + 9 + 2 * i]) << 8);
        }
        at += 8 + size + (size & 1);
    }
    return format && !wav->samples.empty();
}

const char* const kSounds[] = {"QVmachinesgunshot.wav", "QVGrapple.wav", "QVCollide.wav",
                               "QVThrust.wav",          "QVBfg.wav",     "QVexplode.wav",
                               "QVlightning.wav"};

TEST_F(GameDataTest, SoundEffectsAreShortAndInTheMixerFormat) {
    double loudest = -1e9, quietest = 1e9;
    for (const char* name : kSounds) {
        const std::string path = std::string("sounds/") + name;
        Wav wav;
        ASSERT_TRUE(readWav(path, &wav)) << path;
        EXPECT_EQ(22050, wav.rate) << path;
        EXPECT_EQ(16, wav.bits) << path;
        EXPECT_TRUE(wav.channels == 1 || wav.channels == 2) << path;
        const double seconds = static_cast<double>(wav.frames()) / wav.rate;
        EXPECT_GE(seconds, 0.1) << path;
        EXPECT_LE(seconds, 1.5) << path;
        // Normalised: the loud part of every effect sits in one band.
        double sum = 0;
        size_t n = 0;
        int peak = 0;
        for (int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        for (int16_t s : wav.samples)
            if (std::abs(static_cast<int>(s)) > peak / 20) sum += static_cast<double>(s) * s, n++;
        const double rmsDb = 20 * std::log10(std::sqrt(sum / n) / 32768.0);
        loudest = std::max(loudest, rmsDb);
        quietest = std::min(quietest, rmsDb);
        EXPECT_LT(peak, 32767) << path << " clips";
        EXPECT_GT(peak, 16384) << path << " is too quiet";
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        EXPECT_NE(nullptr, chunk) << path << ": " << Mix_GetError();
        if (chunk) Mix_FreeChunk(chunk);
    }
    EXPECT_LT(loudest - quietest, 8.0) << "one effect dominates the others";
}

TEST_F(GameDataTest, ThrustLoopJoinsWithoutAClick) {
    Wav wav;
    ASSERT_TRUE(readWav("sounds/QVThrust.wav", &wav));
    const size_t n = wav.frames();
    ASSERT_GT(n, 100u);
    for (int c = 0; c < wav.channels; c++) {
        const auto s = [&](size_t i) {
            return static_cast<double>(wav.samples[(i % n) * wav.channels + c]);
        };
        // How far one sample moves on from the previous one, and how fast the
        // slope turns, anywhere inside the loop (the 99th percentile).
        std::vector<double> step, turn;
        for (size_t i = 2; i < n; i++) {
            step.push_back(std::abs(s(i) - s(i - 1)));
            turn.push_back(std::abs(s(i) - 2 * s(i - 1) + s(i - 2)));
        }
        const auto p99 = [](std::vector<double> v) {
            std::nth_element(v.begin(), v.begin() + v.size() * 99 / 100, v.end());
            return v[v.size() * 99 / 100];
        };
        const double stepLimit = p99(step), turnLimit = p99(turn);
        // Across the seam (last sample, then the first again) value and
        // slope must carry on as they do inside the loop.
        EXPECT_LE(std::abs(s(0) - s(n - 1)), stepLimit) << "channel " << c;
        EXPECT_LE(std::abs(s(0) - 2 * s(n - 1) + s(n - 2)), turnLimit) << "channel " << c;
        EXPECT_LE(std::abs(s(1) - 2 * s(0) + s(n - 1)), turnLimit) << "channel " << c;
    }
}

TEST_F(GameDataTest, MusicTracksDecode) {
    for (int i = 1; i <= 9; i++) {
        const std::string path = "music/track" + std::to_string(i) + ".ogg";
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        EXPECT_NE(nullptr, music) << path << ": " << Mix_GetError();
        if (music) Mix_FreeMusic(music);
    }
}

// ----------------------------------------------------------------- maps
struct MapRecord {
    std::string map, boss;
    std::string music;
};

std::vector<MapRecord> readMapList(std::vector<std::string>* problems) {
    const std::vector<std::string> tokens = readTokens("maps/maplist");
    std::vector<MapRecord> records;
    if (tokens.empty() || !isNumber(tokens[0], true)) {
        problems->push_back("no map count");
        return records;
    }
    const int count = std::stoi(tokens[0]);
    if (static_cast<int>(tokens.size()) != 1 + 3 * count)
        problems->push_back("the count does not match the records");
    for (size_t i = 1; i + 2 < tokens.size(); i += 3)
        records.push_back({tokens[i], tokens[i + 1], tokens[i + 2]});
    return records;
}

struct Body {
    std::string kind;
    float x, y, radius;
};

struct Map {
    float w = 2000, h = 2000;
    int spawns = 0;
    float spawnX = 0, spawnY = 0;
    std::vector<Body> bodies;  // planets, suns, black holes
    std::vector<Body> movers;  // enemies and mines
    std::set<int> enemyKinds;
    std::vector<std::string> problems;
};

Map readMap(const std::string& path, const Tuning& tuning) {
    Map m;
    const std::vector<std::string> tokens = readTokens(path);
    if (tokens.empty()) m.problems.push_back("empty or missing");
    const std::map<std::string, int> counts = {{"world", 2},  {"spawn", 4}, {"mine", 2},
                                               {"planet", 4}, {"sun", 4},   {"blackhole", 4}};
    for (size_t i = 0; i < tokens.size();) {
        const std::string key = tokens[i];
        int kind = 0;
        int values = 0;
        if (counts.count(key)) {
            values = counts.at(key);
        } else if (key.compare(0, 5, "enemy") == 0 && isNumber(key.substr(5), true)) {
            kind = std::stoi(key.substr(5));
            values = 5;
        }
        if (values == 0 || (kind != 0 && (kind < 1 || kind > 12))) {
            m.problems.push_back("unknown entry '" + key + "'");
            break;
        }
        std::vector<float> v;
        for (int j = 1; j <= values; j++) {
            if (i + j >= tokens.size() || !isNumber(tokens[i + j], false)) {
                m.problems.push_back(key + " has a bad value");
                return m;
            }
            v.push_back(toFloat(tokens[i + j]));
        }
        i += values + 1;
        if (key == "world") {
            m.w = v[0], m.h = v[1];
        } else if (key == "spawn") {
            m.spawns++, m.spawnX = v[0], m.spawnY = v[1];
        } else if (key == "mine") {
            m.movers.push_back({key, v[0], v[1], 15.0f});
        } else if (kind) {
            m.enemyKinds.insert(kind);
            m.movers.push_back({key, v[0], v[1], tuning.value(key, 0)});
        } else {
            if (v[2] <= 0 || v[3] <= 0) m.problems.push_back(key + " without mass or radius");
            m.bodies.push_back({key, v[0], v[1], v[3]});
        }
    }
    return m;
}

float torusDistance(const Map& m, float x0, float y0, float x1, float y1) {
    float dx = std::fmod(std::abs(x1 - x0), m.w), dy = std::fmod(std::abs(y1 - y0), m.h);
    dx = std::min(dx, m.w - dx);
    dy = std::min(dy, m.h - dy);
    return std::hypot(dx, dy);
}

TEST_F(GameDataTest, MapListRecordsAreWellFormed) {
    std::vector<std::string> problems;
    const std::vector<MapRecord> records = readMapList(&problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_GE(records.size(), 6u);
    std::set<std::string> bosses;
    for (const MapRecord& r : records) {
        for (const std::string& name : {r.map, r.boss}) {
            EXPECT_TRUE(std::ifstream("maps/" + name).good()) << name;
            // Names are drawn in the 8-pixel font centred on the screen.
            EXPECT_LE(name.size() * 8, 560u) << name;
        }
        EXPECT_TRUE(isNumber(r.music, true)) << r.map;
        const int music = isNumber(r.music, true) ? std::stoi(r.music) : 0;
        EXPECT_TRUE(music >= 1 && music <= 9) << r.map << " boss music " << r.music;
        // Boss levels play the darker tracks.
        EXPECT_TRUE(music == 1 || music >= 7) << r.map << " boss music " << music;
        EXPECT_NE(r.map, r.boss);
        bosses.insert(r.boss);
    }
    EXPECT_EQ(records.size(), bosses.size()) << "each map has its own boss map";
}

TEST_F(GameDataTest, MapsAreWellFormedAndFairToStartIn) {
    const Tuning tuning = readTuning();
    std::vector<std::string> problems;
    const std::vector<MapRecord> records = readMapList(&problems);
    ASSERT_FALSE(records.empty());
    std::set<int> kinds;
    std::set<std::string> bodyKinds;
    bool mines = false, largeWorld = false;
    for (const MapRecord& r : records) {
        for (const std::string& name : {r.map, r.boss}) {
            const Map m = readMap("maps/" + name, tuning);
            ASSERT_TRUE(m.problems.empty()) << name << ": " << m.problems.front();
            EXPECT_EQ(1, m.spawns) << name;
            EXPECT_FALSE(m.enemyKinds.empty()) << name << " has no enemy";
            EXPECT_GT(m.w, 0);
            EXPECT_GT(m.h, 0);
            kinds.insert(m.enemyKinds.begin(), m.enemyKinds.end());
            largeWorld |= m.w > 4243 && m.h > 4243;
            for (const Body& b : m.bodies) {
                bodyKinds.insert(b.kind);
                EXPECT_GE(torusDistance(m, m.spawnX, m.spawnY, b.x, b.y) - b.radius, 300)
                    << name << ": " << b.kind << " at " << b.x << "," << b.y
                    << " is too near the start";
            }
            for (const Body& e : m.movers) {
                mines |= e.kind == "mine";
                EXPECT_GE(torusDistance(m, m.spawnX, m.spawnY, e.x, e.y), 600)
                    << name << ": " << e.kind << " at " << e.x << "," << e.y
                    << " is too near the start";
            }
            // Nothing starts inside anything else (two bodies at one point
            // would even divide by zero in the bounce).
            std::vector<Body> all = m.bodies;
            all.insert(all.end(), m.movers.begin(), m.movers.end());
            for (size_t i = 0; i < all.size(); i++)
                for (size_t j = i + 1; j < all.size(); j++)
                    EXPECT_GT(torusDistance(m, all[i].x, all[i].y, all[j].x, all[j].y),
                              all[i].radius + all[j].radius)
                        << name << ": " << all[i].kind << " and " << all[j].kind << " overlap at "
                        << all[i].x << "," << all[i].y;
        }
    }
    // The campaign as a whole shows everything the game has.
    EXPECT_EQ(12u, kinds.size());
    EXPECT_TRUE(mines);
    EXPECT_EQ((std::set<std::string>{"blackhole", "planet", "sun"}), bodyKinds);
    EXPECT_TRUE(largeWorld);
}

}  // namespace
