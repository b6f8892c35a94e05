// The frame: the snowflake under three lines of bitmap text.
#pragma once

#include "../common/picture.h"

#include <string>
#include <vector>

void onDisplay();
void drawText(std::string text, double x, double y);
std::string levelLabel();

// The three labels, top down, at their places in the overlay's -1..1
// mapping: what the window draws and an exported picture shows.
std::vector<PictureLabel> overlayLabels();

// Draws the snowflake at the current level from a vertex buffer that is
// rebuilt only when the level has changed since the last call: only the
// parts of it that the window can show, with one draw call where the driver
// allows.
void drawCachedSnowflake();
