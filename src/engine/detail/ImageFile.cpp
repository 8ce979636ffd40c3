#include "engine/detail/ImageFile.h"

#include "engine/ResourceFile.h"

#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <new>
#include <png.h>
#include <stb_image.h>

bool LoadImageFile(const std::string& name, std::vector<uint8_t>& rgba, int& width, int& height)
{
    std::string bytes;
    if (!ReadResourceFile(name, bytes) || bytes.empty() || bytes.size() > INT_MAX)
        return false;
    return DecodeImageFile(bytes, rgba, width, height);
}

// PNG and JPEG go to libpng and libjpeg-turbo, which are hardened against
// damaged files; stb_image decodes only TGA and BMP, and only after the header
// says the file is one of them, so none of its other loaders (whose HDR, PNM and
// JPEG code loops or overruns on small damaged files) is ever reached.
namespace {

// Far above any picture the game draws; keeps a forged header in a few bytes from
// asking for tens of gigabytes.
constexpr unsigned kMaxSide = 16384;
// The largest sample picture (a full 1024x768 backdrop) twenty times over: a
// picture is decoded into 4 bytes a pixel, so at most 64 MB, where a forged
// header within the side limit alone could ask for a gigabyte.
constexpr uint64_t kMaxPixels = uint64_t(4096) * 4096;
// TGA and BMP are decoded by stb_image, which fills whatever the data lacks:
// a picture needs at least one byte of data for this many pixels, the most
// the densest TGA run-length packet (a header byte and a one-byte pixel for
// 128 pixels) stands for. Less is a header with nothing behind it.
constexpr uint64_t kMostPixelsPerByte = 64;

bool SizeAllowed(unsigned width, unsigned height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           uint64_t(width) * height <= kMaxPixels;
}

const uint8_t* Bytes(const std::string& bytes)
{
    return reinterpret_cast<const uint8_t*>(bytes.data());
}

bool StartsWith(const std::string& bytes, const char* signature, size_t length)
{
    return bytes.size() >= length && std::memcmp(bytes.data(), signature, length) == 0;
}

bool IsPng(const std::string& bytes)
{
    return StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8);
}

bool IsJpeg(const std::string& bytes)
{
    return StartsWith(bytes, "\xff\xd8\xff", 3);
}

bool IsBmp(const std::string& bytes)
{
    return StartsWith(bytes, "BM", 2);
}

// TGA has no signature; its 18-byte header must name a colour map type (0 or 1)
// and one of the six image types. Byte 1 being 0 or 1 also rules out every other
// format stb_image knows, so stb can only take such a file for a TGA.
bool IsTga(const std::string& bytes)
{
    if (bytes.size() < 18)
        return false;
    const uint8_t* header = Bytes(bytes);
    const uint8_t colourMapType = header[1];
    const uint8_t imageType = header[2];
    const bool knownType = (imageType >= 1 && imageType <= 3) || (imageType >= 9 && imageType <= 11);
    return colourMapType <= 1 && knownType;
}

// PNG

struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void ReadPngBytes(png_structp png, png_bytep out, size_t length)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->offset)
        png_error(png, "truncated");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

[[noreturn]] void StopPngDecoding(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp)
{
}

// libpng reports errors by longjmp back here, so this frame owns nothing that
// needs destroying: the buffers belong to the caller.
bool ReadPng(png_structp png, png_infop info, PngSource& source, std::vector<uint8_t>& rgba,
             std::vector<png_bytep>& rows, int& width, int& height)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_read_fn(png, &source, ReadPngBytes);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colourType = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colourType, nullptr, nullptr, nullptr);
    if (!SizeAllowed(w, h))
        return false;

    // Expanded as stb_image expanded it, so pictures look as they did: 16-bit
    // samples keep their high byte, no gamma is applied, tRNS becomes alpha
    // and gray becomes RGB.
    const bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (depth == 16)
        png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (transparentColour)
        png_set_tRNS_to_alpha(png);
    if (!(colourType & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !transparentColour)
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4)
        return false;

    rgba.resize(size_t(w) * h * 4);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = rgba.data() + size_t(y) * w * 4;
    png_read_image(png, rows.data());
    width = int(w);
    height = int(h);
    return true;
}

bool DecodePng(const std::string& bytes, std::vector<uint8_t>& rgba, int& width, int& height)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, StopPngDecoding, IgnorePngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    PngSource source{Bytes(bytes), bytes.size(), 0};
    std::vector<png_bytep> rows;
    const bool ok = info && ReadPng(png, info, source, rgba, rows, width, height);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return ok;
}

// JPEG

struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf escape;
};

[[noreturn]] void StopJpegDecoding(j_common_ptr jpeg)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(jpeg->err)->escape, 1);
}

// Recoverable damage (a truncated scan, say) is only warned about and the
// picture is still shown, as before; the warnings themselves are not printed.
void IgnoreJpegMessage(j_common_ptr)
{
}

// Ink over white: each colour channel scaled by the black channel, both as
// Adobe stores them (inverted), with the same rounding as before.
uint8_t InkTimesBlack(unsigned ink, unsigned black)
{
    const unsigned product = ink * black + 128;
    return uint8_t((product + (product >> 8)) >> 8);
}

// As ReadPng: errors longjmp back here, so nothing here needs destroying.
bool ReadJpeg(jpeg_decompress_struct& jpeg, JpegErrors& errors, const std::string& bytes, std::vector<uint8_t>& rgba,
              int& width, int& height)
{
    if (setjmp(errors.escape))
        return false;
    jpeg_create_decompress(&jpeg);
    jpeg_mem_src(&jpeg, Bytes(bytes), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&jpeg, TRUE) != JPEG_HEADER_OK || !SizeAllowed(jpeg.image_width, jpeg.image_height))
        return false;
    const bool fourChannel = jpeg.jpeg_color_space == JCS_CMYK || jpeg.jpeg_color_space == JCS_YCCK;
    jpeg.out_color_space = fourChannel ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&jpeg);
    if (jpeg.output_components != 4)
        return false;

    const size_t stride = size_t(jpeg.output_width) * 4;
    rgba.resize(stride * jpeg.output_height);
    while (jpeg.output_scanline < jpeg.output_height) {
        JSAMPROW row = rgba.data() + stride * jpeg.output_scanline;
        if (jpeg_read_scanlines(&jpeg, &row, 1) != 1)
            return false;
    }
    if (fourChannel) {
        for (size_t i = 0; i < rgba.size(); i += 4) {
            const unsigned black = rgba[i + 3];
            for (size_t c = 0; c < 3; ++c)
                rgba[i + c] = InkTimesBlack(rgba[i + c], black);
            rgba[i + 3] = 0xFF;
        }
    }
    width = int(jpeg.output_width);
    height = int(jpeg.output_height);
    return true;
}

bool DecodeJpeg(const std::string& bytes, std::vector<uint8_t>& rgba, int& width, int& height)
{
    jpeg_decompress_struct jpeg{};
    JpegErrors errors{};
    jpeg.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = StopJpegDecoding;
    errors.base.output_message = IgnoreJpegMessage;
    const bool ok = ReadJpeg(jpeg, errors, bytes, rgba, width, height);
    jpeg_destroy_decompress(&jpeg);
    return ok;
}

// TGA and BMP

bool DecodeWithStb(const std::string& bytes, std::vector<uint8_t>& rgba, int& width, int& height)
{
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, size, &w, &h, &channels) || w <= 0 || h <= 0 ||
        !SizeAllowed(unsigned(w), unsigned(h)) || uint64_t(w) * h > bytes.size() * kMostPixelsPerByte)
        return false;
    unsigned char* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
    if (!pixels)
        return false;
    rgba.assign(pixels, pixels + size_t(w) * h * 4);
    stbi_image_free(pixels);
    width = w;
    height = h;
    return true;
}

}  // namespace

bool DecodeImageFile(const std::string& bytes, std::vector<uint8_t>& rgba, int& width, int& height)
{
    if (bytes.size() > INT_MAX)
        return false;
    // Decoded aside, so a refused file leaves the caller's picture as it was.
    std::vector<uint8_t> decoded;
    int w = 0, h = 0;
    bool ok = false;
    try {
        if (IsPng(bytes))
            ok = DecodePng(bytes, decoded, w, h);
        else if (IsJpeg(bytes))
            ok = DecodeJpeg(bytes, decoded, w, h);
        else if (IsBmp(bytes) || IsTga(bytes))
            ok = DecodeWithStb(bytes, decoded, w, h);
    } catch (const std::bad_alloc&) {
        // A picture too large for the memory left is refused like a damaged one.
    }
    if (!ok)
        return false;
    rgba.swap(decoded);
    width = w;
    height = h;
    return true;
}
