"""Writes an SVG's paths in relative commands (m l c q z), each step taken between the same
tenths of a pixel the absolute form names, so nothing drifts and the drawing is the same. A limb
drawn at another place in another frame then reads as the same text, which is what lets the
browser's compressed package shrink by a third. Shared by the art scripts."""
import re

NUMBER = r"-?\d+(?:\.\d+)?"
TOKEN = re.compile(r"[A-Za-z]|" + NUMBER)
ARITY = {"M": 2, "L": 2, "C": 6, "Q": 4}
PATH_DATA = re.compile(r' d="([^"]*)"')


def tenths(value):
    return round(float(value) * 10)


def text(t):
    """A count of tenths as the shortest number: 112, -24.8, 0.5."""
    s = "%d" % (t // 10) if t % 10 == 0 else ("%.1f" % (t / 10))
    return "0" if s == "-0" else s


def relative(d):
    """The path d in relative commands, or d unchanged when it holds a command this does not know."""
    tokens = TOKEN.findall(d)
    out, i, cmd = [], 0, None
    cur, start = (0, 0), (0, 0)
    while i < len(tokens):
        if tokens[i].isalpha():
            cmd, i = tokens[i], i + 1
        if cmd in ("Z", "z"):
            out.append("z")
            cur = start
            continue
        if cmd not in ARITY:
            return d
        n = ARITY[cmd]
        values = [tenths(v) for v in tokens[i:i + n]]
        if len(values) < n or any(v.isalpha() for v in tokens[i:i + n]):
            return d
        i += n
        if cmd == "M" and not out:
            out.append("M%s,%s" % (text(values[0]), text(values[1])))
        else:
            pairs = ["%s,%s" % (text(values[k] - cur[0]), text(values[k + 1] - cur[1])) for k in range(0, n, 2)]
            out.append(cmd.lower() + " ".join(pairs))
        cur = (values[n - 2], values[n - 1])
        if cmd == "M":
            start, cmd = cur, "L"  # numbers after a move are lines
    return "".join(out)


def compact(svg_text):
    return PATH_DATA.sub(lambda m: ' d="%s"' % relative(m.group(1)), svg_text)
