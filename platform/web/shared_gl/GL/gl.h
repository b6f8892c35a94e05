// The shared code's <GL/gl.h> in the browser: the compiler's, with only the
// functions platform/web implements to call (listed_only.h).
#include <GL/listed_only.h>
