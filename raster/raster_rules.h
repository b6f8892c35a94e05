// The pixel rules: which pixels the desktop's renderer, Mesa's llvmpipe,
// fills for lines of any width and for bitmap text, and the driver's
// matrices. The browser and the PNG export fill exactly these pixels, where
// no OpenGL driver of the desktop's draws them. Pure arithmetic, no OpenGL.
//
// The renderer's steps are those of Mesa 22.3: the fixed-function vertex
// program and the draw module's viewport and clip stages
// (src/gallium/auxiliary/draw), llvmpipe's line set-up
// (src/gallium/drivers/llvmpipe/lp_setup_line.c) and its edge functions, and
// the raster position and glBitmap of src/mesa/main. Expressions keep the
// renderer's types (float, or double where a double constant takes part), so
// that each rounding happens where it happens there, and the same
// coordinates land on the same side of every pixel centre.
#pragma once

#include "bitmap_text.h"  // the raster position and the 9 x 15 glyphs
#include "device.h"       // a window on a finer device
#include "lines.h"        // wide lines: their state, transform, clipping, set-up
#include "matrices.h"     // the driver's orthographic and identity matrices
#include "pixel_mask.h"   // the pixels filled, and their spans
