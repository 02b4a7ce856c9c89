#!/usr/bin/env python3
"""Draws the desktop program's pictures (program icon, queue folder icon, logos, link buttons)
into PNG files beside this script. Plain Python: shapes are signed-distance functions, sampled
4x4 per pixel for smooth edges. Run it again after changing a shape."""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
BRAND = (36, 138, 204)  # the header colour of the main window
SAMPLES = 4


def rounded_rect(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0), max(qy, 0))
        return outside + min(max(qx, qy), 0) - r
    return d


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def capsule(ax, ay, bx, by, width):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - width / 2
    return d


def polygon(points):
    def d(x, y):
        inside = False
        best = float("inf")
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
            vx, vy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(x - ax - vx * t, y - ay - vy * t))
        return -best if inside else best
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def outline(shape, width):
    return lambda x, y: abs(shape(x, y)) - width / 2


def vertical(top, bottom, y0, y1):
    """A colour that runs from `top` at y0 to `bottom` at y1."""
    def colour(x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
    return colour


def render(width, height, layers):
    """layers: (shape, colour) pairs drawn in order; a colour is an RGB tuple or a function of
    x and y."""
    rows = []
    step = 1 / SAMPLES
    for py in range(height):
        row = bytearray()
        for px in range(width):
            r = g = b = a = 0.0  # premultiplied
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x, y = px + (sx + 0.5) * step, py + (sy + 0.5) * step
                    sr = sg = sb = sa = 0.0
                    for shape, colour in layers:
                        if shape(x, y) <= 0:
                            cr, cg, cb = colour(x, y) if callable(colour) else colour
                            sr, sg, sb, sa = cr, cg, cb, 1.0
                    r, g, b, a = r + sr * sa, g + sg * sa, b + sb * sa, a + sa
            n = SAMPLES * SAMPLES
            if a == 0:
                row += bytes((0, 0, 0, 0))
            else:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
        rows.append(bytes(row))
    return rows


def write_png(name, width, height, rows):
    def chunk(kind, data):
        body = kind + data
        crc = zlib.crc32(body) & 0xFFFFFFFF
        return struct.pack(">I", len(data)) + body + struct.pack(">I", crc)
    raw = b"".join(b"\x00" + row for row in rows)
    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9))
           + chunk(b"IEND", b""))
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(png)


def q_mark(cx, cy, size):
    """The product mark: a ring with a tail, the letter Q reduced to two strokes."""
    width = size * 0.2
    radius = size * 0.5 - width / 2
    # The tail starts inside the bowl and crosses the ring, so the mark reads as a letter and not
    # as a magnifying glass.
    start, end = radius * 0.15, size * 0.48
    tail = capsule(cx + start, cy + start, cx + end, cy + end, width)
    return union(ring(cx, cy, radius, width), tail)


def speed_lines(x, y, length, thickness, gap):
    """Three bars, shorter towards the bottom: a tree being emptied fast."""
    return union(*[capsule(x + i * thickness, y + i * gap, x + length * (1 - 0.25 * i), y + i * gap,
                           thickness) for i in range(3)])


def program_icon(size):
    s = size
    badge = rounded_rect(0.5, 0.5, s - 0.5, s - 0.5, s * 0.2)
    light = tuple(min(255, c + 40) for c in BRAND)
    dark = tuple(max(0, c - 30) for c in BRAND)
    mark = q_mark(s * 0.46, s * 0.46, s * 0.62)
    return render(s, s, [(badge, vertical(light, dark, 0, s)), (mark, (255, 255, 255))])


def folder_icon():
    back = union(rounded_rect(1, 2, 7.5, 5.5, 1), rounded_rect(1, 3.5, 15, 14, 1))
    front = rounded_rect(1, 5.5, 15, 14, 1)
    edge = (196, 140, 26)
    return render(16, 16, [
        (back, (214, 160, 36)),
        (outline(back, 1), edge),
        (front, vertical((255, 224, 118), (244, 190, 60), 5.5, 14)),
        (outline(front, 0.8), edge),
    ])


def header_logo():
    # 107 x 65; the header panel shows the top 57 rows, so everything sits inside them.
    badge = rounded_rect(4, 7, 48, 51, 9)
    mark = q_mark(25, 28, 28)
    lines = speed_lines(56, 19, 46, 5, 10)
    return render(107, 65, [(badge, (255, 255, 255)), (mark, BRAND), (lines, (255, 255, 255))])


def about_logo():
    badge = rounded_rect(1, 2, 41, 42, 8)
    mark = q_mark(20.5, 22, 25)
    lines = speed_lines(49, 12, 60, 5, 10)
    return render(112, 44, [(badge, BRAND), (mark, (255, 255, 255)), (lines, BRAND)])


def like_button():
    button = rounded_rect(0.5, 0.5, 35.5, 32.5, 5)
    heart = union(circle(13.5, 13, 5), circle(22.5, 13, 5),
                  polygon([(8.9, 15.2), (27.1, 15.2), (18, 25.5)]))
    return render(36, 33, [(button, vertical((86, 126, 200), (56, 92, 168), 0, 33)),
                           (heart, (255, 255, 255))])


def share_button():
    button = rounded_rect(0.5, 0.5, 35.5, 32.5, 5)
    bubble = union(rounded_rect(7, 7, 29, 22, 5), polygon([(11, 20), (18, 20), (10, 27)]))
    dots = union(circle(12.5, 14.5, 1.8), circle(18, 14.5, 1.8), circle(23.5, 14.5, 1.8))
    colour = vertical((92, 190, 236), (48, 150, 210), 0, 33)
    return render(36, 33, [(button, colour), (bubble, (255, 255, 255)), (dots, (48, 150, 210))])


def main():
    for size in (16, 24, 32, 48, 64, 128, 256):
        write_png(f"quellix-{size}.png", size, size, program_icon(size))
    write_png("folder-16.png", 16, 16, folder_icon())
    write_png("logo-header.png", 107, 65, header_logo())
    write_png("logo-about.png", 112, 44, about_logo())
    write_png("like.png", 36, 33, like_button())
    write_png("share.png", 36, 33, share_button())


if __name__ == "__main__":
    main()
