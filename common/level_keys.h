// The arrow keys' rule, the same in both viewers: Left lowers and Right
// raises the level by one, only while it stays within [lowest, highest].
#pragma once

#include "toolkit_codes.h"

// Returns whether the level changed, that is whether a redraw is due.
inline bool stepLevel(int key, int& level, int lowest, int highest)
{
    if (key == toolkit::keyLeft && level > lowest) {
        --level;
        return true;
    }
    if (key == toolkit::keyRight && level < highest) {
        ++level;
        return true;
    }
    return false;
}
