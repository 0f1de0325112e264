#include "render/draw_order.h"

#include "core/object.h"
#include "core/world_lists.h"

int sortOrder[15] = {0, 2, 3, 3, 3, 3, 2, 1, 1, 4, 4, 4, 4, 4, 4};

int getDrawOrder(int type) {
    if (type >= 0 && type <= 14) return sortOrder[type];
    if (type == TYPE_EXPLODING) return 5;
    if (type == TYPE_FLAME) return 1;
    return 6;
}

bool cmpObjectDraw::operator()(const Object* a, const Object* b) const {
    return getDrawOrder(a->type) < getDrawOrder(b->type);
}

// std::list::sort is a stable merge sort: equal layers keep their order from
// frame to frame, the oldest Object first.
void sortDrawables() {
    drawables.sort(cmpObjectDraw());
}
