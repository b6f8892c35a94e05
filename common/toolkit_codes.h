// The numbers a GLUT toolkit hands the handlers for the mouse's buttons and
// the arrow, page and Home keys, as freeglut numbers them: the view and the level keys
// read them without including the toolkit, and the shell, which does,
// checks that they agree (shell/keys.cpp, shell/mouse.cpp).
#pragma once

namespace toolkit {

constexpr int leftButton = 0;
constexpr int middleButton = 1;
constexpr int rightButton = 2;
// A wheel's notches come as presses of buttons of their own.
constexpr int wheelAway = 3;
constexpr int wheelToward = 4;
constexpr int wheelLeftward = 5;
constexpr int wheelRightward = 6;

constexpr int buttonDown = 0;
constexpr int buttonUp = 1;

constexpr int keyLeft = 100;
constexpr int keyRight = 102;
constexpr int keyPageUp = 104;
constexpr int keyPageDown = 105;
constexpr int keyHome = 106;

}  // namespace toolkit
