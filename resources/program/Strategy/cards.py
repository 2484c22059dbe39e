#!/usr/bin/env python3
# Writes the strategy cards' pictures: one 204 x 153 payoff sketch per card,
# in the cards' order, as two 8-bit bitmap strips (the one-month and the
# two-month/futures galleries). Run it again after changing a shape.
import math
import os
import struct

W, H = 204, 153
# White ground, grey zero line, red profit, green loss and their light fills.
PALETTE = [(255, 255, 255), (150, 150, 150), (214, 0, 0), (0, 140, 0), (255, 226, 226), (222, 244, 222), (90, 90, 90)]


def tent(c, w=0.15, a=0.6, b=-0.35):
    return lambda x: b + a * math.exp(-((x - c) / w) ** 2)


def lines(*pts):
    def f(x):
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            if x0 <= x <= x1:
                return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
        return pts[-1][1]
    return f


ONE_MONTH = [
    lines((0, -0.4), (0.5, -0.4), (1, 0.9)),                      # long call
    lines((0, -0.9), (0.5, 0.4), (1, 0.4)),                       # short put
    lines((0, -0.45), (0.38, -0.45), (0.62, 0.45), (1, 0.45)),    # bull call spread
    lines((0, -0.5), (0.38, -0.5), (0.62, 0.4), (1, 0.4)),        # bull put spread
    lines((0, -0.85), (1, 0.85)),                                 # synthetic long
    lines((0, 0.15), (0.4, 0.15), (0.6, -0.45), (1, 0.85)),       # call backspread
    lines((0, 0.9), (0.5, -0.4), (1, -0.4)),                      # long put
    lines((0, 0.4), (0.5, 0.4), (1, -0.9)),                       # short call
    lines((0, 0.45), (0.38, 0.45), (0.62, -0.45), (1, -0.45)),    # bear put spread
    lines((0, 0.4), (0.38, 0.4), (0.62, -0.5), (1, -0.5)),        # bear call spread
    lines((0, 0.85), (1, -0.85)),                                 # synthetic short
    lines((0, 0.85), (0.4, -0.45), (0.6, 0.15), (1, 0.15)),       # put backspread
    lines((0, -0.9), (0.5, 0.5), (1, -0.9)),                      # short straddle
    lines((0, -0.9), (0.38, 0.45), (0.62, 0.45), (1, -0.9)),      # short strangle
    lines((0, -0.3), (0.3, -0.3), (0.5, 0.6), (0.7, -0.3), (1, -0.3)),                   # butterfly
    lines((0, -0.3), (0.25, -0.3), (0.4, 0.5), (0.6, 0.5), (0.75, -0.3), (1, -0.3)),     # condor
    lines((0, 0.05), (0.35, 0.05), (0.6, 0.6), (1, -0.9)),        # call ratio spread
    lines((0, -0.9), (0.4, 0.6), (0.65, 0.05), (1, 0.05)),        # put ratio spread
    lines((0, 0.9), (0.5, -0.5), (1, 0.9)),                       # long straddle
    lines((0, 0.9), (0.38, -0.45), (0.62, -0.45), (1, 0.9)),      # long strangle
]

TWO_MONTH = [
    lines((0, -0.4), (0.35, -0.35), (0.6, 0.45), (1, 0.3)),       # cross-month bull call
    lines((0, 0.1), (0.4, 0.3), (0.55, -0.1), (1, -0.5)),         # cross-month call spread
    lines((0, -0.1), (0.45, -0.4), (0.6, -0.3), (1, 0.85)),       # cross-month call backspread
    tent(0.5),                                                    # call calendar
    lines((0, 0.3), (0.4, 0.45), (0.65, -0.35), (1, -0.4)),       # cross-month bear put
    lines((0, -0.5), (0.45, -0.1), (0.6, 0.3), (1, 0.1)),         # cross-month put spread
    lines((0, 0.85), (0.4, -0.3), (0.55, -0.4), (1, -0.1)),       # cross-month put backspread
    tent(0.48),                                                   # put calendar
    tent(0.5, a=-0.6, b=0.35),                                    # short call calendar
    tent(0.52, a=-0.6, b=0.35),                                   # short put calendar
    lambda x: -0.35 + 0.55 * (math.exp(-((x - 0.38) / 0.12) ** 2) + math.exp(-((x - 0.62) / 0.12) ** 2)),  # double calendar
    lines((0, -0.85), (0.55, 0.35), (1, 0.35)),                   # covered call
    lines((0, 0.35), (0.45, 0.35), (1, -0.85)),                   # covered put
]


def picture(f):
    px = [[0] * W for _ in range(H)]
    left, right, top, bottom = 10, W - 10, 12, H - 12
    mid = (top + bottom) // 2
    half = (bottom - top) / 2
    ys = {}
    for x in range(left, right + 1):
        ys[x] = mid - f((x - left) / (right - left)) * half
    # The area between the line and zero.
    for x, y in ys.items():
        y0, y1 = sorted((int(round(y)), mid))
        for yy in range(y0, y1 + 1):
            px[yy][x] = 4 if y < mid else 5
    for x in range(4, W - 4):
        px[mid][x] = 1
    for yy in range(top - 6, bottom + 7):
        px[yy][left] = 6
    # The line itself, three pixels thick.
    steps = (right - left) * 8
    for i in range(steps + 1):
        t = i / steps
        x = left + t * (right - left)
        y = mid - f(t) * half
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                xx, yy = int(round(x)) + dx, int(round(y)) + dy
                if 0 <= xx < W and 0 <= yy < H and dx * dx + dy * dy <= 1:
                    px[yy][xx] = 2 if y <= mid else 3
    return px


def write_strip(path, shapes):
    pics = [picture(f) for f in shapes]
    width = W * len(pics)
    stride = (width + 3) & ~3
    rows = []
    for y in range(H - 1, -1, -1):  # bottom-up
        row = bytearray()
        for p in pics:
            row.extend(p[y])
        row.extend(b"\0" * (stride - width))
        rows.append(bytes(row))
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    palette += b"\0\0\0\0" * (256 - len(PALETTE))
    bits = b"".join(rows)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, H, 1, 8, 0, len(bits), 2835, 2835, 256, 0)
    with open(path, "wb") as out:
        out.write(header + info + palette + bits)


here = os.path.dirname(os.path.abspath(__file__))
write_strip(os.path.join(here, "OneMonthCards.bmp"), ONE_MONTH)
write_strip(os.path.join(here, "TwoMonthCards.bmp"), TWO_MONTH)
