# fillview: as flakeview/program.cmake.
viewer_program(fillview
  GEOMETRY hilbert.cpp
  WINDOW console.cpp frame.cpp window.cpp icon.cpp picture_export.cpp)

set(PACKAGE_DESCRIPTION
  "Hilbert curve viewer\nDraws the Hilbert curve in one of four orientations at a level asked\nfor on the console; the arrow keys step the level, the mouse zooms and\npans, Esc ends the program.")
