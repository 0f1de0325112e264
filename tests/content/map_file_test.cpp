/*
 * Checks how map text turns into game state: the objects and the lists they join, gun turrets,
 * scaled images, world size, spawn point, and the messages a map maker sees. The fixture fills the
 * tuning globals with known values and small blank images, and most tests then pass a map as a
 * string to loadMap and compare the global lists and the returned MapReport. A few go through
 * loadMapFile instead, for what is printed and how a map that cannot be opened ends the program.
 * Results live in globals that a read adds to, so tests that compare lists over several maps
 * dispose of the world and then free the map images in between.
 */
#include "content/map_file.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "assets/images.h"
#include "content/map_limits.h"
#include "content/tuning_file.h"
#include "core/connector.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "support/content_fixtures.h"
#include "support/headless_game.h"
#include "support/test_world.h"

namespace {

// Makes a 32-bit surface with its alpha in the lowest byte. The tests look at size, format and
// identity, not at pixels, so nothing is drawn into it. The caller owns the surface.
SDL_Surface* makeImage(int w, int h) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF000000, 0x00FF0000, 0x0000FF00,
                                0x000000FF);
}

// Enemy images have odd sizes, so their halves are rounded down.
const int HULL_W = 41;
const int HULL_H = 31;

// A running game with tuning values and images of known sizes, each kind
// with values of its own.
class MapFileTest : public HeadlessGame {
protected:
    // Order matters: the base fixture and setTestTuning run first, so that the values below
    // replace whatever those two set.
    void SetUp() override {
        HeadlessGame::SetUp();
        setTestTuning();
        // Kinds count from 1 in map text but from 0 in these arrays. Each value differs from kind
        // to kind, so reading a neighbouring entry shows up as a wrong number.
        for (int k = 0; k < NUM_ENEMY_KINDS; k++) {
            enRadius[k] = 10.0f + k;
            enMass[k] = 20.0f + k;
            enReloadTime[k] = 300 + k;
            enHealth[k] = 100.0f * (k + 1);
            enemySprites[k] = makeImage(HULL_W, HULL_H);
        }
        // Less the halves of the hull image, 20 and 15, the four pivots give the offsets (0, 5),
        // (4, -1), (4, 19) and (2, 7). All differ, so a gun put on another slot's pivot is
        // noticed.
        const float pivotX[NUM_TURRET_SLOTS] = {20, 24, 24, 22};
        const float pivotY[NUM_TURRET_SLOTS] = {20, 14, 34, 22};
        for (int t = 0; t < NUM_TURRET_SLOTS; t++) {
            turretX[t] = pivotX[t];
            turretY[t] = pivotY[t];
            turretSprites[t] = makeImage(8, 8);
        }
        SDL_FreeSurface(mineSprite);  // the shipped one
        mineSprite = makeImage(30, 20);
        mineRadius = 7.5f;  // mines drawn at twice the image size
        planetSprite = makeImage(50, 40);
        // Image scale is the body's radius over this base radius: a planet of radius 25 keeps the
        // 50 x 40 pixels.
        planetBaseRadius = 25;
        sunSprite = makeImage(30, 20);
        // With this base a sun of radius 20 is drawn at twice the stored size, 60 x 40.
        sunBaseRadius = 10;
        // Black holes are expected to carry this very surface as their sprite, not a copy of it.
        gHook = makeImage(6, 6);
        // The count and the world size are globals that an earlier test may have changed. Cases
        // without a "world" entry expect the 2000 set here.
        numEnemies = 0;
        worldW = worldH = 2000.0f;
    }

    // The scaled images go last: objects point at them, and the tests that clean up midway also
    // dispose of the world before calling freeMapImages.
    void TearDown() override {
        HeadlessGame::TearDown();
        freeMapImages();
    }

    // Reads the text as a map through loadMap, without a file. Objects land in the global lists on
    // top of what is already there, as nothing is cleared here.
    MapReport read(const std::string& text) {
        std::istringstream in(text);
        MapReport report;
        loadMap(in, &report);
        return report;
    }
};

// Gives an object the word that a map uses for it, so lists can be compared with plain text. An
// unexpected type comes out as "type" and its number, which keeps a failure readable.
std::string nameOf(const Object* o) {
    switch (o->type) {
        case TYPE_BLACK_HOLE:
            return "blackhole";
        case TYPE_TURRET:
            return "turret";
        case TYPE_ENEMY:
            return "enemy" + std::to_string(o->enemyKind);
        case TYPE_PLANET:
            return "planet";
        case TYPE_SUN:
            return "sun";
        case TYPE_MINE:
            return "mine";
        default:
            return "type" + std::to_string(o->type);
    }
}

// Joins the names with single spaces in list order. An empty list gives an empty string, which is
// what the EmptyMap case compares with.
std::string describe(const std::list<Object*>& list) {
    std::string text;
    for (const Object* o : list) text += (text.empty() ? "" : " ") + nameOf(o);
    return text;
}

// One map and the state expected after reading it. The defaults describe a map that is read to its
// end with nothing skipped, so a case only spells out its fields up to the last one that differs.
struct MapCase {
    const char* name;
    std::string text;
    std::string objects;  // the objects list after reading
    int enemies = 0;
    std::vector<std::string> skipped = {};
    float worldW = 2000.0f;
    float worldH = 2000.0f;
    // The entry that was being read when reading stopped early; empty when the map was read
    // through.
    std::string cutEntry = "";
    // The word found where a number belonged. It is empty as well when the file simply ended
    // inside the entry, so cutEntry is what tells that case from a complete read.
    std::string badValue = "";
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay in the
// same namespace as MapCase.
void PrintTo(const MapCase& c, std::ostream* os) {
    *os << c.name;
}

class MapReadTest : public MapFileTest, public testing::WithParamInterface<MapCase> {};

// Compares the whole result of a read, so an entry that wrongly changes the enemy count or the
// world size fails even in a case about something else.
TEST_P(MapReadTest, ReadsEntriesInOrder) {
    const MapCase& c = GetParam();
    const MapReport report = read(c.text);
    EXPECT_EQ(c.objects, describe(objects));
    EXPECT_EQ(c.enemies, numEnemies);
    EXPECT_EQ(c.skipped, report.skipped);
    EXPECT_EQ(c.worldW, worldW);
    EXPECT_EQ(c.worldH, worldH);
    EXPECT_EQ(c.cutEntry, report.cutEntry);
    EXPECT_EQ(c.badValue, report.badValue);
}

// A word that is no entry name is skipped and reading goes on, while a bad number inside an entry
// ends it: after "planet 3 oops" the mine on the next line is not made. Names are matched as whole
// words and by case, so "enemy10" is kind 10 and not kind 1 followed by a 0, and "Enemy1" is
// skipped together with its numbers. In "remember: mines 5" the 5 is skipped too, as it follows no
// entry name.
const MapCase MAP_CASES[] = {
    {"SecondWorldWins", "world 100 200\nworld 3000 4000\n", "", 0, {}, 3000, 4000},
    {"ThreeKindTwoEnemies", "enemy2 100 100 0 0 0\nenemy2 300 100 0 0 0\nenemy2 500 100 0 0 0\n",
     "enemy2 enemy2 enemy2", 3},
    {"KindsTenToTwelve", "enemy10 1 2 0 0 0\nenemy11 3 4 0 0 0\nenemy12 5 6 0 0 0",
     "enemy10 enemy11 enemy12", 3},
    {"CommentWordsSkipped",
     "# the first map\nplanet 1 2 3 4\nremember: mines 5\nmine 5 6\n",
     "planet mine",
     0,
     {"#", "the", "first", "map", "remember:", "mines", "5"}},
    {"UnknownKindsSkippedWordByWord",
     "enemy0 1 2\nenemy13 3\nEnemy1 4 5 6 7 8\nmine 1 2",
     "mine",
     0,
     {"enemy0", "1", "2", "enemy13", "3", "Enemy1", "4", "5", "6", "7", "8"}},
    {"BadNumberStopsReading",
     "mine 1 2\nplanet 3 oops 5 6\nmine 7 8\n",
     "mine",
     0,
     {},
     2000,
     2000,
     "planet",
     "oops"},
    {"FileEndsInsideEntry", "enemy4 1 2 0 0 0\nsun 3 4 5", "enemy4", 1, {}, 2000, 2000, "sun", ""},
    {"EveryEntryType",
     "blackhole 1 2 3 4\nsun 5 6 7 8\nplanet 9 10 11 12\nmine 13 14\nenemy5 15 16 0 0 0\n"
     "spawn 1 2 3 4\nworld 500 600\n",
     "blackhole sun planet mine enemy5",
     1,
     {},
     500,
     600},
    {"EmptyMap", "", ""},
};

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, MapReadTest, testing::ValuesIn(MAP_CASES),
                         [](const testing::TestParamInfo<MapCase>& info) {
                             return std::string(info.param.name);
                         });

// Compares the fields exactly, without a tolerance, and expects no spin from any object. Failures
// are reported at the lines in here, so callers that check several objects add a SCOPED_TRACE to
// tell which one was meant.
void expectObject(const Object* o, float mass, float radius, float x, float y, float vx, float vy,
                  float angle, int type, int reloadTime, float health) {
    EXPECT_EQ(mass, o->mass);
    EXPECT_EQ(radius, o->radius);
    EXPECT_EQ(x, o->x);
    EXPECT_EQ(y, o->y);
    EXPECT_EQ(vx, o->vx);
    EXPECT_EQ(vy, o->vy);
    EXPECT_EQ(angle, o->angle);
    EXPECT_EQ(0.0f, o->spin);
    EXPECT_EQ(type, o->type);
    EXPECT_EQ(reloadTime, o->reloadTime);
    EXPECT_EQ(health, o->health);
}

TEST_F(MapFileTest, ObjectsTakeEntryAndTuningValues) {
    read(
        "mine 13 14\nenemy5 15 16 0.25 -0.5 1.5\nplanet 9 10 1e12 12\nsun 5 6 2e12 8\n"
        "blackhole 1 2 3e12 4\n");
    // Has to be an ASSERT: the five reads through the iterator below would run past the end of a
    // shorter list.
    ASSERT_EQ(5u, objects.size());
    auto it = objects.begin();
    const Object* mine = *it++;
    const Object* enemy = *it++;
    const Object* planet = *it++;
    const Object* sun = *it++;
    const Object* hole = *it++;

    {
        SCOPED_TRACE("mine");
        // The collision radius is 15 and not mineRadius, which is 7.5 here and only sets the scale
        // of the image.
        expectObject(mine, mineMass, 15.0f, 13, 14, 0, 0, 0, TYPE_MINE, 0, mineHealth);
        // A mine joins the ennemies list but is no numbered enemy, which its kind of -1 shows.
        EXPECT_EQ(-1, mine->enemyKind);
    }
    {
        SCOPED_TRACE("enemy of kind 5: tuning entry 4");
        // Index 4 gives mass 20 + 4 = 24, radius 10 + 4 = 14, reload time 300 + 4 = 304 and health
        // 100 x 5 = 500. Position, velocity and angle come from the entry.
        expectObject(enemy, 24.0f, 14.0f, 15, 16, 0.25f, -0.5f, 1.5f, TYPE_ENEMY, 304, 500.0f);
        EXPECT_EQ(5, enemy->enemyKind);
        EXPECT_EQ(enemySprites[4], enemy->sprite);
    }
    {
        SCOPED_TRACE("planet");
        expectObject(planet, 1e12f, 12, 9, 10, 0, 0, 0, TYPE_PLANET, 0, 100.0f);
    }
    {
        SCOPED_TRACE("sun");
        expectObject(sun, 2e12f, 8, 5, 6, 0, 0, 0, TYPE_SUN, 0, 100.0f);
    }
    {
        SCOPED_TRACE("black hole");
        expectObject(hole, 3e12f, 4, 1, 2, 0, 0, 0, TYPE_BLACK_HOLE, 0, 100.0f);
        EXPECT_EQ(gHook, hole->sprite);
    }
}

TEST_F(MapFileTest, ListMembershipsFollowFileOrder) {
    read(
        "enemy1 1 1 0 0 0\nsun 2 2 1 1\nmine 3 3\nplanet 4 4 1 1\nenemy7 5 5 0 0 0\n"
        "blackhole 6 6 1 1\nmine 7 7\n");
    EXPECT_EQ("enemy1 sun mine planet enemy7 blackhole mine", describe(objects));
    // The enemy's gun turret is drawn, and only drawn.
    EXPECT_EQ("enemy1 turret sun mine planet enemy7 blackhole mine", describe(drawables));
    // Enemies and mines are moved by forces and sit in both this list and ennemies. Suns, planets
    // and black holes are only in attractingMasses.
    EXPECT_EQ("enemy1 mine enemy7 mine", describe(dynamicMasses));
    EXPECT_EQ("enemy1 mine enemy7 mine", describe(ennemies));
    EXPECT_EQ("sun planet blackhole", describe(attractingMasses));
    // The single connector holds the gun of enemy1; kind 7 has no turret.
    EXPECT_EQ(1u, connectors.size());
    EXPECT_TRUE(springs.empty());
    // Only the two numbered enemies count, although ennemies holds four objects with the mines.
    EXPECT_EQ(2, numEnemies);
}

// An enemy kind and the turret slots its guns use. An enemy has two links, so slots holds at most
// two entries.
struct TurretCase {
    int kind;
    std::vector<int> slots;  // turret slots, first the one in turretLink1
};

// Test names in the output instead of bytes.
void PrintTo(const TurretCase& c, std::ostream* os) {
    *os << "kind " << c.kind;
}

class MapTurretTest : public MapFileTest, public testing::WithParamInterface<TurretCase> {};

TEST_P(MapTurretTest, GunTurretsSitOnTheirPivots) {
    const TurretCase& c = GetParam();
    read("enemy" + std::to_string(c.kind) + " 200 300 0 0 0\n");
    ASSERT_EQ(1u, objects.size());
    Object* enemy = objects.front();
    EXPECT_EQ(c.kind, enemy->enemyKind);

    const Connector* links[2] = {enemy->turretLink1, enemy->turretLink2};
    for (size_t i = 0; i < 2; i++) {
        SCOPED_TRACE("turretLink" + std::to_string(i + 1));
        // Links past the end of the slot list must be null. For kinds 4 to 12 that means both of
        // them.
        if (i >= c.slots.size()) {
            EXPECT_EQ(nullptr, links[i]);
            continue;
        }
        const int t = c.slots[i];
        const Connector* link = links[i];
        ASSERT_NE(nullptr, link);
        EXPECT_EQ(enemy, link->parent);
        // Offsets from the image centre, with integer halves 20 and 15.
        EXPECT_EQ(turretX[t] - 20, link->dist);
        // With cartesian set, dist and angle hold an x and a y offset instead of a distance and an
        // angle. For slot 1 they are 24 - 20 = 4 and 14 - 15 = -1.
        EXPECT_EQ(turretY[t] - 15, link->angle);
        EXPECT_EQ(0.0f, link->angleOffset);
        EXPECT_TRUE(link->rotateWithParent);
        EXPECT_FALSE(link->transmitForces);
        EXPECT_FALSE(link->absoluteAngle);
        EXPECT_TRUE(link->cartesian);

        const Object* gun = link->child;
        // The enemy is read at angle 0, so the offsets add to its position without rotation: the
        // second gun of kind 2 stands at (204, 319). The reload time is that of the enemy's kind;
        // mass, radius and health are the same for all guns.
        expectObject(gun, 1.0f, 1.0f, 200 + turretX[t] - 20, 300 + turretY[t] - 15, 0, 0, 0,
                     TYPE_TURRET, enReloadTime[c.kind - 1], 100.0f);
        EXPECT_EQ(turretSprites[t], gun->sprite);
        EXPECT_EQ(enemy, gun->owner);
    }
    // A gun adds one connector and one drawable but must stay out of the physics and enemy lists.
    // Kind 2 thus has 2 connectors and 3 drawables, yet still 1 entry in each of the other two.
    EXPECT_EQ(c.slots.size(), connectors.size());
    EXPECT_EQ(1 + c.slots.size(), drawables.size());
    EXPECT_EQ(1u, dynamicMasses.size());
    EXPECT_EQ(1u, ennemies.size());
}

const TurretCase TURRET_CASES[] = {
    {1, {0}}, {2, {1, 2}}, {3, {3}}, {4, {}},  {5, {}},  {6, {}},
    {7, {}},  {8, {}},     {9, {}},  {10, {}}, {11, {}}, {12, {}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, MapTurretTest, testing::ValuesIn(TURRET_CASES),
                         [](const testing::TestParamInfo<TurretCase>& info) {
                             return "Kind" + std::to_string(info.param.kind);
                         });

// Three enemies with two guns each must end up with six different guns. Links that were shared
// between enemies, or overwritten by the next one read, would fail here.
TEST_F(MapFileTest, EachKindTwoEnemyKeepsItsOwnTurrets) {
    read("enemy2 100 100 0 0 0\nenemy2 300 100 0 0 1\nenemy2 500 100 0 0 2\n");
    EXPECT_EQ(3, numEnemies);
    EXPECT_EQ(6u, connectors.size());
    int turrets = 0;
    for (const Object* o : drawables) turrets += o->type == TYPE_TURRET;
    EXPECT_EQ(6, turrets);
    std::vector<const Object*> guns;
    for (const Object* enemy : objects) {
        ASSERT_NE(nullptr, enemy->turretLink1);
        ASSERT_NE(nullptr, enemy->turretLink2);
        EXPECT_EQ(enemy, enemy->turretLink1->child->owner);
        EXPECT_EQ(enemy, enemy->turretLink2->child->owner);
        EXPECT_EQ(turretSprites[1], enemy->turretLink1->child->sprite);
        EXPECT_EQ(turretSprites[2], enemy->turretLink2->child->sprite);
        guns.push_back(enemy->turretLink1->child);
        guns.push_back(enemy->turretLink2->child);
    }
    // std::unique only drops equal neighbours, so the pointers are sorted first. It returns the
    // end just when no gun occurs twice.
    std::sort(guns.begin(), guns.end());
    EXPECT_EQ(guns.end(), std::unique(guns.begin(), guns.end()));
}

// Mines and planets come in pairs of equal size on purpose: even then the two objects must not
// share one image.
TEST_F(MapFileTest, BodiesGetTheirOwnScaledImages) {
    read("mine 1 1\nmine 2 2\nplanet 3 3 1 25\nplanet 4 4 1 25\nsun 5 5 1 20\n");
    ASSERT_EQ(5u, objects.size());
    std::vector<SDL_Surface*> images;
    for (const Object* o : objects) images.push_back(o->sprite);

    struct Size {
        int w, h;
    };
    // Mines at 15 / 7.5 = 2; planets of the base radius at the stored size;
    // the sun at twice its base radius.
    const Size expected[] = {{60, 40}, {60, 40}, {50, 40}, {50, 40}, {60, 40}};
    for (size_t i = 0; i < images.size(); i++) {
        SCOPED_TRACE(i);
        ASSERT_NE(nullptr, images[i]);
        EXPECT_EQ(expected[i].w, images[i]->w);
        EXPECT_EQ(expected[i].h, images[i]->h);
        // Converted to the screen's format with alpha.
        EXPECT_EQ(SDL_GetVideoSurface()->format->BitsPerPixel, images[i]->format->BitsPerPixel);
        EXPECT_NE(0u, images[i]->format->Amask);
        EXPECT_TRUE(images[i]->flags & SDL_SRCALPHA);
    }
    // One copy per Object, none of them the tuning image itself.
    for (SDL_Surface* image : {mineSprite, planetSprite, sunSprite}) images.push_back(image);
    std::sort(images.begin(), images.end());
    EXPECT_EQ(images.end(), std::unique(images.begin(), images.end()));
}

// The image scale is 15 / 30 = 0.5, so 30 x 20 pixels become 15 x 10 while the collision radius
// stays at 15.
TEST_F(MapFileTest, MineCollidesAtFifteenWhateverItsImage) {
    mineRadius = 30;
    read("mine 1 1\n");
    EXPECT_EQ(15.0f, objects.front()->radius);
    EXPECT_EQ(15, objects.front()->sprite->w);
    EXPECT_EQ(10, objects.front()->sprite->h);
}

TEST_F(MapFileTest, HugeBodyGetsAnImageOfBoundedSize) {
    // The fixture's image is freed before its pointer is replaced, or it would leak.
    SDL_FreeSurface(planetSprite);
    planetSprite = makeImage(64, 1);
    planetBaseRadius = 1;
    const MapReport report = read("planet 1 1 1 200\nplanet 2 2 1 100\n");
    ASSERT_EQ(2u, report.bodies.size());
    // 200 times 64 pixels would be 12800 wide: the copy stops at 8192.
    const SDL_Surface* huge = objects.front()->sprite;
    EXPECT_EQ(8192, huge->w);
    // Both sides shrink by one factor: 8192 / 12800 = 0.64, and the full height of 200 becomes
    // 128.
    EXPECT_EQ(128, huge->h);
    // Only the picture is limited; the radius used for collisions keeps the value from the map.
    EXPECT_EQ(200.0f, objects.front()->radius);
    EXPECT_TRUE(report.bodies[0].imageShrunk);
    EXPECT_EQ(6400, objects.back()->sprite->w);
    EXPECT_FALSE(report.bodies[1].imageShrunk);
}

TEST_F(MapFileTest, ScaledImagesOfALevelShareABoundedBudget) {
    // Each of these planets alone would get an image of 8192 x 6553 pixels.
    std::string map;
    // Sixty bodies that are far too large, and then one mine, give the 61 reports expected below.
    for (int i = 0; i < 30; i++) map += "planet 0 0 1 1e5\nsun 0 0 1 1e5\n";
    const MapReport report = read(map + "mine 1 1\n");
    ASSERT_EQ(61u, report.bodies.size());
    double pixels = 0;
    for (const Object* o : objects) {
        ASSERT_NE(nullptr, o->sprite);
        pixels += static_cast<double>(o->sprite->w) * o->sprite->h;
    }
    // The budget, give or take the rounding of each copy.
    EXPECT_LE(pixels, MAX_LEVEL_IMAGE_PIXELS + 1000);
    // The first planet takes what is left under the budget, keeping its shape.
    const SDL_Surface* first = objects.front()->sprite;
    EXPECT_GT(first->w, 4000);
    EXPECT_NEAR(50.0 / 40.0, static_cast<double>(first->w) / first->h, 0.01);
    // The mine, read last, is shrunk as well, though at full size it would need only 60 x 40
    // pixels: the bodies before it have used up the budget. The radii stay as read, 1e5 for the
    // first 60 and 15 for the mine.
    for (size_t i = 0; i < report.bodies.size(); i++) {
        EXPECT_TRUE(report.bodies[i].imageShrunk) << i;
        EXPECT_EQ(i < 60 ? 1e5f : 15.0f, report.bodies[i].radius) << i;
    }
    // Each one is named, with the size it is drawn at.
    ASSERT_EQ(61u, report.limits.size());
    // The size in the message is taken from the actual image, so the text need not change when the
    // budget does.
    EXPECT_EQ(
        "entry \"planet\" at (0, 0) radius 100000 is too large to draw at its size: its "
        "image is drawn " +
            std::to_string(first->w) + " x " + std::to_string(first->h) +
            " pixels (it still collides and pulls at its full size)",
        report.limits[0]);
    // A find result of 0 means that the message starts with this text; the image size that follows
    // is left open.
    EXPECT_EQ(0u, report.limits[60].find("entry \"mine\" at (1, 1) radius 15 is too large"));

    // The next level starts with the whole budget again.
    const int firstWidth = first->w;
    disposeTestWorld();
    freeMapImages();
    read("planet 0 0 1 1e5\n");
    EXPECT_EQ(firstWidth, objects.front()->sprite->w);
}

// Five suns of radius 1000 at once: with these images (three times the radius
// across) each is 3000 x 2000 pixels, all at their true size.
TEST_F(MapFileTest, SeveralLargeSunsDrawAtTheirTrueSize) {
    std::string map;
    for (int i = 0; i < 5; i++) map += "sun 0 0 1 1000\n";
    const MapReport report = read(map);
    for (const Object* o : objects) {
        EXPECT_EQ(3000, o->sprite->w);
        EXPECT_EQ(2000, o->sprite->h);
    }
    // Together the five images take 5 x 3000 x 2000 = 30 million pixels, which must fit into the
    // level's budget without a message.
    EXPECT_TRUE(report.limits.empty());
}

// One value out of range rejects the whole entry. In "spawn 0 0 0 -101" the first three values are
// allowed, yet spawnX must keep its old value.
TEST_F(MapFileTest, ValuesOutOfRangeMakeNothingAndAreNamed) {
    const struct {
        const char* entry;
        const char* limit;  // the warning's phrase
    } cases[] = {
        {"world 99 2000", "entry \"world\": width 99 is outside 100 to 1e+06"},
        {"world 2000 2e6", "entry \"world\": height 2e+06 is outside 100 to 1e+06"},
        {"spawn 1e7 0 0 0", "entry \"spawn\" at (1e+07, 0): x 1e+07 is outside -1e+06 to 1e+06"},
        {"spawn 0 0 0 -101", "entry \"spawn\" at (0, 0): vy -101 is outside -100 to 100"},
        {"mine 5 -3e38", "entry \"mine\" at (5, -3e+38): y -3e+38 is outside -1e+06 to 1e+06"},
        {"enemy4 1 2 200 0 0", "entry \"enemy4\" at (1, 2): vx 200 is outside -100 to 100"},
        {"enemy12 1 2 0 0 1e5",
         "entry \"enemy12\" at (1, 2): angle 100000 is outside -10000 to 10000"},
        {"planet 1 2 3e38 10", "entry \"planet\" at (1, 2): mass 3e+38 is outside -1e+16 to 1e+16"},
        {"sun 1 2 1e12 -1", "entry \"sun\" at (1, 2): radius -1 is outside 0 to 100000"},
        {"blackhole 1 2 1e12 1e30",
         "entry \"blackhole\" at (1, 2): radius 1e+30 is outside 0 to 100000"},
    };
    read("spawn 1 1 0 0\n");  // not the first map of the run: no default spawn
    for (const auto& c : cases) {
        worldW = worldH = 2000.0f;
        // No spawn entry in the table contains a 7, so a spawn value that was set in spite of the
        // rejection stands out.
        spawnX = spawnY = spawnVX = spawnVY = 7.0f;
        const MapReport report = read(std::string(c.entry) + "\nmine 10 10\n");
        ASSERT_EQ(1u, report.limits.size()) << c.entry;
        EXPECT_EQ(std::string(c.limit) + "; the entry makes nothing", report.limits[0]);
        // Nothing made or set by the entry; the map goes on after it.
        EXPECT_EQ("mine", describe(objects)) << c.entry;
        EXPECT_EQ(2000.0f, worldW) << c.entry;
        EXPECT_EQ(2000.0f, worldH) << c.entry;
        EXPECT_EQ(7.0f, spawnX) << c.entry;
        EXPECT_EQ(7.0f, spawnVY) << c.entry;
        EXPECT_EQ(0, numEnemies) << c.entry;
        // Clears the list for the next case, which again expects exactly one mine.
        disposeTestWorld();
        freeMapImages();
    }
    // The limits themselves are allowed.
    const MapReport report = read(
        "world 100 1e6\nspawn -1e6 1e6 100 -100\nenemy1 0 0 -100 100 -1e4\n"
        "planet 1e6 -1e6 -1e16 0\nblackhole 0 0 1e16 100\n");
    EXPECT_TRUE(report.limits.empty());
    // A negative mass and a radius of 0 are within the limits, so the planet with -1e16 and 0 is
    // made like the others.
    EXPECT_EQ("enemy1 planet blackhole", describe(objects));
    EXPECT_EQ(1e6f, worldH);
    EXPECT_EQ(-100.0f, spawnVY);
}

TEST_F(MapFileTest, ObjectsBeyondTheLimitMakeNothing) {
    std::string map;
    for (int i = 0; i < MAX_MAP_OBJECTS - 1; i++) map += "mine 1 1\n";
    // The enemy's turret does not count; the planet is one too many, the
    // spawn after it is still read.
    map += "enemy1 2 2 0 0 0\nplanet 3 3 1 1\nmine 4 4\nspawn 5 5 0 0\n";
    const MapReport report = read(map);
    // The 249 mines and the enemy fill the limit of 250.
    EXPECT_EQ(static_cast<size_t>(MAX_MAP_OBJECTS), objects.size());
    EXPECT_EQ(static_cast<size_t>(MAX_MAP_OBJECTS + 1), drawables.size());  // and the turret
    EXPECT_EQ(static_cast<size_t>(MAX_MAP_OBJECTS), report.bodies.size());
    EXPECT_EQ(1, numEnemies);
    EXPECT_EQ(5.0f, spawnX);
    // The planet and the last mine are both over the limit but share this one message.
    ASSERT_EQ(1u, report.limits.size());
    EXPECT_EQ("more than 250 objects: the entries after the 250th make nothing", report.limits[0]);
}

TEST_F(MapFileTest, BlackHolesBeyondTheLensLimitsShowOnlyTheirCore) {
    // Radius 250 is the largest lens (1500 x 1500, the whole budget of a
    // level); two of radius 150 (900 x 900 each) fit together, a third does not.
    const struct {
        const char* map;
        std::vector<bool> coreOnly;
    } cases[] = {
        {"blackhole 0 0 1 250\n", {false}},
        {"blackhole 0 0 1 250.5\n", {true}},
        {"blackhole 0 0 1 150\nblackhole 0 0 1 150\nblackhole 0 0 1 150\nblackhole 0 0 1 40\n",
         {false, false, true, false}},
    };
    for (const auto& c : cases) {
        const MapReport report = read(c.map);
        std::vector<bool> coreOnly;
        for (const Object* o : objects) coreOnly.push_back(o->coreOnly);
        // A lens is six times the radius across. Two holes of radius 150 take 2 x 900 x 900 =
        // 1,620,000 of the 2,250,000 pixels, and a third would need 2,430,000. The refused hole
        // uses up nothing, so the fourth, with 240 x 240 = 57,600, gets its lens again.
        EXPECT_EQ(c.coreOnly, coreOnly) << c.map;
        size_t over = 0;
        for (bool b : coreOnly) over += b;
        // Each hole reduced to its core gets one message, and the others get none.
        EXPECT_EQ(over, report.limits.size()) << c.map;
        disposeTestWorld();
        freeMapImages();
    }
    const MapReport report = read("blackhole 7 8 1 300\n");
    ASSERT_EQ(1u, report.limits.size());
    EXPECT_EQ(
        "entry \"blackhole\" at (7, 8) radius 300 is too large for its lens (radius over 250): "
        "only its black core is drawn",
        report.limits[0]);
}

TEST_F(MapFileTest, LevelEndFreesEveryScaledImage) {
    read("mine 1 1\nplanet 2 2 1 25\nsun 3 3 1 10\nblackhole 4 4 1 1\nenemy1 5 5 0 0 0\n");
    std::vector<SDL_Surface*> scaled;
    for (const Object* o : objects) {
        // These three types own a scaled copy. The black hole and the enemy point at tuning
        // images, whose reference counts are compared separately.
        if (o->type == TYPE_MINE || o->type == TYPE_PLANET || o->type == TYPE_SUN) {
            scaled.push_back(o->sprite);
        }
    }
    ASSERT_EQ(3u, scaled.size());
    // An extra reference on each image shows how often it is freed.
    for (SDL_Surface* image : scaled) image->refcount++;
    const int hookReferences = gHook->refcount;
    const int hullReferences = enemySprites[0]->refcount;

    disposeTestWorld();
    freeMapImages();
    // SDL_FreeSurface lowers the count and releases the memory only at 0. From 2, one free leaves
    // the test's own reference: a count of 2 would mean the image was never freed. That reference
    // also keeps the surface valid for reading here.
    for (SDL_Surface* image : scaled) EXPECT_EQ(1, image->refcount);
    // Images that belong to the tuning file are left alone.
    EXPECT_EQ(hookReferences, gHook->refcount);
    EXPECT_EQ(hullReferences, enemySprites[0]->refcount);

    freeMapImages();  // nothing left to free
    for (SDL_Surface* image : scaled) {
        EXPECT_EQ(1, image->refcount);
        // Gives back the reference taken by the test, which finally releases the image.
        SDL_FreeSurface(image);
    }
}

TEST_F(MapFileTest, SpawnDefaultsToWorldCentreOnlyForTheFirstMap) {
    spawnSet = false;  // a new run, whatever tests ran before in this process
    // None of the expected values is 77, so a field that is not set by the default shows up.
    spawnX = spawnY = spawnVX = spawnVY = 77;
    read("world 3000 1000\nmine 1 1\n");
    EXPECT_EQ(1500.0f, spawnX);
    EXPECT_EQ(500.0f, spawnY);
    EXPECT_EQ(0.0f, spawnVX);
    EXPECT_EQ(0.0f, spawnVY);

    MapReport report = read("spawn 10 20 0.5 -0.25\n");
    EXPECT_TRUE(report.spawnSeen);
    EXPECT_EQ(10.0f, spawnX);
    EXPECT_EQ(20.0f, spawnY);
    EXPECT_EQ(0.5f, spawnVX);
    EXPECT_EQ(-0.25f, spawnVY);

    // A later map without "spawn" keeps the previous start.
    report = read("world 800 800\nmine 1 1\n");
    // spawnSeen tells about this one map only, while the spawn point itself lasts from map to map.
    // The centre of this world would be (400, 400), and it must not be used.
    EXPECT_FALSE(report.spawnSeen);
    EXPECT_EQ(10.0f, spawnX);
    EXPECT_EQ(20.0f, spawnY);
    EXPECT_EQ(0.5f, spawnVX);
    EXPECT_EQ(-0.25f, spawnVY);
}

TEST_F(MapFileTest, MapFileCountsEnemiesAfresh) {
    TempDir dir;
    dir.write("level", "enemy3 1 1 0 0 0\nenemy9 2 2 0 0 0\n");
    // A count left over from before: the result must be 2 and not 5 + 2 = 7.
    numEnemies = 5;
    std::string errors;
    const std::string output =
        captureStdout([&] { errors = captureStderr([&] { loadMapFile(dir.path() + "/level"); }); });
    EXPECT_EQ("", output);
    EXPECT_EQ("", errors);
    EXPECT_EQ(2, numEnemies);
}

TEST_F(MapFileTest, BadNumberWarnsAndKeepsWhatWasRead) {
    TempDir dir;
    const std::string path = dir.path() + "/level";
    dir.write("level", "enemy6 1 1 0 0 0\nplanet 3 oops 5 6\nenemy6 7 8 0 0 0\n");
    const std::string errors = captureStderr([&] { loadMapFile(path); });
    EXPECT_EQ(path +
                  ":2: planet y: a number was expected, not \"oops\"; the rest of the map is "
                  "not read\n",
              errors);
    // The enemy before the bad line stays in the world, and the one after it is never read.
    EXPECT_EQ("enemy6", describe(objects));
    EXPECT_EQ(1, numEnemies);
}

TEST_F(MapFileTest, EveryEntryBeyondALimitWarnsOnceUpToTwenty) {
    TempDir dir;
    const std::string path = dir.path() + "/level";
    std::string map = "blackhole 1 1 1 300\n";
    for (int i = 0; i < 24; i++) map += "mine 1 2e6\n";
    dir.write("level", map + "enemy6 1 1 0 0 0\nplanet 3 oops 5 6\n");
    const std::string errors = captureStderr([&] { loadMapFile(path); });
    std::string expected = path +
                           ":1: entry \"blackhole\" at (1, 1) radius 300 is too large for its lens "
                           "(radius over 250): only its black core is drawn\n";
    for (int i = 0; i < 19; i++) {
        expected += path + ":" + std::to_string(i + 2) +
                    ": entry \"mine\" at (1, 2e+06): y 2e+06 is outside -1e+06 to 1e+06; the "
                    "entry makes nothing\n";
    }
    expected += path + ": 5 more messages like those above (tethership-mapcheck lists them all)\n";
    expected += path +
                ":27: planet y: a number was expected, not \"oops\"; the rest of the map is not "
                "read\n";
    EXPECT_EQ(expected, errors);
    EXPECT_EQ("blackhole enemy6", describe(objects));
}

// What a map maker reads about a map: file and line first, one message for a
// word that is no entry name and the numbers after it, the entry meant when
// one is close, and the name of a value that is missing.
struct MessageCase {
    const char* name;
    std::string map;
    std::vector<std::string> messages;
};

void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

class MapMessageTest : public MapFileTest, public testing::WithParamInterface<MessageCase> {};

// The name given to mapMessages is only a prefix for the texts. The map comes from the string, so
// no file of that name is needed.
TEST_P(MapMessageTest, NamesFileLineAndWhatWasMeant) {
    const MessageCase& c = GetParam();
    const MapReport report = read(c.map);
    EXPECT_EQ(c.messages, mapMessages("maps/ember", report));
}

const MessageCase MESSAGE_CASES[] = {
    {"CleanMap", "spawn 1 1 0 0\nenemy1 5 5 0 0 0\n", {}},
    {"MisspeltEntryIsOneMessage",
     "world 2000 2000\n\nPlanet 400 1400 1e11 80\nenemy1 5 5 0 0 0\n",
     {"maps/ember:3: \"Planet\" is no entry name: it and the 4 words after it are skipped (did "
      "you mean \"planet\"?)"}},
    {"OneWordAlone",
     "enemy1 5 5 0 0 0\nblakhole\nmine 1 1\n",
     {"maps/ember:2: \"blakhole\" is no entry name and is skipped (did you mean \"blackhole\"?)"}},
    {"NoHintForAWordFarFromEveryName",
     "# a comment\nmine 1 1\n",
     {"maps/ember:1: \"#\" is no entry name: it and the 2 words after it are skipped"}},
    {"TwoMistakesTwoMessages",
     "enemi3 1 1 0 0 0\nmine 1 1\nspwan 1 1 0 0\n",
     {"maps/ember:1: \"enemi3\" is no entry name: it and the 5 words after it are skipped (did "
      "you mean \"enemy3\"?)",
      "maps/ember:3: \"spwan\" is no entry name: it and the 4 words after it are skipped (did "
      "you mean \"spawn\"?)"}},
    {"WordForAValueNamesTheValue",
     "mine 1 1\nenemy1 400\n  400 0 zero 0\nmine 2 2\n",
     {"maps/ember:3: enemy1 vy: a number was expected, not \"zero\"; the rest of the map is not "
      "read"}},
    {"FileEndsInAnEntry",
     "mine 1 1\nsun 100 100 1e12\n",
     {"maps/ember:2: sun radius: a number was expected but the file ends; the entry makes "
      "nothing"}},
    {"LimitsGetTheirEntrysLine",
     "mine 1 1\n\nworld 10 2000\n",
     {"maps/ember:3: entry \"world\": width 10 is outside 100 to 1e+06; the entry makes "
      "nothing"}},
    {"MessagesInFileOrder",
     "spawn 1 1 0 0\nmine 1 2e6\nfoo 1\nplanet 1 x 1 1\n",
     {"maps/ember:2: entry \"mine\" at (1, 2e+06): y 2e+06 is outside -1e+06 to 1e+06; the entry "
      "makes nothing",
      "maps/ember:3: \"foo\" is no entry name: it and the word after it are skipped",
      "maps/ember:4: planet y: a number was expected, not \"x\"; the rest of the map is not "
      "read"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MapMessageTest, testing::ValuesIn(MESSAGE_CASES),
                         [](const testing::TestParamInfo<MessageCase>& info) {
                             return std::string(info.param.name);
                         });

// EXPECT_EXIT runs the block in a child process, so its output goes to a file that the parent
// reads afterwards. The exit(0) is reached only if loadMapFile returns, and then the test fails,
// as exit code 1 is expected.
TEST(MapFileOpenTest, MissingMapEndsWithoutLineEnd) {
    const std::string out = testOutputPath();
    EXPECT_EXIT(
        {
            redirectStdout(out);
            loadMapFile("/nonexistent/maps/nothing");
            exit(0);
        },
        testing::ExitedWithCode(1), "");
    EXPECT_EQ("Error opening map", readFile(out));
}

TEST(MapFileOpenTest, MissingMapTellsWhichFileOnStandardError) {
    const std::string out = testOutputPath();
    const std::string err = out + ".err";
    EXPECT_EXIT(
        {
            redirectStdout(out);
            freopen(err.c_str(), "w", stderr);
            loadMapFile("/nonexistent/maps/embr");
            exit(0);
        },
        testing::ExitedWithCode(1), "");
    EXPECT_EQ("Error opening map", readFile(out));
    // The text starts with a line end because the message on standard output has none; on a
    // terminal the two would otherwise run together.
    EXPECT_EQ("\n/nonexistent/maps/embr: cannot open the map: No such file or directory\n",
              readFile(err));

    // Chosen from a map list: the list's line that named it follows.
    EXPECT_EXIT(
        {
            redirectStdout(out);
            freopen(err.c_str(), "w", stderr);
            mapNamedAt = "maps/maplist:3";
            loadMapFile("/nonexistent/maps/embr");
            exit(0);
        },
        testing::ExitedWithCode(1), "");
    EXPECT_EQ("Error opening map", readFile(out));
    // mapNamedAt was set in the child process only, so later tests do not see it. The error file
    // is opened with "w" again, which drops the text of the first run.
    EXPECT_EQ(
        "\n/nonexistent/maps/embr: cannot open the map: No such file or directory\n"
        "maps/maplist:3: names this map\n",
        readFile(err));
}

}  // namespace
