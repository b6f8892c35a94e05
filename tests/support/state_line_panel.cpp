// Test-only: the state line's panel as the desktop window draws it, for the
// end-to-end tests to find in the window's pixels exactly.
//
// Usage: state_line_panel WIDTH HEIGHT TEXT OUT.png writes the panel of TEXT
// in a WIDTH x HEIGHT window's style as a PNG and prints where it stands in
// the window: its top left corner, "LEFT TOP".
#include "common/window_text.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: state_line_panel WIDTH HEIGHT TEXT OUT.png\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const TextStyle style = windowTextStyle(width, height);
    const TextPanel& panel = textPanel({argv[3]}, style);
    // The panel's rows run from the bottom, as glDrawPixels takes them.
    std::vector<unsigned char> rows(panel.rgb.size());
    const std::size_t stride = static_cast<std::size_t>(panel.width) * 3;
    for (int y = 0; y < panel.height; ++y)
        std::copy(panel.rgb.begin() + (panel.height - 1 - y) * stride,
                  panel.rgb.begin() + (panel.height - y) * stride, rows.begin() + y * stride);
    if (!stbi_write_png(argv[4], panel.width, panel.height, 3, rows.data(), static_cast<int>(stride)))
        return 1;
    const PanelCorner at = stateLineCorner(panel, style, width);
    std::printf("%d %d\n", at.left, at.top);
    return 0;
}
