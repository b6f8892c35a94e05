// flakeview's icon: a capital K on a cyan square.
#pragma once

#include "../common/window_icon.h"

extern const IconArt flakeviewIcon;
