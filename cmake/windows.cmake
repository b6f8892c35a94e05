# The Windows build (scripts/windows-build.sh cross-builds it): each program
# carries its icon as the resource GLUT_ICON, which freeglut gives its window
# class, and a manifest that makes it aware of each monitor's DPI; a zip
# holds both programs and a README; the benchmarks are built to be run by
# hand.

# The icon writer runs during the build, so in a cross build it comes ready
# made for the build host.
if(CMAKE_CROSSCOMPILING)
  set(CURVES_ICON_TOOL "" CACHE FILEPATH "tools/icon_ico.cpp built for the build host")
  if(NOT CURVES_ICON_TOOL)
    message(FATAL_ERROR "A cross build needs CURVES_ICON_TOOL (see scripts/windows-build.sh)")
  endif()
  set(icon_tool ${CURVES_ICON_TOOL})
else()
  add_executable(icon_ico tools/icon_ico.cpp ${ICON_SOURCES})
  target_link_libraries(icon_ico PRIVATE icon_art)
  target_include_directories(icon_ico PRIVATE ${CMAKE_BINARY_DIR}/generated)
  set(icon_tool icon_ico)
endif()

enable_language(RC)
foreach(program ${PROGRAMS})
  set(ico ${CMAKE_BINARY_DIR}/icons/${program}.ico)
  set(rc ${CMAKE_BINARY_DIR}/icons/${program}.rc)
  add_custom_command(OUTPUT ${ico}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
    COMMAND ${icon_tool} ${program} ${ico}
    DEPENDS ${icon_tool}
    COMMENT "Writing ${program} icon (16x16, 32x32)")
  # Resource 1 of type 24 is the executable's manifest: aware of each
  # monitor's DPI.
  set(manifest ${CMAKE_SOURCE_DIR}/platform/windows/dpi-aware.manifest)
  file(CONFIGURE OUTPUT ${rc}
    CONTENT "GLUT_ICON ICON \"${ico}\"\n1 24 \"${manifest}\"\n")
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${ico};${manifest}")
  target_sources(${program} PRIVATE ${rc} ${ico})
endforeach()

# curveviewers-<version>-win64.zip: one folder with both programs, a README and
# the licences of what they carry.
set(package curveviewers-${PROJECT_VERSION}-win64)
configure_file(packaging/windows-README.txt ${CMAKE_BINARY_DIR}/${package}/README.txt
  @ONLY NEWLINE_STYLE WIN32)
# The licences of the typeface and of the image libraries (giflib, libwebp)
# the programs carry.
set(licence_files)
foreach(licence dejavu-fonts-LICENSE.txt giflib-LICENSE.txt libwebp-LICENSE.txt)
  configure_file(packaging/${licence} ${CMAKE_BINARY_DIR}/${package}/${licence}
    @ONLY NEWLINE_STYLE WIN32)
  list(APPEND licence_files ${CMAKE_BINARY_DIR}/${package}/${licence})
endforeach()
set(program_files)
foreach(program ${PROGRAMS})
  list(APPEND program_files $<TARGET_FILE:${program}>)
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${package}.zip
  COMMAND ${CMAKE_COMMAND} -E copy ${program_files} ${package}/
  COMMAND ${CMAKE_COMMAND} -E rm -f ${package}.zip
  COMMAND ${CMAKE_COMMAND} -E tar cf ${package}.zip --format=zip ${package}
  DEPENDS ${PROGRAMS} ${CMAKE_BINARY_DIR}/${package}/README.txt ${licence_files}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Packing ${package}.zip")
add_custom_target(windows_zip ALL DEPENDS ${CMAKE_BINARY_DIR}/${package}.zip)

add_subdirectory(tests/support)
add_subdirectory(bench)
