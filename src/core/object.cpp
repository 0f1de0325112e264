#include "core/object.h"

#include "core/connector.h"
#include "core/world_lists.h"

Object::Object(float mass, float radius, float x, float y, float vx, float vy, float angle,
               float spin, SDL_Surface* sprite, int type, int reloadTime, float health)
    : mass(mass),
      radius(radius),
      x(x),
      y(y),
      vx(vx),
      vy(vy),
      angle(angle),
      spin(spin),
      fx(0),
      fy(0),
      hitFlash(false),
      loaded(true),
      grappled(false),
      hidden(false),
      health(health),
      type(type),
      reloadTime(reloadTime),
      reloadTimer(0),
      enemyKind(-1),
      sprite(sprite),
      lensMap(nullptr),
      coreOnly(false),
      turretLink1(nullptr),
      turretLink2(nullptr),
      owner(this),
      flame(nullptr),
      children(nullptr) {}

// An Object owns its attached children: destroying it takes each child out of
// drawables, destroys the child (and so its own children), and deletes the
// Connector after taking it out of connectors. The other world lists are the
// business of the clean-up and the level end, which unlink before deleting.
Object::~Object() {
    delete[] lensMap;
    if (children) {
        for (Connector* c : *children) {
            drawables.remove(c->child);
            delete c->child;
            connectors.remove(c);
            delete c;
        }
        delete children;
    }
}
