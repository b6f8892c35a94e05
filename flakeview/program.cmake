# flakeview: the geometry without window code, then the windowed parts, then
# the program; its Debian package's description (CPack indents the lines
# after the first itself).
add_library(flakeview_geometry STATIC ${CMAKE_CURRENT_LIST_DIR}/koch.cpp)
target_link_libraries(flakeview_geometry PUBLIC curve_ranges watching)

add_library(flakeview_app STATIC
  ${CMAKE_CURRENT_LIST_DIR}/console.cpp ${CMAKE_CURRENT_LIST_DIR}/frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window.cpp ${CMAKE_CURRENT_LIST_DIR}/icon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_export.cpp)
target_link_libraries(flakeview_app PUBLIC flakeview_geometry shell)

add_executable(flakeview ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(flakeview PRIVATE flakeview_app)

set(PACKAGE_DESCRIPTION
  "Koch snowflake viewer\nDraws the Koch snowflake at a level asked for on the console; the\narrow keys step the level, the mouse zooms and pans, Esc ends the\nprogram.")
