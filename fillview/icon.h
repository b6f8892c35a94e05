// fillview's icon: a capital H on a green square.
#pragma once

#include "../common/icon_art.h"

extern const IconArt fillviewIcon;
