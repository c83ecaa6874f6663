"""Where an SVG drawing reaches, read back from its own text: the points and control points of
its paths, its circles and ellipses, stroke widths and nested transforms. Conservative, so a
frame fitted to it stays inside its box whatever rasteriser draws it. Shared by the art scripts.
"""
import math
import re


NUMBER = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")


def parse_transform(text):
    m = (1, 0, 0, 1, 0, 0)
    for name, args in re.findall(r"(\w+)\s*\(([^)]*)\)", text or ""):
        v = [float(x) for x in NUMBER.findall(args)]
        if name == "translate":
            t = (1, 0, 0, 1, v[0], v[1] if len(v) > 1 else 0)
        elif name == "scale":
            t = (v[0], 0, 0, v[1] if len(v) > 1 else v[0], 0, 0)
        elif name == "rotate":
            a = math.radians(v[0])
            co, si = math.cos(a), math.sin(a)
            cx, cy = (v[1], v[2]) if len(v) > 2 else (0, 0)
            t = (co, si, -si, co, cx - co * cx + si * cy, cy - si * cx - co * cy)
        elif name == "matrix":
            t = tuple(v)
        else:
            continue
        m = mat_mul(m, t)
    return m


def mat_mul(m, n):
    a, b, c, d, e, g = m
    a2, b2, c2, d2, e2, g2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2, a * e2 + c * g2 + e, b * e2 + d * g2 + g)


def path_points(d):
    """The points and control points of a path (M L Q C, absolute or relative, and Z)."""
    pts, cur, start = [], (0.0, 0.0), (0.0, 0.0)
    for cmd, args in re.findall(r"([MLQCZmlqcz])([^MLQCZmlqcz]*)", d):
        v = [float(x) for x in NUMBER.findall(args)]
        if cmd in "Zz":
            cur = start
            continue
        # A relative command's points are all taken from where its segment starts.
        step = {"m": 2, "l": 2, "q": 4, "c": 6}.get(cmd, 2)
        for s in range(0, len(v) - 1, step):
            base = cur
            for i in range(s, min(s + step, len(v)) - 1, 2):
                p = (v[i], v[i + 1]) if cmd.isupper() else (base[0] + v[i], base[1] + v[i + 1])
                pts.append(p)
            cur = pts[-1]
            if cmd in "Mm" and s == 0:
                start = cur
    return pts


ATTR = re.compile(r'([\w-]+)="([^"]*)"')


def extent(svg_text):
    """The (left, top, right, bottom) a drawing can reach, or None when it draws nothing."""
    stack, box = [(1, 0, 0, 1, 0, 0)], [math.inf, math.inf, -math.inf, -math.inf]

    def reach(m, x, y, pad):
        sx = math.hypot(m[0], m[1])
        px, py = m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]
        pad *= sx
        box[0], box[1] = min(box[0], px - pad), min(box[1], py - pad)
        box[2], box[3] = max(box[2], px + pad), max(box[3], py + pad)

    for tag in re.finditer(r"<(/?)(\w+)([^>]*?)(/?)>", svg_text):
        closing, name, attrs, selfclose = tag.groups()
        if name in ("svg", "defs", "stop", "linearGradient", "radialGradient"):
            continue
        if closing:
            if name == "g":
                stack.pop()
            continue
        a = dict(ATTR.findall(attrs))
        m = mat_mul(stack[-1], parse_transform(a.get("transform")))
        if name == "g":
            if not selfclose:
                stack.append(m)
            continue
        pad = float(a.get("stroke-width", 0)) / 2 if a.get("stroke") not in (None, "none") else 0.0
        if name == "path":
            for x, y in path_points(a.get("d", "")):
                reach(m, x, y, pad)
        elif name in ("circle", "ellipse"):
            cx, cy = float(a.get("cx", 0)), float(a.get("cy", 0))
            rx = float(a.get("r", a.get("rx", 0)))
            ry = float(a.get("r", a.get("ry", 0)))
            for k in range(16):
                t = math.pi * k / 8
                reach(m, cx + math.cos(t) * rx, cy + math.sin(t) * ry, pad)
    return tuple(box) if box[0] < math.inf else None
