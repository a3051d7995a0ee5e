"""Small PNG writing and flat-shape drawing for the generated sprites (no image library needed)."""
import math
import pathlib
import struct
import zlib

OUTLINE = (0x22, 0x2A, 0x35)


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    path = pathlib.Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


def write_pattern(path, size, pixel):
    """A square image from a function of the pixel (x, y) -> (r, g, b, a)."""
    write_png(path, size, size, [[pixel(x, y) for x in range(size)] for y in range(size)])


def render(size, distance, fill, outline=OUTLINE, border=3.0, shade=None):
    """A shape given by its signed distance (negative inside) in pixels, filled and outlined, with a
    soft edge one pixel wide. `shade(x, y)` may lighten the fill (0..1)."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = distance(x + 0.5, y + 0.5)
            alpha = max(0.0, min(1.0, 0.5 - d))
            if alpha <= 0:
                row.append((0, 0, 0, 0))
                continue
            inner = max(0.0, min(1.0, -d - border + 0.5))
            color = fill
            if shade:
                k = shade(x + 0.5, y + 0.5)
                color = tuple(int(c + (255 - c) * k) for c in fill)
            mixed = tuple(int(o + (c - o) * inner) for c, o in zip(color, outline))
            row.append(mixed + (int(255 * alpha),))
        rows.append(row)
    return rows


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rounded_rect(x0, y0, x1, y1, radius):
    def d(x, y):
        qx = max(x0 + radius - x, 0, x - (x1 - radius))
        qy = max(y0 + radius - y, 0, y - (y1 - radius))
        inside = min(max(x0 + radius - x, x - (x1 - radius), y0 + radius - y, y - (y1 - radius)), 0)
        return math.hypot(qx, qy) + inside - radius

    return d


def highlight(cx, cy, r):
    return lambda x, y: 0.45 * max(0.0, 1.0 - math.hypot(x - cx, y - cy) / r)


def polygon(points):
    """The signed distance to a simple polygon given by its corners in order."""

    def d(x, y):
        best, inside = float("inf"), False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(x - ax - ex * t, y - ay - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best

    return d


def rotated(distance, cx, cy, angle):
    """A shape turned by `angle` radians about (cx, cy)."""
    c, s = math.cos(angle), math.sin(angle)
    return lambda x, y: distance(cx + (x - cx) * c + (y - cy) * s, cy - (x - cx) * s + (y - cy) * c)


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def cut(shape, *holes):
    return lambda x, y: max(shape(x, y), *(-h(x, y) for h in holes))


def over(base, top):
    """`top` composited over `base` (both rows of straight-alpha pixels of one size)."""
    out = []
    for brow, trow in zip(base, top):
        row = []
        for b, t in zip(brow, trow):
            ta, ba = t[3] / 255, b[3] / 255
            a = ta + ba * (1 - ta)
            if a <= 0:
                row.append((0, 0, 0, 0))
                continue
            rgb = tuple(int((tc * ta + bc * ba * (1 - ta)) / a) for tc, bc in zip(t[:3], b[:3]))
            row.append(rgb + (int(255 * a),))
        out.append(row)
    return out
