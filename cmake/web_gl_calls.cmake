# The browser's GL: the shared code, and platform/web with it, compile against
# the compiler's GL, GLU and GLUT headers with only the functions of
# platform/gl_calls.h left to call (platform/web/shared_gl/); and the platform
# library must define each of them. platform/gl_calls.h says why.
set(GL_CALLS_TABLE ${CMAKE_SOURCE_DIR}/platform/gl_calls.h)
set(GL_CALLS_TOOL ${CMAKE_SOURCE_DIR}/tools/gl_calls.py)
set(UNLISTED_GL_DIR ${CMAKE_BINARY_DIR}/generated/shared_gl)
add_custom_command(OUTPUT ${UNLISTED_GL_DIR}/unlisted_gl_calls.h
  COMMAND ${Python3_EXECUTABLE} ${GL_CALLS_TOOL} unlisted ${GL_CALLS_TABLE}
    ${UNLISTED_GL_DIR}/unlisted_gl_calls.h ${CMAKE_CXX_COMPILER}
  DEPENDS ${GL_CALLS_TABLE} ${GL_CALLS_TOOL}
  COMMENT "Listing the GL functions the browser lacks")
add_custom_target(unlisted_gl_calls DEPENDS ${UNLISTED_GL_DIR}/unlisted_gl_calls.h)

# Ahead of the compiler's own headers, for everything that uses GL.
target_include_directories(platform SYSTEM BEFORE PUBLIC
  ${CMAKE_SOURCE_DIR}/platform/web/shared_gl ${UNLISTED_GL_DIR})
add_dependencies(platform unlisted_gl_calls)

add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/gl_calls_defined.stamp
  COMMAND ${Python3_EXECUTABLE} ${GL_CALLS_TOOL} defined ${GL_CALLS_TABLE}
    ${UNLISTED_GL_DIR}/unlisted_gl_calls.h ${CMAKE_NM} $<TARGET_FILE:platform>
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/gl_calls_defined.stamp
  DEPENDS platform $<TARGET_FILE:platform> ${GL_CALLS_TABLE} ${GL_CALLS_TOOL}
  COMMENT "Checking that platform/web defines the GL functions it lists")
add_custom_target(gl_calls_defined ALL DEPENDS ${CMAKE_BINARY_DIR}/gl_calls_defined.stamp)
