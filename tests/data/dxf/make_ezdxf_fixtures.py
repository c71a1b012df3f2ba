#!/usr/bin/python3
"""Writes the DXF fixtures that come from another program: python3-ezdxf.

Run from any folder: /usr/bin/python3 tests/data/dxf/make_ezdxf_fixtures.py
The files are committed; rerun this after changing it.

Code-page drawings (R2000 and R2004, one per $DWGCODEPAGE): each holds, on
its own layer, a TEXT with characters of its code page (NATIVE), a TEXT with
a Western letter the code page lacks written as CAD programs write it, an
upper-case "\\U+00XX" escape (WESTERN), and a TEXT with a character the code
page lacks that ezdxf escapes itself, in lower case (OTHER). A block
reference TITLEBLOCK carries the Western text in its attribute DESC.

r2018_escapes.dxf: a UTF-8 drawing with escapes written literally and a
value that begins with U+FEFF.

r2018_multiline_attribs.dxf: multi-line attributes, whose text CAD programs
show from the embedded multi-line text.
"""
import os

import ezdxf

# The same bytes on every run: no time stamps or random GUIDs.
ezdxf.options.write_fixed_meta_data_for_testing = True

HERE = os.path.dirname(os.path.abspath(__file__))

# (code page, DXF version, Python codec, native text, Western text as the
# file holds it, a character the code page lacks)
CODE_PAGES = [
    ("ANSI_1250", "R2000", "cp1250", "Łąka", "Väster\\U+00E5s", "Ω"),
    ("ANSI_1251", "R2004", "cp1251", "Жук", "sl\\U+00E4ckare", "Ω"),
    ("ANSI_1253", "R2000", "cp1253", "Ωμέγα", "sl\\U+00E4ckare", "ก"),
    ("ANSI_1257", "R2004", "cp1257", "ąčė", "Espa\\U+00F1a", "Ω"),
    ("ANSI_874", "R2000", "cp874", "กข", "sl\\U+00E4ckare", "Ω"),
    ("ANSI_932", "R2004", "cp932", "日本", "sl\\U+00E4ckare", "€"),
    ("ANSI_936", "R2000", "gbk", "中文", "sl\\U+00E4ckare", "ก"),
    ("ANSI_949", "R2004", "cp949", "한국", "sl\\U+00E4ckare", "ก"),
    ("ANSI_950", "R2000", "cp950", "台灣", "sl\\U+00E4ckare", "ก"),
]


def title_block(doc):
    block = doc.blocks.new("TITLEBLOCK")
    block.add_attdef("PAGE", (0, 0))
    block.add_attdef("DESC", (0, 5))


def code_page_drawing(code_page, version, codec, native, western, other):
    doc = ezdxf.new(version)
    doc.encoding = codec  # names $DWGCODEPAGE on saving
    title_block(doc)
    msp = doc.modelspace()
    for layer, text in (("NATIVE", native), ("WESTERN", western), ("OTHER", other)):
        msp.add_text(text, dxfattribs={"layer": layer})
    ref = msp.add_blockref("TITLEBLOCK", (0, 0), dxfattribs={"layer": "TITLE"})
    ref.add_attrib("PAGE", "1")
    ref.add_attrib("DESC", western)
    name = "codepage_%s.dxf" % code_page.lower()
    doc.saveas(os.path.join(HERE, name))
    with open(os.path.join(HERE, name), "rb") as f:
        written = f.read()
    assert b"$DWGCODEPAGE\r\n  3\r\n" + code_page.encode() in written.replace(b"\n", b"\r\n").replace(b"\r\r", b"\r"), name
    # ezdxf writes the escapes of missing characters in lower case.
    assert b"\\U+" + ("%04x" % ord(other)).encode() in written, name


def r2018_escapes():
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    msp.add_text("sl\\U+00E4ckare \\U+03a9 \\U+03A9", dxfattribs={"layer": "ESCAPES"})
    msp.add_text("\ufeffBOM först", dxfattribs={"layer": "BOM"})
    doc.saveas(os.path.join(HERE, "r2018_escapes.dxf"))


LONG_NOTE = " ".join(["Anmärkning %d om pumpen och ventilen." % i for i in range(1, 13)])


def r2018_multiline_attribs():
    doc = ezdxf.new("R2018")
    title_block(doc)
    doc.blocks.get("TITLEBLOCK").add_attdef("NOTE", (0, 10))
    msp = doc.modelspace()
    ref = msp.add_blockref("TITLEBLOCK", (0, 0), dxfattribs={"layer": "TITLE"})
    ref.add_attrib("PAGE", "1")
    for tag, content in (("DESC", "Rad ett\\PRad två Ж"), ("NOTE", LONG_NOTE)):
        attrib = ref.add_attrib(tag, "")
        attrib.embed_mtext(msp.add_mtext(content, dxfattribs={"char_height": 2.5}))
    doc.saveas(os.path.join(HERE, "r2018_multiline_attribs.dxf"))


def main():
    for row in CODE_PAGES:
        code_page_drawing(*row)
    r2018_escapes()
    r2018_multiline_attribs()


if __name__ == "__main__":
    main()
