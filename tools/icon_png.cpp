// Build-time tool: writes a program's icon as a PNG file for installation,
// from the very pixels the program hands to the window manager.
// Usage: icon_png PROGRAM SIZE OUT.png [maskable]
// A maskable icon (for a web app, whose launcher may cut it to a circle)
// has the icon at 5/8 of the size in the middle of its own square's colour,
// so that the letter lies within the safe circle of 80% of the size.
#include <program_icons.inc>  // programIcon, made by the build from programs.tsv

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

std::uint32_t crc32(const unsigned char* data, std::size_t length, std::uint32_t crc = 0)
{
    crc = ~crc;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

void putChunk(Bytes& out, const char* type, const Bytes& data)
{
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putBigEndian(out, crc32(typed.data(), typed.size()));
}

// A zlib stream of stored (uncompressed) blocks: icons are a few kilobytes.
Bytes zlibStored(const Bytes& raw)
{
    Bytes out = {0x78, 0x01};
    std::size_t offset = 0;
    do {
        const std::size_t length = std::min<std::size_t>(raw.size() - offset, 65535);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<unsigned char>(length));
        out.push_back(static_cast<unsigned char>(length >> 8));
        out.push_back(static_cast<unsigned char>(~length));
        out.push_back(static_cast<unsigned char>(~length >> 8));
        out.insert(out.end(), raw.begin() + static_cast<long>(offset),
                   raw.begin() + static_cast<long>(offset + length));
        offset += length;
    } while (offset < raw.size());
    std::uint32_t a = 1, b = 0;
    for (const unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

Bytes png(const std::vector<std::uint32_t>& pixels, int size)
{
    Bytes raw;
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < size; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * size + x)];
            raw.insert(raw.end(), {static_cast<unsigned char>(p >> 16),
                                   static_cast<unsigned char>(p >> 8),
                                   static_cast<unsigned char>(p)});
        }
    }
    Bytes header;
    putBigEndian(header, static_cast<std::uint32_t>(size));
    putBigEndian(header, static_cast<std::uint32_t>(size));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", zlibStored(raw));
    putChunk(out, "IEND", {});
    return out;
}

// The icon at `inner` pixels in the middle of a size x size square of the
// icon's own square colour.
std::vector<std::uint32_t> padded(const IconArt& art, int size, int inner)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size,
                                      0xFF000000u | art.square);
    const std::vector<std::uint32_t> icon = iconPixels(art, inner);
    const int offset = (size - inner) / 2;
    for (int y = 0; y < inner; ++y)
        for (int x = 0; x < inner; ++x)
            pixels[static_cast<std::size_t>(y + offset) * size + x + offset] =
                icon[static_cast<std::size_t>(y) * inner + x];
    return pixels;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool maskable = argc == 5 && std::strcmp(argv[4], "maskable") == 0;
    if (argc != 4 && !maskable) {
        std::fprintf(stderr, "usage: icon_png PROGRAM SIZE OUT.png [maskable]\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    const IconArt* art = programIcon(argv[1]);
    const int inner = maskable ? size * 5 / 8 : size;
    if (!art || size <= 0 || inner % 16 != 0 || (maskable && size % 8 != 0)) {
        std::fprintf(stderr, "icon_png: unknown program or size\n");
        return 2;
    }
    const Bytes file = png(padded(*art, size, inner), size);
    std::FILE* out = std::fopen(argv[3], "wb");
    if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out) != 0) {
        std::perror(argv[3]);
        return 1;
    }
    return 0;
}
