// The frame: the snowflake under three lines of bitmap text, and the report
// of an OpenGL error that a frame or a reshape left behind.
#pragma once

#include "../common/picture.h"

#include <string>
#include <vector>

void onDisplay();
void drawText(std::string text, double x, double y);
std::string levelLabel();

// The three labels, top down, at their places in the overlay's -1..1
// mapping: what the window draws and an exported picture shows.
std::vector<SceneLabel> overlayLabels();

// Draws the snowflake at the current level from the shell's stored curve,
// walked again only when the level has changed: only the parts of it that
// the window can show.
void drawCachedSnowflake();

// Reports one pending OpenGL error on standard error ("OpenGL ERROR: " and
// GLU's words for it); once none is pending it disarms itself.
void onIdle();

// Arms onIdle so that it reports any OpenGL error left behind. onIdle disarms
// itself once no error is pending, so an untouched window costs no CPU.
void watchForGlErrors();
