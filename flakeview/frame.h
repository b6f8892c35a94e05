// The frame: the snowflake under three lines of bitmap text.
#pragma once

#include <string>

void onDisplay();
void drawText(std::string text, double x, double y);
std::string levelLabel();
