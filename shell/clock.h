// The clock that moves a followed level change and the pen: a toolkit timer
// about sixty times a second while something moves by itself, none at rest,
// so that a window at rest costs no processor time.
#pragma once

// Starts the ticks if something moves and they are not running.
void keepTicking();
