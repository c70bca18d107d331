#!/usr/bin/env python3
"""Wraps one 256-pixel PNG picture into an ICO file (one entry, the PNG kept as it is)."""
import struct
import sys


def main(png_path, ico_path):
    with open(png_path, "rb") as f:
        png = f.read()
    if png[:8] != b"\x89PNG\r\n\x1a\n" or png[12:16] != b"IHDR":
        sys.exit(f"{png_path}: not a PNG picture")
    width, height = struct.unpack(">II", png[16:24])
    if width > 256 or height > 256:
        sys.exit(f"{png_path}: {width}x{height} is larger than an icon entry can be")
    header = struct.pack("<HHH", 0, 1, 1)
    # Width and height 0 stand for 256; 32 bits per pixel; the picture follows the 22 header bytes.
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), 6 + 16)
    with open(ico_path, "wb") as f:
        f.write(header + entry + png)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: png_to_ico.py picture.png icon.ico")
    main(sys.argv[1], sys.argv[2])
