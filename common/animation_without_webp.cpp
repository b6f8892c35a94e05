// The browser's build writes no WebP: its page records GIF alone (Snimi),
// and libwebp would be a third of each program's WebAssembly.
#include "animation_encoder.h"

std::unique_ptr<AnimationWriter::Encoder> makeWebpEncoder(int, int, std::FILE*)
{
    return nullptr;
}
