#include "frame.h"

#include "../platform/platform.h"

void drawBitmapLine(const std::string& text, double x, double y)
{
    drawBitmapText(text, x, y);
}

const char* openGlErrorText(unsigned int error)
{
    return glErrorText(error);
}

void announcePicture(int level, char orientation)
{
    reportPicture(level, orientation);
}
