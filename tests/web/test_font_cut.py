#!/usr/bin/python3
"""The browser build's cut of a face (scripts/web-font): the glyphs asked for and no others, no
hinting, and TrueType outlines whatever the face was drawn in, the shapes kept. Faces are made
here with fontTools, so any face the game may take is covered, not only the one it ships."""
import os
import shutil
import subprocess
import sys
import tempfile

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.areaPen import AreaPen
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables.ttProgram import Program

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GLYPHS = {"A": 0x41, "O": 0x4F, "Z": 0x5A}  # Z is left out of the cut


def draw_ring(pen, cx, cy, r):
    """A circle of four cubic curves: what a CFF face is made of."""
    k = 0.5523 * r
    pen.moveTo((cx + r, cy))
    pen.curveTo((cx + r, cy + k), (cx + k, cy + r), (cx, cy + r))
    pen.curveTo((cx - k, cy + r), (cx - r, cy + k), (cx - r, cy))
    pen.curveTo((cx - r, cy - k), (cx - k, cy - r), (cx, cy - r))
    pen.curveTo((cx + k, cy - r), (cx + r, cy - k), (cx + r, cy))
    pen.closePath()


def draw_glyph(pen, name):
    if name == "O":
        draw_ring(pen, 300, 350, 280)
    elif name in ("A", "Z"):
        pen.moveTo((20, 0))
        pen.lineTo((300, 700 if name == "A" else 650))
        pen.lineTo((580, 0))
        pen.closePath()
    # .notdef is left empty


def make_face(path, cff):
    names = [".notdef"] + list(GLYPHS)
    builder = FontBuilder(1000, isTTF=not cff)
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap({code: name for name, code in GLYPHS.items()})
    if cff:
        charstrings = {}
        for name in names:
            pen = T2CharStringPen(600, None)
            draw_glyph(pen, name)
            charstrings[name] = pen.getCharString()
        builder.setupCFF("TestFace", {"FullName": "Test Face"}, charstrings, {})
    else:
        glyphs = {}
        for name in names:
            pen = TTGlyphPen(None)
            draw_glyph(Cu2QuPen(pen, 0.5), name)
            glyphs[name] = pen.glyph()
        builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics({name: (600, 20) for name in names})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable({"familyName": "Test Face", "styleName": "Regular"})
    builder.setupOS2()
    builder.setupPost()
    if not cff:  # hinting the cut must drop
        for tag in ("fpgm", "prep"):
            table = newTable(tag)
            table.program = Program()
            table.program.fromBytecode(b"\xb0\x00")  # PUSHB 0
            builder.font[tag] = table
    builder.save(path)


def outline_bounds(font, name):
    pen = BoundsPen(font.getGlyphSet())
    font.getGlyphSet()[name].draw(pen)
    return pen.bounds


def outline_area(font, name):
    pen = AreaPen(font.getGlyphSet())
    font.getGlyphSet()[name].draw(pen)
    return abs(pen.value)


def segments(font, name):
    pen = DecomposingRecordingPen(font.getGlyphSet())
    font.getGlyphSet()[name].draw(pen)
    return [op for op, _ in pen.value]


def check(condition, what):
    if not condition:
        raise AssertionError(what)


def main():
    folder = tempfile.mkdtemp(prefix="kiclash-font-")
    try:
        cut_both(folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("ok: font_cut")


def cut_both(folder):
    for cff in (True, False):
        kind = "CFF" if cff else "TrueType"
        source, cut = os.path.join(folder, "face-" + kind), os.path.join(folder, "cut-" + kind + ".ttf")
        make_face(source, cff)
        subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "web-font"), source, cut, "U+0041,U+004F"],
                       check=True)
        before, after = TTFont(source), TTFont(cut)
        check("glyf" in after and "CFF " not in after, "%s: the cut has TrueType outlines only" % kind)
        check(after.sfntVersion == "\0\1\0\0", "%s: and says so" % kind)
        cmap = after.getBestCmap()
        check(cmap.get(0x41) and cmap.get(0x4F) and 0x5A not in cmap, "%s: A and O kept, Z cut: %s" % (kind, cmap))
        for table in ("fpgm", "prep", "cvt ", "GSUB", "GPOS"):
            check(table not in after, "%s: no %s in the cut" % (kind, table))
        for name in ("A", "O"):
            got, want = outline_bounds(after, cmap[GLYPHS[name]]), outline_bounds(before, name)
            check(all(abs(g - w) <= 1.0 for g, w in zip(got, want)), "%s %s keeps its shape: %s vs %s" %
                  (kind, name, got, want))
            check(after["hmtx"][cmap[GLYPHS[name]]][0] == 600, "%s %s keeps its advance" % (kind, name))
        # The ring's area moves by less than its outline's length times one unit: every point of
        # the new curves within a unit of the old.
        got, want = outline_area(after, cmap[0x4F]), outline_area(before, "O")
        check(abs(got - want) <= 2 * 3.1416 * 280, "%s: the ring keeps its area: %.0f vs %.0f" % (kind, got, want))
        ops = segments(after, cmap[0x4F])
        check("curveTo" not in ops and "qCurveTo" in ops, "%s: the ring is drawn in quadratic curves: %s" % (kind, ops))
        check(after["maxp"].numGlyphs == len(after.getGlyphOrder()), "%s: maxp counts the glyphs kept" % kind)


if __name__ == "__main__":
    main()
