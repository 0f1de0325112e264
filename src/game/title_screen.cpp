#include "game/title_screen.h"

#include <SDL/SDL_gfxPrimitives.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "assets/images.h"
#include "content/data_folders.h"
#include "content/map_file.h"
#include "content/number_reading.h"
#include "core/screen_size.h"
#include "game/frame_input.h"
#include "game/frame_pacing.h"
#include "game/level.h"
#include "game/present.h"
#include "game/startup.h"

namespace {

const Uint32 YELLOW = 0xFFFF00FF;
const Uint32 BLACK = 0x000000FF;
const Uint32 WHITE = 0xFFFFFFFF;
const Uint32 SHIP_BOX_COLOURS[3] = {0x0000FFFF, 0x00FFFFFF, 0xFF0000FF};

int wrap(int value, int last) {
    if (value > last) return 0;
    if (value < 0) return last;
    return value;
}

}  // namespace

std::vector<MapRecord> readMapList(std::istream& in) {
    // Read whole, so that each record can say on which line it starts.
    const std::string whole = readAll(in);
    const LineIndex lines(whole);
    std::istringstream text(whole);
    int count = 0;
    if (!(text >> count)) return {};
    std::vector<MapRecord> records;
    MapRecord record;
    for (;;) {
        if (count > 0 && static_cast<int>(records.size()) >= count) break;
        text >> std::ws;
        const std::streampos at = text.tellg();
        if (!(text >> record.name >> record.bossName >> record.bossMusic)) break;
        record.line = at == std::streampos(-1) ? 0 : lines.lineOf(at);
        records.push_back(record);
    }
    return records;
}

std::vector<MapRecord> playerMapRecords() {
    const std::string path = playerMapListPath();
    if (path.empty() || !isReadableFile(path)) return {};
    std::ifstream file(path.c_str());
    std::vector<MapRecord> records = readMapList(file);
    for (MapRecord& record : records) record.list = path;
    return records;
}

void titleScreen(SDL_Surface* screen, char* shipSpritePath, int* difficulty, std::string* mapPath) {
    if (!screen) {
        printf("Unable to set %dx%d video: %s\n", SCREEN_WIDTH, SCREEN_HEIGHT, SDL_GetError());
        exit(1);
    }
    SDL_Surface* title = loadAlphaImage("main/titlescreen.png");

    std::ifstream file("maps/maplist");
    if (!file) {
        printf("Error opening data");
        fflush(stdout);
        fprintf(stderr, "\nmaps/maplist: cannot open the map list: %s\n", strerror(errno));
        exit(1);
    }
    std::vector<MapRecord> maps = readMapList(file);
    file.close();
    for (MapRecord& record : maps) record.list = "maps/maplist";
    // The player's own maps follow the shipped ones.
    for (const MapRecord& own : playerMapRecords()) maps.push_back(own);
    if (maps.empty()) {
        printf("NO MAPS");
        fflush(stdout);
        fprintf(stderr,
                "\nmaps/maplist: the list names no map (it holds a count, then per map its "
                "name, its boss map's name and a music number)\n");
        exit(0);
    }
    const int lastMap = static_cast<int>(maps.size()) - 1;

    FrameInput& input = frameInput();
    int shipChoice = 0;
    int row = 0;
    int mapChoice = 0;
    int shownPicture[4] = {};
    bool shownOnce = false;
    for (;;) {
        input.pumpEvents();
        Uint8* keys = input.getKeyState();

        // Keys are read from the key state when each key-down is handled, not
        // from the event. The choice follows the row shown when the frame
        // began, so Right and Up pressed together on the ship row raise the
        // ship choice twice while the row toggles twice.
        const int shownRow = row;
        bool exposed = false;
        SDL_Event event;
        while (input.pollEvent(&event)) {
            if (event.type == SDL_QUIT) exit(0);
            // The window was uncovered or restored: show the picture again.
            if (event.type == SDL_VIDEOEXPOSE || event.type == SDL_ACTIVEEVENT) exposed = true;
            if (event.type != SDL_KEYDOWN) continue;
            if (keys[SDLK_ESCAPE]) exit(0);
            int& choice = shownRow == 1 ? mapChoice : shipChoice;
            if (keys[SDLK_RIGHT]) {
                choice++;
            } else if (keys[SDLK_LEFT]) {
                choice--;
            }
            if (keys[SDLK_UP]) {
                row++;
            } else if (keys[SDLK_DOWN]) {
                row--;
            }
        }

        // The row marker follows the row before it wraps round.
        const int markedRow = row;
        const int dot = markedRow != 1 ? 0 : keys[SDLK_LEFT] ? 1 : keys[SDLK_RIGHT] ? 2 : 0;
        shipChoice = wrap(shipChoice, 2);
        row = wrap(row, 1);
        mapChoice = wrap(mapChoice, lastMap);

        if (keys[SDLK_SPACE]) break;

        // The screen is static: a frame is drawn and shown only when what it
        // shows changed, which spares the X server a full picture 120 times
        // a second.
        const int picture[4] = {markedRow, dot, shipChoice, mapChoice};
        if (!shownOnce || exposed || memcmp(picture, shownPicture, sizeof picture) != 0) {
            SDL_Rect origin = {0, 0, 0, 0};
            SDL_BlitSurface(title, nullptr, screen, &origin);
            if (markedRow == 1) {
                rectangleColor(screen, 320, 375, 450, 435, YELLOW);
                if (dot == 1) {
                    filledCircleColor(screen, 47, 500, 5, BLACK);
                } else if (dot == 2) {
                    filledCircleColor(screen, 750, 500, 5, BLACK);
                }
            } else {
                rectangleColor(screen, 320, 105, 450, 160, YELLOW);
            }
            rectangleColor(screen, 125 + 200 * shipChoice, 165, 275 + 200 * shipChoice, 340,
                           SHIP_BOX_COLOURS[shipChoice]);
            const std::string& name = maps[mapChoice].name;
            stringColor(screen, 400 - 4 * static_cast<int>(name.size()), 500, name.c_str(),
                        WHITE);
            presentScreen();
            memcpy(shownPicture, picture, sizeof picture);
            shownOnce = true;
        }
        paceFrame();
    }

    snprintf(shipSpritePath, 18, "sprites/ship%d.png", shipChoice + 1);
    *difficulty = shipChoice;
    *mapPath = mapFilePath(maps[mapChoice].name);
    // The boss map was named on the same line.
    mapNamedAt = maps[mapChoice].list + ":" + std::to_string(maps[mapChoice].line);
    bossMapPath = mapFilePath(maps[mapChoice].bossName);
    for (const std::string& name : {maps[mapChoice].name, maps[mapChoice].bossName}) {
        const std::string note = mapChoiceNote(name);
        if (!note.empty()) fprintf(stderr, "tethership: %s\n", note.c_str());
    }
    bossMusic = maps[mapChoice].bossMusic;
    // The title image is loaded anew on every visit; free it so visits do not
    // pile up.
    SDL_FreeSurface(title);
}
