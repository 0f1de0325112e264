#include "game/level.h"

#include <SDL/SDL_mixer.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "assets/images.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "content/data_folders.h"
#include "content/keyword_hint.h"
#include "content/map_file.h"
#include "content/tuning_file.h"
#include "core/connector.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/frame_input.h"
#include "game/frame_loop.h"
#include "game/frame_pacing.h"
#include "game/present.h"
#include "game/startup.h"
#include "game/title_screen.h"
#include "physics/spring.h"
#include "player/hooks.h"

bool bossLevel = false;
std::string bossMapPath;
int bossMusic = 0;
std::string mapPath;
char shipSpritePath[32] = "sprites/ship1.png";
SDL_Surface* shipSprite = nullptr;

static const float PI_F = 3.1415927f;

// A first level chosen on the command line (--map), played instead of the
// first title screen.
static bool directStartPending = false;
static std::string directMapPath;
static std::string directBossMapPath;
static int directBossMusic = 0;
static int directShip = 1;
// The level being played was started with --map and no map list names it, so
// no boss map follows it.
static bool withoutBossMap = false;

bool prepareDirectStart(const std::string& name, int ship, FILE* err) {
    const bool isPath = name.find('/') != std::string::npos;
    const std::string path = isPath ? name : mapFilePath(name);
    if (!isReadableFile(path)) {
        std::vector<std::string> known;
        std::ifstream shipped("maps/maplist");
        std::vector<MapRecord> records = readMapList(shipped);
        for (const MapRecord& own : playerMapRecords()) records.push_back(own);
        for (const MapRecord& record : records) {
            known.push_back(record.name);
            known.push_back(record.bossName);
        }
        const std::string own = playerDataFolder();
        fprintf(err, "tethership: no map called \"%s\" (looked for %s%s)%s\n", name.c_str(),
                isPath ? name.c_str() : ("maps/" + name).c_str(),
                isPath || own.empty() ? "" : (" and " + own + "/maps/" + name).c_str(),
                isPath ? "" : keywordHint(name, known).c_str());
        return false;
    }
    directStartPending = true;
    directMapPath = path;
    directShip = ship;
    directBossMapPath.clear();
    directBossMusic = 0;
    // A map of a map list is followed by its boss map after a win, as when it
    // is chosen on the title screen; any other map by the title screen.
    std::ifstream shipped("maps/maplist");
    std::vector<MapRecord> records = readMapList(shipped);
    for (const MapRecord& own : playerMapRecords()) records.push_back(own);
    for (const MapRecord& record : records) {
        if (!isPath && record.name == name) {
            directBossMapPath = mapFilePath(record.bossName);
            directBossMusic = record.bossMusic;
            break;
        }
    }
    const std::string note = isPath ? "" : mapChoiceNote(name);
    if (!note.empty()) fprintf(err, "tethership: %s\n", note.c_str());
    return true;
}

void startLevel() {
    gameOver = false;
    withoutBossMap = false;
    if (bossLevel) {
        // The ship choice of the last title screen stays in force.
        mapPath = bossMapPath;
    } else if (directStartPending) {
        directStartPending = false;
        snprintf(shipSpritePath, sizeof shipSpritePath, "sprites/ship%d.png", directShip);
        difficulty = directShip - 1;
        mapPath = directMapPath;
        bossMapPath = directBossMapPath;
        bossMusic = directBossMusic;
        withoutBossMap = directBossMapPath.empty();
    } else {
        titleScreen(screen, shipSpritePath, &difficulty, &mapPath);
    }
    shipSprite = loadImage(shipSpritePath);
    loadMapFile(mapPath);
}

void assembleShip() {
    ship = new Object(shipMass, shipRadius, spawnX, spawnY, spawnVX, spawnVY, 0, 0, shipSprite,
                      TYPE_SHIP, shipReloadTime, 1000.0f);
    leftGrapHook = new Object(grapMass, grapRadius, ship->x, ship->y, ship->vx, ship->vy, 0, 0,
                              gHook, TYPE_LEFT_HOOK, grapReloadTime, 1.0f);
    rightGrapHook = new Object(grapMass, grapRadius, ship->x, ship->y, ship->vx, ship->vy, 0, 0,
                               gHook, TYPE_RIGHT_HOOK, grapReloadTime, 1.0f);
    turret = new Object(grapMass, grapRadius, ship->x - 17.0f, ship->y, ship->vx, ship->vy, 0, 0,
                        chainImage, TYPE_TURRET, grapReloadTime, 1.0f);
    Object* flame = new Object(1.0f, 0.0f, 0, 0, 0, 0, 0, 0, nullptr, TYPE_FLAME, 1, 1.0f);

    objects.push_back(ship);
    objects.push_back(leftGrapHook);
    objects.push_back(rightGrapHook);
    drawables.push_back(ship);
    drawables.push_back(leftGrapHook);
    drawables.push_back(rightGrapHook);
    drawables.push_back(flame);
    dynamicMasses.push_back(ship);
    dynamicMasses.push_back(leftGrapHook);
    dynamicMasses.push_back(rightGrapHook);

    // The turret hangs behind the ship's centre (on it for ship 0), hands the
    // chains' pull to the ship and always has heading 0.
    float turretDist = 17.0f;
    float turretAngle = PI_F;
    if (difficulty == 0) {
        turretDist = 0;
        turretAngle = 0;
    } else if (difficulty == 1) {
        turretDist = 22.0f;
    }
    ship->addChild(turret, turretDist, turretAngle, 0, true, true, true, false);
    leftHookConnector = turret->addChild(leftGrapHook, 0, 0, 0, false, false, false, false);
    rightHookConnector = turret->addChild(rightGrapHook, 0, 0, 0, false, false, false, false);
    // The flame sits 45 px behind the ship and points with it (pi + pi).
    ship->addChild(flame, 45.0f, PI_F, PI_F, true, false, false, false);
    ship->flame = flame;
}

void showEndScreen(SDL_Surface* image) {
    SDL_Rect origin = {0, 0, 0, 0};
    SDL_BlitSurface(image, nullptr, screen, &origin);
    const Uint32 start = frameInput().getTicks();
    do {
        presentScreen();
        paceFrame();
    } while (frameInput().getTicks() - start <= END_SCREEN_TIME);
}

void runLevel() {
    for (;;) {
        switch (runFrame()) {
            case FRAME_CONTINUE:
                continue;
            case FRAME_ESCAPE:
                return;
            case FRAME_GAME_OVER:
                showEndScreen(gameOverImage);
                return;
            case FRAME_VICTORY:
                showEndScreen(victoryImage);
                music = nullptr;
                return;
        }
    }
}

void disposeWorld() {
    dynamicMasses.clear();
    attractingMasses.clear();
    drawables.clear();
    ennemies.clear();
    // The hooks are in objects but belong to the turret, which the ship's
    // destructor deletes; skip them here so nothing is deleted twice.
    for (Object* object : objects) {
        if (object && object != leftGrapHook && object != rightGrapHook) delete object;
    }
    objects.clear();
    for (Spring* spring : springs) delete spring;
    springs.clear();
    for (Connector* connector : connectors) delete connector;
    connectors.clear();

    ship = nullptr;
    turret = nullptr;
    leftGrapHook = nullptr;
    rightGrapHook = nullptr;
    leftHookConnector = nullptr;
    rightHookConnector = nullptr;
}

void endLevel() {
    levelRunning = false;
    Mix_Pause(thrustChannel);
    // Only a won ordinary level leads into its boss level; its track fades
    // out and the boss track starts once it has stopped.
    // (A map started with --map that no map list names has no boss map.)
    if (!bossLevel && !gameOver && numEnemies <= 0 && !withoutBossMap) {
        bossLevel = true;
        fadeOutMusic(1000);
    } else {
        bossLevel = false;
    }

    disposeLevel();
}

void disposeLevel() {
    disposeWorld();
    // Images made for this level only.
    SDL_FreeSurface(shipSprite);
    shipSprite = nullptr;
    freeMapImages();
}

void playLevel() {
    startLevel();
    assembleShip();
    resetFrameLoop();
    resetHookState();
    runLevel();
    endLevel();
}

void levelCycle() {
    for (;;) playLevel();
}
