# fillview: as flakeview/program.cmake.
add_library(fillview_geometry STATIC ${CMAKE_CURRENT_LIST_DIR}/hilbert.cpp)
target_link_libraries(fillview_geometry PUBLIC curve_ranges watching)

add_library(fillview_app STATIC
  ${CMAKE_CURRENT_LIST_DIR}/console.cpp ${CMAKE_CURRENT_LIST_DIR}/frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window.cpp ${CMAKE_CURRENT_LIST_DIR}/icon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_export.cpp)
target_link_libraries(fillview_app PUBLIC fillview_geometry shell)

add_executable(fillview ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(fillview PRIVATE fillview_app)

set(PACKAGE_DESCRIPTION
  "Hilbert curve viewer\nDraws the Hilbert curve in one of four orientations at a level asked\nfor on the console; the arrow keys step the level, the mouse zooms and\npans, Esc ends the program.")
