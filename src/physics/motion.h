// The motion update (Object::update, declared with Object) and what it does
// with a velocity that is no finite number.
#pragma once

// v itself when finite; 0 for an infinite velocity or one that is not a number.
float finiteSpeed(float v);
