#!/usr/bin/env python3
"""Draws the program's icons and writes them as .ico files beside this script.

    tray_connected.ico     16x16  green antenna sending waves
    tray_disconnected.ico  16x16  amber antenna, silent, small grey cross
    tray_nodevice.ico      16x16  grey USB adapter struck through in red
    wlanutil.ico           16x16 + 32x32  white antenna with green waves on a blue tile

Python 3 standard library only; the output is byte-for-byte reproducible. Each image is a
32-bit BGRA DIB with an AND mask, the form every Windows since XP reads with alpha and older
ones read through the mask. Shapes are described in a 16-unit square and rendered with
supersampling, so the 32x32 image is the same drawing at twice the resolution.
"""

import math
import os
import struct

SAMPLES = 8  # supersamples per pixel side


def rgba(hex_colour, alpha=255):
    value = int(hex_colour.lstrip("#"), 16)
    return ((value >> 16) & 255, (value >> 8) & 255, value & 255, alpha)


class Canvas:
    """Straight-alpha RGBA image drawn in a 16-unit coordinate space."""

    def __init__(self, size):
        self.size = size
        self.scale = size / 16.0
        self.pixels = [[(0.0, 0.0, 0.0, 0.0) for _ in range(size)] for _ in range(size)]

    def fill(self, inside, colour, bounds=None):
        """Composites `colour` over every pixel, weighted by the share of samples inside."""
        r, g, b, a = (c / 255.0 for c in colour)
        x0, y0, x1, y1 = bounds if bounds else (0, 0, 16, 16)
        px0 = max(0, int(math.floor(x0 * self.scale)))
        py0 = max(0, int(math.floor(y0 * self.scale)))
        px1 = min(self.size, int(math.ceil(x1 * self.scale)))
        py1 = min(self.size, int(math.ceil(y1 * self.scale)))
        step = 1.0 / SAMPLES
        for py in range(py0, py1):
            for px in range(px0, px1):
                hits = 0
                for sy in range(SAMPLES):
                    y = (py + (sy + 0.5) * step) / self.scale
                    for sx in range(SAMPLES):
                        x = (px + (sx + 0.5) * step) / self.scale
                        if inside(x, y):
                            hits += 1
                if hits == 0:
                    continue
                cover = a * hits / (SAMPLES * SAMPLES)
                dr, dg, db, da = self.pixels[py][px]
                out_a = cover + da * (1.0 - cover)
                if out_a <= 0.0:
                    continue
                mix = lambda s, d: (s * cover + d * da * (1.0 - cover)) / out_a
                self.pixels[py][px] = (mix(r, dr), mix(g, dg), mix(b, db), out_a)

    def bgra_rows_bottom_up(self):
        rows = []
        for y in reversed(range(self.size)):
            row = bytearray()
            for r, g, b, a in self.pixels[y]:
                row += bytes((round(b * 255), round(g * 255), round(r * 255), round(a * 255)))
            rows.append(bytes(row))
        return rows

    def mask_rows_bottom_up(self):
        """AND mask: 1 = transparent. Rows are padded to 32 bits."""
        stride = ((self.size + 31) // 32) * 4
        rows = []
        for y in reversed(range(self.size)):
            row = bytearray(stride)
            for x, (_, _, _, a) in enumerate(self.pixels[y]):
                if round(a * 255) < 128:
                    row[x // 8] |= 0x80 >> (x % 8)
            rows.append(bytes(row))
        return rows


# --- shapes: predicates over (x, y) in the 16-unit space ---------------------------------


def disc(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def segment(ax, ay, bx, by, width):
    """A stroke with round caps."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    half = width / 2.0

    def inside(x, y):
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        ex, ey = ax + t * dx - x, ay + t * dy - y
        return ex * ex + ey * ey <= half * half

    return inside


def arc(cx, cy, radius, width, start_deg, end_deg):
    """A ring sector with round ends; angles in degrees, 0 = right, counter-clockwise."""
    half = width / 2.0
    ends = [
        (cx + radius * math.cos(math.radians(d)), cy - radius * math.sin(math.radians(d)))
        for d in (start_deg, end_deg)
    ]

    def inside(x, y):
        dx, dy = x - cx, cy - y
        distance = math.hypot(dx, dy)
        angle = math.degrees(math.atan2(dy, dx))
        if abs(distance - radius) <= half:
            a = (angle - start_deg) % 360.0
            if a <= (end_deg - start_deg) % 360.0:
                return True
        return any((x - ex) ** 2 + (y - ey) ** 2 <= half * half for ex, ey in ends)

    return inside


def rounded_rect(x0, y0, x1, y1, radius):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        qx = min(x - x0, x1 - x)
        qy = min(y - y0, y1 - y)
        if qx >= radius or qy >= radius:
            return True
        return (radius - qx) ** 2 + (radius - qy) ** 2 <= radius * radius

    return inside


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result

    return inside


# --- the pictures -----------------------------------------------------------------------

GREEN = rgba("#2fbf4a")
GREEN_DARK = rgba("#0d5c1c")
AMBER = rgba("#f0a818")
AMBER_DARK = rgba("#7a4d00")
GREY = rgba("#9aa0a6")
GREY_DARK = rgba("#3c4043")
GREY_LIGHT = rgba("#d4d7da")
RED = rgba("#e0261b")
RED_DARK = rgba("#6e0c06")
WHITE = rgba("#ffffff")
BLUE = rgba("#2a64b8")
BLUE_DARK = rgba("#133a73")


def antenna(canvas, fill, edge, cx=8.0, top=6.0):
    """A mast with a ball on top and a small foot: the radio without its waves."""
    canvas.fill(segment(cx, top, cx, 14.3, 2.6), edge)
    canvas.fill(segment(cx - 3.0, 14.3, cx + 3.0, 14.3, 2.4), edge)
    canvas.fill(disc(cx, top, 2.4), edge)
    canvas.fill(segment(cx, top, cx, 14.3, 1.3), fill)
    canvas.fill(segment(cx - 3.0, 14.3, cx + 3.0, 14.3, 1.1), fill)
    canvas.fill(disc(cx, top, 1.5), fill)


def waves(canvas, fill, edge, cx=8.0, cy=6.0, radii=(3.6, 6.3), width=1.3):
    for radius in radii:
        for start, end in ((-40, 40), (140, 220)):
            canvas.fill(arc(cx, cy, radius, width + 1.1, start, end), edge)
    for radius in radii:
        for start, end in ((-40, 40), (140, 220)):
            canvas.fill(arc(cx, cy, radius, width, start, end), fill)


def tray_connected():
    canvas = Canvas(16)
    antenna(canvas, GREEN, GREEN_DARK)
    waves(canvas, GREEN, GREEN_DARK)
    return canvas


def tray_disconnected():
    canvas = Canvas(16)
    antenna(canvas, AMBER, AMBER_DARK)
    # A small grey cross where the waves would be.
    for a, b in (((11.0, 2.0), (15.0, 6.0)), ((15.0, 2.0), (11.0, 6.0))):
        canvas.fill(segment(*a, *b, 2.6), GREY_DARK)
    for a, b in (((11.0, 2.0), (15.0, 6.0)), ((15.0, 2.0), (11.0, 6.0))):
        canvas.fill(segment(*a, *b, 1.3), GREY_LIGHT)
    return canvas


def usb_adapter(canvas):
    """A USB stick lying flat: body on the left, plug with its contact tongue on the right."""
    canvas.fill(rounded_rect(9.6, 5.6, 15.4, 10.4, 0.6), GREY_DARK)
    canvas.fill(rounded_rect(10.4, 6.4, 14.6, 9.6, 0.3), GREY_LIGHT)
    canvas.fill(rounded_rect(11.4, 7.2, 14.6, 8.8, 0.2), GREY_DARK)
    canvas.fill(rounded_rect(0.6, 4.2, 10.6, 11.8, 1.8), GREY_DARK)
    canvas.fill(rounded_rect(1.5, 5.1, 9.7, 10.9, 1.2), GREY)


def tray_nodevice():
    canvas = Canvas(16)
    usb_adapter(canvas)
    canvas.fill(segment(2.2, 2.2, 13.8, 13.8, 3.4), RED_DARK)
    canvas.fill(segment(2.2, 2.2, 13.8, 13.8, 2.0), RED)
    return canvas


def window_icon(size):
    canvas = Canvas(size)
    canvas.fill(rounded_rect(0.5, 0.5, 15.5, 15.5, 3.0), BLUE_DARK)
    canvas.fill(rounded_rect(1.2, 1.2, 14.8, 14.8, 2.4), BLUE)
    antenna(canvas, WHITE, BLUE_DARK, top=6.2)
    waves(canvas, GREEN, BLUE_DARK, cy=6.2, radii=(3.4, 5.9), width=1.2)
    return canvas


# --- the .ico container ------------------------------------------------------------------


def dib(canvas):
    size = canvas.size
    pixels = b"".join(canvas.bgra_rows_bottom_up())
    mask = b"".join(canvas.mask_rows_bottom_up())
    # BITMAPINFOHEADER; the height counts the colour image and the mask together.
    header = struct.pack(
        "<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0
    )
    return header + pixels + mask


def ico(canvases):
    images = [dib(c) for c in canvases]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for canvas, image in zip(canvases, images):
        side = canvas.size if canvas.size < 256 else 0
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(images)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    outputs = {
        "tray_connected.ico": [tray_connected()],
        "tray_disconnected.ico": [tray_disconnected()],
        "tray_nodevice.ico": [tray_nodevice()],
        "wlanutil.ico": [window_icon(16), window_icon(32)],
    }
    for name, canvases in outputs.items():
        with open(os.path.join(here, name), "wb") as f:
            f.write(ico(canvases))


if __name__ == "__main__":
    main()
