// flakeview's icon: a capital K on a cyan square.
#pragma once

#include "../common/icon_art.h"

extern const IconArt flakeviewIcon;
