#!/usr/bin/env python3
"""Writes the small PNG fixtures whose layouts stb_image_write cannot make:
16-bit samples, a 4-bit palette with transparency, 2-bit gray and an
Adam7-interlaced gray picture with alpha. Run it in this folder."""
import struct
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def pack_row(samples, depth):
    if depth >= 8:
        return b"".join(s.to_bytes(depth // 8, "big") for s in samples)
    bits = "".join(format(s, "0%db" % depth) for s in samples)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def png(name, width, height, depth, colour_type, pixel, channels, extra=b"", interlaced=False):
    """pixel(x, y) gives the tuple of samples of one pixel."""
    def rows(xs, ys):
        out = b""
        for y in ys:
            samples = [s for x in xs for s in pixel(x, y)]
            out += b"\0" + pack_row(samples, depth)
        return out

    if interlaced:
        passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
        raw = b"".join(rows(range(x0, width, dx), range(y0, height, dy))
                       for x0, y0, dx, dy in passes if x0 < width and y0 < height)
    else:
        raw = rows(range(width), range(height))
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 1 if interlaced else 0)
    with open(name, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra +
                chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


png("rgba16.png", 5, 3, 16, 6, lambda x, y: (x * 13000, y * 30000 + 255, 65535 - x * 9000, 40000 + x * y * 1000), 4)
palette = bytes(v for i in range(16) for v in (i * 16, 255 - i * 16, (i * 73) % 256))
png("palette4_trns.png", 7, 4, 4, 3, lambda x, y: ((x + 3 * y) % 16,), 1,
    extra=chunk(b"PLTE", palette) + chunk(b"tRNS", bytes([0, 128, 255, 7])))
png("gray2.png", 9, 3, 2, 0, lambda x, y: ((x + y) % 4,), 1)
png("gray_alpha_interlaced.png", 11, 10, 8, 4, lambda x, y: (x * 20 + y, 255 - y * 25), 2, interlaced=True)
