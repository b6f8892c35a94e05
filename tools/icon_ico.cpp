// Build-time tool: writes a program's icon as a Windows .ico file holding the
// 16 x 16 and the 32 x 32 picture, from the very pixels the other platforms
// show. The Windows build compiles it into the executable as a resource.
// Usage: icon_ico PROGRAM OUT.ico
#include <program_icons.inc>  // programIcon, made by the build from programs.tsv

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

void put16(Bytes& out, unsigned value)
{
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void put32(Bytes& out, std::uint32_t value)
{
    put16(out, value & 0xFFFFu);
    put16(out, value >> 16);
}

// One image as an icon resource stores it: a bitmap header of twice the
// height (colour rows, then the transparency mask), the colour rows bottom up
// as blue, green, red, alpha, and a mask of one bit per pixel, rows padded to
// 32 bits, all clear: every pixel is opaque.
Bytes iconImage(const std::vector<std::uint32_t>& pixels, int size)
{
    const std::uint32_t maskRowBytes = static_cast<std::uint32_t>((size + 31) / 32 * 4);
    const std::uint32_t colourBytes = static_cast<std::uint32_t>(size * size * 4);
    const std::uint32_t maskBytes = maskRowBytes * static_cast<std::uint32_t>(size);
    Bytes out;
    put32(out, 40);  // header size
    put32(out, static_cast<std::uint32_t>(size));
    put32(out, static_cast<std::uint32_t>(size * 2));
    put16(out, 1);   // planes
    put16(out, 32);  // bits per pixel
    put32(out, 0);   // no compression
    put32(out, colourBytes + maskBytes);
    for (int unused = 0; unused < 4; ++unused)  // resolution, palette
        put32(out, 0);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * size + x)];
            out.insert(out.end(), {static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 8),
                                   static_cast<unsigned char>(p >> 16),
                                   static_cast<unsigned char>(p >> 24)});
        }
    out.insert(out.end(), maskBytes, 0);
    return out;
}

Bytes ico(const IconArt& art, const std::vector<int>& sizes)
{
    std::vector<Bytes> images;
    for (const int size : sizes)
        images.push_back(iconImage(iconPixels(art, size), size));
    Bytes out;
    put16(out, 0);  // reserved
    put16(out, 1);  // an icon, not a cursor
    put16(out, static_cast<unsigned>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        out.push_back(static_cast<unsigned char>(sizes[i]));  // width
        out.push_back(static_cast<unsigned char>(sizes[i]));  // height
        out.push_back(0);  // no palette
        out.push_back(0);  // reserved
        put16(out, 1);     // planes
        put16(out, 32);    // bits per pixel
        put32(out, static_cast<std::uint32_t>(images[i].size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const Bytes& image : images)
        out.insert(out.end(), image.begin(), image.end());
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_ico PROGRAM OUT.ico\n");
        return 2;
    }
    const IconArt* art = programIcon(argv[1]);
    if (!art) {
        std::fprintf(stderr, "icon_ico: unknown program %s\n", argv[1]);
        return 2;
    }
    const Bytes file = ico(*art, {16, 32});
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
