# flakeview: its parts (CMakeLists.txt's viewer_program) and its Debian
# package's description (CPack indents the lines after the first itself).
viewer_program(flakeview
  GEOMETRY koch.cpp
  WINDOW console.cpp frame.cpp window.cpp icon.cpp picture_export.cpp)

set(PACKAGE_DESCRIPTION
  "Koch snowflake viewer\nDraws the Koch snowflake at a level asked for on the console; the\narrow keys step the level, the mouse zooms and pans, Esc ends the\nprogram.")
