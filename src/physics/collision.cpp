#include "physics/collision.h"

// The sweep tests candidates eight at a time with SSE where the build does
// its floating point with SSE; the x87 build uses no SSE at all and tests
// them one at a time, on integers first. Both reach the same decisions on the
// same floats.
#ifdef __SSE2_MATH__
#include <emmintrin.h>
#endif

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/det_math.h"
#include "core/object.h"
#include "physics/collision_response.h"

namespace {

// The ship and its hooks never collide with each other.
bool isShipOrHook(int32_t type) {
    return type >= TYPE_SHIP && type <= TYPE_RIGHT_HOOK;
}

// What the sweep reads of one object, contiguous in memory so that the inner
// loop does not chase pointers. The copies are refreshed after every response,
// which is the only thing that changes them during a pass, so the sweep sees
// exactly what the objects hold.
struct SweepEntry {
    float left;  // x - radius: the sort key
    float x;
    float y;
    float radius;
    int32_t type;
    Object* object;
};

SweepEntry entryOf(Object* o) {
    return {o->x - o->radius, o->x, o->y, o->radius, o->type, o};
}

// Kept between passes so that their storage is reused: a pass allocates only
// when the list has outgrown every earlier size. `nodes` holds the list's
// positions, so that only the places whose object changed are rewritten.
std::vector<SweepEntry> entries;
std::vector<std::list<Object*>::iterator> nodes;
std::vector<Object*> previousOrder;
// Left edges, y and radii in sweep order, one array each, for the test of
// eight candidates at once; padded by one group of lanes that ends any scan.
const size_t LANES = 8;
const int PREFETCH_DISTANCE = 16;
std::vector<float> lefts;
std::vector<float> ys;
std::vector<float> radii;

bool lessByLeftEdge(const Object* a, const Object* b) {
    return cmpObjectX(a, b);
}

// Between two steps few objects change places, so an insertion sort does
// little more than check the order. A list in no particular order (the first
// step of a level) goes through the list's own merge sort instead. Both sorts
// are stable and so give the same order.
void sortByLeftEdge(std::list<Object*>* list) {
    entries.clear();
    nodes.clear();
    previousOrder.clear();
    // The objects lie all over memory in this order: ask for each a few
    // places ahead so that the reads overlap.
    auto ahead = list->begin();
    for (int k = 0; k < PREFETCH_DISTANCE && ahead != list->end(); k++) ++ahead;
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (ahead != list->end()) __builtin_prefetch(*ahead++);
        entries.push_back(entryOf(*it));
        nodes.push_back(it);
        previousOrder.push_back(*it);
    }
    const size_t n = entries.size();
    size_t budget = 8 * n + 64;  // entries moved before giving up on insertion
    size_t first = n;            // first place that changed
    size_t last = 0;             // last place that changed
    for (size_t i = 1; i < n; i++) {
        if (!(entries[i].left < entries[i - 1].left)) continue;
        const SweepEntry e = entries[i];
        size_t j = i;
        do {
            entries[j] = entries[j - 1];
            --j;
        } while (j > 0 && e.left < entries[j - 1].left);
        entries[j] = e;
        if (i - j > budget) {
            // The list's own merge sort, on a copy of the list as it came: the
            // order is written back into the list's nodes instead of relinking
            // them, so the nodes stay in the order they were made in memory
            // and every later walk of the list reads them one after another.
            std::list<Object*> sorted(previousOrder.begin(), previousOrder.end());
            sorted.sort(lessByLeftEdge);
            size_t k = 0;
            for (Object* o : sorted) {
                *nodes[k] = o;
                entries[k++] = entryOf(o);
            }
            return;
        }
        budget -= i - j;
        if (j < first) first = j;
        last = i;
    }
    for (size_t k = first; k <= last && k < n; k++) {
        if (previousOrder[k] != entries[k].object) *nodes[k] = entries[k].object;
    }
}

#ifndef __SSE2_MATH__

// The x87 build makes the two tests that reject nearly every candidate on
// integers: there every float comparison goes through loads and stores in
// memory. The integer tests give exactly the answers of the float ones (the
// stop) or reject only what the float test would reject (the band); the float
// test follows for what passes.
std::vector<int32_t> leftKeys;
std::vector<int32_t> yLows;
std::vector<int32_t> yHighs;

// An integer that orders like the float: its bits, with the negative values
// turned around and -0 taken as +0. A NaN compares false with everything; it
// gets nanKey, which the caller chooses so that it compares false too.
int32_t orderKey(float f, int32_t nanKey) {
    if (f != f) return nanKey;
    if (f == 0.0f) return 0;
    int32_t bits;
    memcpy(&bits, &f, sizeof bits);
    return bits >= 0 ? bits : bits ^ 0x7fffffff;
}

// Whole numbers around the circle's extent in y, at least one beyond on each
// side (truncated, which is cheaper than floor and ceil on the x87 unit, with
// a margin of two). Two circles whose bands do not meet are more than their
// radii apart in y, so |dy| >= rs holds in float too (rounding keeps the order
// of values). Extents beyond the range of int, or not numbers, meet every band
// and leave the decision to the float test.
void yBand(float y, float radius, int32_t* low, int32_t* high) {
    const double LIMIT = 1e9;
    const double top = static_cast<double>(y) - static_cast<double>(radius);
    const double bottom = static_cast<double>(y) + static_cast<double>(radius);
    if (!(top > -LIMIT && top < LIMIT && bottom > -LIMIT && bottom < LIMIT)) {
        *low = INT32_MIN;
        *high = INT32_MAX;
        return;
    }
    *low = static_cast<int32_t>(top) - 2;
    *high = static_cast<int32_t>(bottom) + 2;
}

#endif

void copyLanes(size_t k) {
    lefts[k] = entries[k].left;
    ys[k] = entries[k].y;
    radii[k] = entries[k].radius;
#ifndef __SSE2_MATH__
    // A left edge that is not a number never stops a scan.
    leftKeys[k] = orderKey(entries[k].left, INT32_MIN);
    yBand(entries[k].y, entries[k].radius, &yLows[k], &yHighs[k]);
#endif
}

void buildLanes() {
    const size_t n = entries.size();
    lefts.resize(n + LANES);
    ys.resize(n + LANES);
    radii.resize(n + LANES);
#ifndef __SSE2_MATH__
    leftKeys.resize(n + LANES);
    yLows.resize(n + LANES);
    yHighs.resize(n + LANES);
#endif
    for (size_t k = 0; k < n; k++) copyLanes(k);
    for (size_t k = n; k < n + LANES; k++) {
        lefts[k] = INFINITY;
        ys[k] = 0.0f;
        radii[k] = 0.0f;
#ifndef __SSE2_MATH__
        leftKeys[k] = INT32_MAX;
        yLows[k] = 0;
        yHighs[k] = 0;
#endif
    }
}

// The rest of the tests for a pair that is within reach along x and y; true
// when the pair overlapped and got its response.
bool collide(size_t i, size_t j) {
    SweepEntry& a = entries[i];
    SweepEntry& b = entries[j];
    if (isShipOrHook(a.type) && isShipOrHook(b.type)) return false;
    if (a.type == TYPE_TURRET || b.type == TYPE_TURRET) return false;
    if (a.type < 0 || b.type < 0) return false;
    const float dy = b.y - a.y;
    const float rs = a.radius + b.radius;
    const float dx = b.x - a.x;
    const float d = static_cast<float>(detHypot(static_cast<double>(dx), static_cast<double>(dy)));
    // Circles that only touch do not collide.
    if (d >= rs) return false;
    respond(a.object, b.object, dx, dy, d, rs);
    a = entryOf(a.object);
    b = entryOf(b.object);
    copyLanes(i);
    copyLanes(j);
    return true;
}

#ifdef __SSE2_MATH__

// Of four objects from left on: which left edges are at or beyond right.
inline unsigned stopsAt(const float* left, __m128 right) {
    return static_cast<unsigned>(_mm_movemask_ps(_mm_cmpge_ps(_mm_loadu_ps(left), right)));
}

// Of four objects from y, radius on: which are not |dy| >= rs away from a.
inline unsigned nearAt(const float* y, const float* radius, __m128 aY, __m128 aRadius) {
    const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 dy = _mm_sub_ps(_mm_loadu_ps(y), aY);
    const __m128 rs = _mm_add_ps(aRadius, _mm_loadu_ps(radius));
    return static_cast<unsigned>(_mm_movemask_ps(_mm_cmpnge_ps(_mm_and_ps(dy, absMask), rs)));
}

// The object at i as it is now, tested against eight candidates at once, with
// SSE: which left edges stop the scan, and which candidates are |dy| < rs
// away. These are the same comparisons of the same floats as one at a time,
// so the outcome is too.
struct Probe {
    const float* left = lefts.data();
    const float* y = ys.data();
    const float* radius = radii.data();
    __m128 aRight;
    __m128 aY;
    __m128 aRadius;

    explicit Probe(size_t i)
        : aRight(_mm_set1_ps(entries[i].x + entries[i].radius)),
          aY(_mm_set1_ps(entries[i].y)),
          aRadius(_mm_set1_ps(entries[i].radius)) {}

    void test(size_t j, unsigned* stops, unsigned* near) const {
        *stops = stopsAt(left + j, aRight) | stopsAt(left + j + 4, aRight) << 4;
        *near = nearAt(y + j, radius + j, aY, aRadius) |
                nearAt(y + j + 4, radius + j + 4, aY, aRadius) << 4;
    }
};

// The lanes test |dy| < rs exactly already.
inline bool nearInY(size_t, size_t) {
    return true;
}

#else

// The object at i as it is now, tested against eight candidates, without
// branches, on the integer keys: which left edges stop the scan, and which y
// bands meet its own. A right edge that is not a number stops no scan.
struct Probe {
    int32_t rightKey;
    int32_t low;
    int32_t high;

    explicit Probe(size_t i)
        : rightKey(orderKey(entries[i].x + entries[i].radius, INT32_MAX)),
          low(yLows[i]),
          high(yHighs[i]) {}

    void test(size_t j, unsigned* stops, unsigned* near) const {
        const int32_t* const left = leftKeys.data() + j;
        const int32_t* const top = yLows.data() + j;
        const int32_t* const bottom = yHighs.data() + j;
        unsigned s = 0;
        unsigned m = 0;
        for (size_t k = 0; k < LANES; k++) {
            s |= static_cast<unsigned>(left[k] >= rightKey) << k;
            m |= static_cast<unsigned>((bottom[k] >= low) & (top[k] <= high)) << k;
        }
        *stops = s;
        *near = m;
    }
};

// The bands only rule out; what passes them gets the float test, which, like
// the SSE one, keeps a pair whose distance is not a number.
inline bool nearInY(size_t i, size_t k) {
    return !(std::fabs(ys[k] - ys[i]) >= radii[i] + radii[k]);
}

#endif

// Of the candidates from j on marked in near, lowest first: the first that
// collided with the object at i, or none.
size_t firstCollision(size_t i, size_t j, unsigned near) {
    while (near) {
        const size_t k = j + static_cast<size_t>(__builtin_ctz(near));
        near &= near - 1;
        if (nearInY(i, k) && collide(i, k)) return k;
    }
    return SIZE_MAX;
}

// Every later object for the object at i, in order, until one whose left edge
// is at or beyond its right edge (sorted by left edge, nothing after that one
// can reach it). Eight candidates are tested at a time for that stop and for
// being near in y, the test that rejects nearly all of them; the few left are
// taken one by one, in order. A response moves both objects, so the scan goes
// on after the second with the first one's new place.
void sweep(size_t i, size_t n) {
    size_t j = i + 1;
    while (j < n) {
        const Probe a(i);
        for (;; j += LANES) {
            if (j >= n) return;
            unsigned stops;
            unsigned near;
            a.test(j, &stops, &near);
            size_t lanes = stops ? static_cast<size_t>(__builtin_ctz(stops)) : LANES;
            if (lanes > n - j) lanes = n - j;
            near &= (1u << lanes) - 1;
            const size_t hit = firstCollision(i, j, near);
            if (hit != SIZE_MAX) {
                j = hit + 1;
                break;
            }
            if (lanes < LANES) return;
        }
    }
}

}  // namespace

bool cmpObjectX(const Object* a, const Object* b) {
    return a->x - a->radius < b->x - b->radius;
}

void collisionDetect(std::list<Object*>* list) {
    sortByLeftEdge(list);
    buildLanes();
    const size_t n = entries.size();
    for (size_t i = 0; i < n; i++) sweep(i, n);
}
