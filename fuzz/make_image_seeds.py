#!/usr/bin/env python3
"""Writes PNG and GIF seed inputs of image_fuzzer into fuzz/corpus/image_fuzzer (run from the repository
root): small pictures of every PNG colour type and bit depth the decoder must handle, interlaced and not,
with a palette and transparency, and a two-frame GIF. The JPEG, BMP and TGA seeds beside them were
written once with stb_image_write."""
import os
import struct
import zlib

OUT = os.path.join("fuzz", "corpus", "image_fuzzer")


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(width, height, depth, colour, rows, interlace=0, extra=b""):
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    raw = b"".join(bytes([f]) + r for f, r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra + chunk(b"IDAT", zlib.compress(raw)) +
            chunk(b"IEND", b""))


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


os.makedirs(OUT, exist_ok=True)
# 2 x 2 RGBA, rows with the None and Sub filters.
write("rgba8_2x2.png", png(2, 2, 8, 6, [(0, bytes([255, 0, 0, 255, 0, 255, 0, 128])),
                                         (1, bytes([0, 0, 255, 255, 10, 10, 10, 10]))]))
# 3 x 1 grey 16 bits with the Paeth filter.
write("grey16_3x1.png", png(3, 1, 16, 0, [(4, bytes([0, 1, 128, 0, 255, 255]))]))
# 4 x 2 palette of 2 bits with transparency.
plte = chunk(b"PLTE", bytes([0, 0, 0, 255, 255, 255, 200, 30, 30, 30, 200, 30]))
trns = chunk(b"tRNS", bytes([0, 255, 128]))
write("palette2_4x2.png", png(4, 2, 2, 3, [(0, bytes([0b00011011])), (2, bytes([0b11100100]))],
                              extra=plte + trns))
# 5 x 5 RGB interlaced (Adam7): each pass's rows, filter byte first.
adam7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
rows = []
for x0, y0, dx, dy in adam7:
    cols, count = max(0, (5 - x0 + dx - 1) // dx), max(0, (5 - y0 + dy - 1) // dy)
    if cols == 0:
        continue
    for _ in range(count):
        rows.append((0, bytes(range(cols * 3))))
write("rgb8_5x5_interlaced.png", png(5, 5, 8, 2, rows, interlace=1))
# 1 x 1 grey with alpha, 8 bits.
write("greyalpha8_1x1.png", png(1, 1, 8, 4, [(0, bytes([77, 200]))]))
# A 2 x 1 GIF with a two-colour palette and two frames.
lzw = bytes([0x02, 0x02, 0x44, 0x01, 0x00])  # minimum code size 2; clear, 0, 1, end
frame = b"\x21\xf9\x04\x00\x0a\x00\x00\x00" + b"\x2c" + struct.pack("<HHHHB", 0, 0, 2, 1, 0) + lzw
write("two_frames_2x1.gif", b"GIF89a" + struct.pack("<HHBBB", 2, 1, 0x80, 0, 0) +
      bytes([0, 0, 0, 255, 255, 255]) + frame + frame + b"\x3b")
