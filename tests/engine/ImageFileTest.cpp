/*
 * Checks the image decoder in two directions: good files must give the same pixels as stb_image,
 * and damaged or unsupported ones must be refused without touching the caller's picture. Good
 * input is mostly written in memory by stb_image_write, with fixtures for PNG kinds it does not
 * write; bad input comes from fixtures, cut files and hand-made headers. A last test goes through
 * the file system.
 */
#include "engine/detail/ImageFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

// An absent or empty fixture marks the test as failed but does not stop it; the caller goes on
// with an empty string.
std::string Fixture(const std::string& relative)
{
    const std::string bytes = ReadWholeFile(std::string(OSTREL_TEST_DATA) + "/engine/" + relative);
    if (bytes.empty())
        ADD_FAILURE() << "missing fixture " << relative;
    return bytes;
}

struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
};

// What stb_image, which decoded every format before, makes of the bytes.
Picture DecodedByStb(const std::string& bytes)
{
    // Asking for 4 channels turns every source into RGBA. On failure rgba stays empty, which is
    // how the caller tells, since width and height alone prove nothing.
    Picture picture;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()),
                                            &picture.width, &picture.height, &channels, 4);
    if (pixels)
        picture.rgba.assign(pixels, pixels + size_t(picture.width) * picture.height * 4);
    stbi_image_free(pixels);
    return picture;
}

// The stb writers may hand over a file in several pieces, so each is added to the string passed as
// the context pointer.
void AppendTo(void* text, void* data, int size)
{
    static_cast<std::string*>(text)->append(static_cast<const char*>(data), size_t(size));
}

// Odd sizes reach the awkward paths: a BMP row of 19 RGB pixels is 57 bytes padded to 60, and JPEG
// blocks of 8 are cut at the right and bottom edges.
constexpr int kWidth = 19;
constexpr int kHeight = 11;

// Every channel varies from pixel to pixel.
std::vector<uint8_t> Varied(int channels)
{
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * channels);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 37 + i / 7);
    return pixels;
}

// Gray in flat 8x8 blocks, the one content every JPEG decoder returns exactly.
std::vector<uint8_t> GrayBlocks()
{
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c)
                pixels[size_t(y * kWidth + x) * 3 + c] = (x / 8 + y / 8) % 2 ? 200 : 40;
    return pixels;
}

enum class Writer { Png, Bmp, Tga, TgaRunLength, Jpeg };

std::string Written(Writer writer, int channels, const std::vector<uint8_t>& pixels)
{
    std::string bytes;
    switch (writer) {
    case Writer::Png:
        stbi_write_png_to_func(AppendTo, &bytes, kWidth, kHeight, channels, pixels.data(), kWidth * channels);
        break;
    case Writer::Bmp:
        stbi_write_bmp_to_func(AppendTo, &bytes, kWidth, kHeight, channels, pixels.data());
        break;
    case Writer::Tga:
    case Writer::TgaRunLength: {
        // The run-length switch is a global of stb_image_write, so it is put back after writing;
        // otherwise later TGA files would depend on the order of calls.
        const int runLength = stbi_write_tga_with_rle;
        stbi_write_tga_with_rle = writer == Writer::TgaRunLength;
        stbi_write_tga_to_func(AppendTo, &bytes, kWidth, kHeight, channels, pixels.data());
        stbi_write_tga_with_rle = runLength;
        break;
    }
    case Writer::Jpeg:
        stbi_write_jpg_to_func(AppendTo, &bytes, kWidth, kHeight, channels, pixels.data(), 90);
        break;
    }
    return bytes;
}

TEST(ImageFileTest, GoodFilesDecodeAsBefore)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"PNG RGBA", Written(Writer::Png, 4, Varied(4))},
        {"PNG RGB", Written(Writer::Png, 3, Varied(3))},
        {"PNG gray", Written(Writer::Png, 1, Varied(1))},
        {"PNG 16-bit RGBA", Fixture("pictures/rgba16.png")},
        {"PNG 4-bit palette with tRNS", Fixture("pictures/palette4_trns.png")},
        {"PNG 2-bit gray", Fixture("pictures/gray2.png")},
        {"PNG interlaced gray and alpha", Fixture("pictures/gray_alpha_interlaced.png")},
        {"BMP RGB", Written(Writer::Bmp, 3, Varied(3))},
        {"BMP RGBA", Written(Writer::Bmp, 4, Varied(4))},
        {"TGA RGB", Written(Writer::Tga, 3, Varied(3))},
        {"TGA RGBA run-length", Written(Writer::TgaRunLength, 4, Varied(4))},
        {"TGA gray run-length", Written(Writer::TgaRunLength, 1, Varied(1))},
        {"JPEG gray blocks", Written(Writer::Jpeg, 3, GrayBlocks())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Picture before = DecodedByStb(c.bytes);
        // Without this, a file that stb_image rejects would leave nothing to compare with.
        ASSERT_FALSE(before.rgba.empty());
        Picture now;
        ASSERT_TRUE(DecodeImageFile(c.bytes, now.rgba, now.width, now.height));
        EXPECT_EQ(now.width, before.width);
        EXPECT_EQ(now.height, before.height);
        // Compared as a plain condition, so a failure does not print whole pixel arrays.
        EXPECT_TRUE(now.rgba == before.rgba);
    }

    // And the blocks come out as they went in.
    Picture blocks;
    ASSERT_TRUE(DecodeImageFile(Written(Writer::Jpeg, 3, GrayBlocks()), blocks.rgba, blocks.width, blocks.height));
    const std::vector<uint8_t> gray = GrayBlocks();
    // The decoded picture has 4 bytes a pixel and the source 3, hence the two strides. This check
    // does not lean on stb_image's decoder.
    for (size_t i = 0; i < size_t(kWidth) * kHeight; ++i)
        ASSERT_EQ(blocks.rgba[i * 4], gray[i * 3]) << "pixel " << i;
}

// A header that claims a 65535 x 65535 TGA (16 GiB of pixels) in 18 bytes.
std::string HugeTgaHeader()
{
    std::string header(18, '\0');
    header[2] = 2;  // uncompressed true colour
    header[12] = header[13] = header[14] = header[15] = '\xff';
    header[16] = 32;
    return header;
}

// A true-colour TGA header of `type` (2 plain, 10 run-length) declaring the
// size, followed by run-length packets of one black pixel up to `length` bytes.
std::string SizedTga(int width, int height, char type, size_t length)
{
    std::string bytes(18, '\0');
    bytes[2] = type;
    // TGA stores sizes low byte first: 10956 is 0x2ACC, so 0xCC goes before 0x2A.
    bytes[12] = char(width & 0xff);
    bytes[13] = char(width >> 8);
    bytes[14] = char(height & 0xff);
    bytes[15] = char(height >> 8);
    bytes[16] = 24;
    // Each packet stands for a run of 128 pixels. In 64 bytes, 46 follow the header and hold 11
    // whole packets, 1408 pixels, far short of the size declared. The length is passed because the
    // literal contains zero bytes.
    while (bytes.size() < length)
        bytes += std::string("\xff\0\0\0", 4);
    return bytes.substr(0, length);
}

std::string SizedBmp(int width, int height, size_t length)
{
    // Starts from a real BMP so the rest of the header is valid, then overwrites width and height,
    // low byte first. The length must be at least 26 for those bytes to exist.
    std::string bytes = Written(Writer::Bmp, 3, Varied(3)).substr(0, length);
    for (int i = 0; i < 4; ++i) {
        bytes[18 + i] = char((width >> (8 * i)) & 0xff);
        bytes[22 + i] = char((height >> (8 * i)) & 0xff);
    }
    return bytes;
}

TEST(ImageFileTest, DamagedAndOtherFormatsAreRefusedQuicklyLeavingThePictureAsItWas)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string png = Written(Writer::Png, 4, Varied(4));
    const Case cases[] = {
        {"HDR whose run-length scanline ends early", Fixture("damaged/rle_cut_short.hdr")},
        {"JPEG whose Huffman counts overrun the table", Fixture("damaged/huffman_counts_overflow.jpg")},
        {"PNM whose width overflows", Fixture("damaged/width_overflow.pnm")},
        {"GIF", "GIF89a\x01\x00\x01\x00\x00\x00\x00;"},
        {"PNG cut in half", png.substr(0, png.size() / 2)},
        {"TGA far too large", HugeTgaHeader()},
        // 64 bytes that once decoded into 330 MB: within the side limit,
        // beyond the pixel limit, and with no data behind the header.
        {"TGA of 10956x7917 in 64 bytes", SizedTga(10956, 7917, 10, 64)},
        {"TGA of 4096x4096 run-length data in 64 bytes", SizedTga(4096, 4096, 10, 64)},
        {"BMP of 4096x4096 in 64 bytes", SizedBmp(4096, 4096, 64)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Decoded on a thread of its own, so a decoder that loops fails here instead of hanging the run.
        auto result = std::make_shared<std::promise<bool>>();
        // The thread is detached and can outlive this test if the decoder hangs, so it shares
        // ownership of the promise and has its own copy of the bytes.
        std::future<bool> refused = result->get_future();
        const std::string bytes = c.bytes;
        std::thread([result, bytes] {
            // Recognisable values that a refused decode must leave alone; one that fails after
            // changing the size or the pixels counts as wrong.
            std::vector<uint8_t> rgba(4, 7);
            int width = 1;
            int height = 1;
            const bool decoded = DecodeImageFile(bytes, rgba, width, height);
            result->set_value(!decoded && rgba == std::vector<uint8_t>(4, 7) && width == 1 && height == 1);
        }).detach();
        // A timeout has to leave the test here, because get() below would wait without limit.
        ASSERT_EQ(refused.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        EXPECT_TRUE(refused.get());
    }
}

TEST(ImageFileTest, LoadsThroughThePathResolver)
{
    TempFolder folder;
    folder.Write("Pictures/Blocks.jpg", Written(Writer::Jpeg, 3, GrayBlocks()));
    Picture picture;
    // Folder, name and extension differ in case from the file written above, so loading succeeds
    // only if the path is matched without regard to case.
    EXPECT_TRUE(LoadImageFile(folder.Path() + "pictures/blocks.JPG", picture.rgba, picture.width, picture.height));
    EXPECT_EQ(picture.width, kWidth);
    EXPECT_EQ(picture.height, kHeight);
    EXPECT_FALSE(LoadImageFile(folder.Path() + "missing.png", picture.rgba, picture.width, picture.height));
}

}  // namespace
