// fillview's icon: a capital H on a green square.
#pragma once

#include "../common/window_icon.h"

extern const IconArt fillviewIcon;
