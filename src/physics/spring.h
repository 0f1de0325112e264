// A damped elastic chain between two Objects: grapple lines, tethers between
// caught objects and the chains left hanging on released objects.
#pragma once

#include <SDL/SDL.h>

class Object;

class Spring {
public:
    float stiffness;   // force per pixel of stretch
    float restLength;  // length at which the elastic force is zero
    float lastLength;  // length at the previous update
    float damping;     // force per pixel-per-ms of length change
    Object* first;
    Object* second;

    // The rest length is the distance between the ends at creation.
    Spring(Object* first, Object* second, float stiffness, float damping);
    // Adds the spring's force to both ends.
    void update(int dt);
    // Draws the chain, unless the ends lie across the world seam (render/beams.cpp).
    void draw(SDL_Surface* screen, SDL_Surface* image, int camX, int camY);
};

// Every spring the game makes has these coefficients.
const float CHAIN_STIFFNESS = 1.0f;
const float CHAIN_DAMPING = 3.0f;
