// The fixed assets loaded once at start-up and kept for the whole run.
#pragma once

// Loads the sound effects and music tracks (no checks: a missing sound plays
// nothing).
void loadSounds();
// Loads every fixed image, fixes the layer factors and hides the cursor.
void loadImages();
