# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Screen grabs of a window on the test's X server, and PNG files of them
for the reader of a failing test."""

import struct
import zlib

from Xlib import X, display as xdisplay


class Image:
    """RGB pixels, rows top-down."""

    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data  # bytes, 3 per pixel

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def row_slice(self, x, y, width):
        start = (y * self.width + x) * 3
        return self.data[start:start + width * 3]

    def crop(self, x, y, width, height):
        rows = []
        for row in range(y, y + height):
            start = (row * self.width + x) * 3
            rows.append(self.data[start:start + width * 3])
        return Image(width, height, b"".join(rows))

    def save_png(self, path):
        raw = b"".join(b"\0" + self.data[y * self.width * 3:(y + 1) * self.width * 3]
                       for y in range(self.height))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff))

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            out.write(chunk(b"IDAT", zlib.compress(raw)))
            out.write(chunk(b"IEND", b""))


class Screen:
    def __init__(self, display_name):
        self.display = xdisplay.Display(display_name)
        self.root = self.display.screen().root

    def close(self):
        self.display.close()

    def client_origin(self, window_id):
        """The window's top-left corner on the screen."""
        window = self.display.create_resource_object("window", window_id)
        at = window.translate_coords(self.root, 0, 0)
        return -at.x, -at.y

    def client_size(self, window_id):
        window = self.display.create_resource_object("window", window_id)
        geometry = window.get_geometry()
        return geometry.width, geometry.height

    def grab(self, x, y, width, height):
        """What the screen shows in that rectangle (the root window's view,
        so whatever is on top is what is seen)."""
        reply = self.root.get_image(x, y, width, height, X.ZPixmap, 0xffffffff)
        raw = reply.data
        out = bytearray(width * height * 3)
        # 32 bits a pixel, blue green red pad, as every TrueColor Xvfb gives
        out[0::3] = raw[2::4]
        out[1::3] = raw[1::4]
        out[2::3] = raw[0::4]
        return Image(width, height, bytes(out))

    def grab_window(self, window_id):
        x, y = self.client_origin(window_id)
        width, height = self.client_size(window_id)
        return self.grab(x, y, width, height)
