// Draw order: the layers the world pass draws, low first. Black holes lie
// under everything, bodies under ships, chains and their ends over the hulls,
// shots over all of them and explosions on top.
#pragma once

class Object;

// Layer of each type code 0..14.
extern int sortOrder[15];

// 0..4 from sortOrder for types 0..14; 5 for an explosion (-3); 1 for the
// thrust flame (-2); 6 for anything else (the dead, unknown codes).
int getDrawOrder(int type);

// Less-than for a stable list sort: only the draw order counts, so Objects of
// one layer keep their relative order.
struct cmpObjectDraw {
    bool operator()(const Object* a, const Object* b) const;
};

// Stable sort of drawables by draw order; the list keeps its new order.
void sortDrawables();
