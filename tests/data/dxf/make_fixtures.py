#!/usr/bin/env python3
"""Writes the small DXF fixtures of the drawing-host tests (standard library only).

Run from any folder: python3 tests/data/dxf/make_fixtures.py
The files are committed; rerun this after changing it.

Every drawing has one block reference with several tagged attributes, TEXT
entities with characters above 0xFF, an entity in a paper-space layout and an
ordinary block definition whose contents a "select all" must not reach.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


class Dxf:
    """Collects tags and writes them the way CAD programs do: group codes
    right-aligned to three characters."""

    def __init__(self, newline):
        self.newline = newline
        self.tags = []
        self.next_handle = 0x100

    def tag(self, code, value):
        self.tags.append((code, value))

    def tags_of(self, pairs):
        for code, value in pairs:
            self.tag(code, value)

    def handle(self):
        self.next_handle += 1
        return "%X" % self.next_handle

    def encode(self, encoding):
        out = []
        for code, value in self.tags:
            if isinstance(value, bytes):
                raw = value
            else:
                raw = str(value).encode(encoding)
            out.append(("%3d" % code).encode("ascii") + self.newline.encode() + raw + self.newline.encode())
        return b"".join(out)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


LONG_MTEXT_WORDS = (
    "Detta är en lång anmärkning som fortsätter över flera grupper. "
    "\\PRad två med \\U+0416 och €-tecken. "
)


def long_mtext_value(repeat):
    return (LONG_MTEXT_WORDS * repeat).strip()


def split_chunks(text, size=250):
    chunks = [text[i:i + size] for i in range(0, len(text), size)]
    return chunks[:-1], chunks[-1]


# --------------------------------------------------------------------- R12
def r12():
    d = Dxf("\r\n")
    d.tag(999, "Kalvento test drawing, R12")
    d.tags_of([(0, "SECTION"), (2, "HEADER"),
               (9, "$ACADVER"), (1, "AC1009"),
               (9, "$DWGCODEPAGE"), (3, "ANSI_1252"),
               (9, "$INSBASE"), (10, "0.0"), (20, "0.0"), (30, "0.0"),
               (0, "ENDSEC")])
    d.tags_of([(0, "SECTION"), (2, "TABLES"),
               (0, "TABLE"), (2, "LAYER"), (70, "     2"),
               (0, "LAYER"), (2, "0"), (70, "     0"), (62, "     7"), (6, "CONTINUOUS"),
               (0, "LAYER"), (2, "TEXTS"), (70, "     0"), (62, "     1"), (6, "CONTINUOUS"),
               (0, "ENDTAB"), (0, "ENDSEC")])
    d.tags_of([(0, "SECTION"), (2, "BLOCKS"),
               (0, "BLOCK"), (8, "0"), (2, "$MODEL_SPACE"), (70, "     0"),
               (10, "0.0"), (20, "0.0"), (30, "0.0"), (3, "$MODEL_SPACE"), (1, ""),
               (0, "ENDBLK"), (8, "0"),
               (0, "BLOCK"), (8, "0"), (2, "$PAPER_SPACE"), (70, "     0"),
               (10, "0.0"), (20, "0.0"), (30, "0.0"), (3, "$PAPER_SPACE"), (1, ""),
               (0, "ENDBLK"), (8, "0"),
               (0, "BLOCK"), (8, "0"), (2, "TITLEBLOCK"), (70, "     2"),
               (10, "0.0"), (20, "0.0"), (30, "0.0"), (3, "TITLEBLOCK"), (1, ""),
               (0, "TEXT"), (8, "0"), (10, "1.0"), (20, "1.0"), (30, "0.0"), (40, "2.5"),
               (1, "Block definition text"),
               (0, "ATTDEF"), (8, "0"), (10, "1.0"), (20, "5.0"), (30, "0.0"), (40, "2.5"),
               (1, ""), (3, "Page"), (2, "PAGE"), (70, "     0"),
               (0, "ENDBLK"), (8, "0"),
               (0, "BLOCK"), (8, "0"), (2, "DOOR"), (70, "     0"),
               (10, "0.0"), (20, "0.0"), (30, "0.0"), (3, "DOOR"), (1, ""),
               (0, "LINE"), (8, "0"), (10, "0.0"), (20, "0.0"), (30, "0.0"),
               (11, "1.0"), (21, "0.0"), (31, "0.0"),
               (0, "ENDBLK"), (8, "0"),
               (0, "ENDSEC")])
    d.tags_of([(0, "SECTION"), (2, "ENTITIES"),
               (0, "INSERT"), (8, "TITLE"), (66, "     1"), (2, "TITLEBLOCK"),
               (10, "0.0"), (20, "0.0"), (30, "0.0"),
               (0, "ATTRIB"), (8, "TITLE"), (10, "1.0"), (20, "5.0"), (30, "0.0"), (40, "2.5"),
               (1, "1"), (2, "PAGE"), (70, "     0"),
               (0, "ATTRIB"), (8, "TITLE"), (62, "     2"), (10, "1.0"), (20, "8.0"), (30, "0.0"),
               (40, "2.5"), (1, "Ritning é"), (2, "TITLE"), (70, "     0"),
               (0, "ATTRIB"), (8, "TITLE"), (10, "1.0"), (20, "11.0"), (30, "0.0"), (40, "2.5"),
               (1, "\\U+0416urnal"), (2, "DESC"), (70, "     0"),
               (0, "SEQEND"), (8, "TITLE"),
               (0, "INSERT"), (8, "0"), (2, "DOOR"), (10, "5.0"), (20, "5.0"), (30, "0.0"),
               (0, "TEXT"), (8, "TEXTS"), (10, "10.0"), (20, "10.0"), (30, "0.0"), (40, "2.5"),
               (1, "Dörr €"),
               (0, "TEXT"), (67, "     1"), (8, "0"), (10, "10.0"), (20, "20.0"), (30, "0.0"),
               (40, "2.5"), (1, "Pappersrymd"),
               (0, "POLYLINE"), (8, "0"), (66, "     1"), (10, "0.0"), (20, "0.0"), (30, "0.0"),
               (0, "VERTEX"), (8, "0"), (10, "0.0"), (20, "0.0"), (30, "0.0"),
               (0, "VERTEX"), (8, "0"), (10, "1.0"), (20, "1.0"), (30, "0.0"),
               (0, "SEQEND"), (8, "0"),
               (0, "ENDSEC"), (0, "EOF")])
    write("r12_attribs.dxf", d.encode("cp1252"))


# ------------------------------------------------------------ R2000 / R2018
def modern(version, encoding, newline, texts):
    d = Dxf(newline)
    h = d.handle
    d.tags_of([(0, "SECTION"), (2, "HEADER"),
               (9, "$ACADVER"), (1, version),
               (9, "$DWGCODEPAGE"), (3, "ANSI_1252"),
               (9, "$HANDSEED"), (5, "FFFF"),
               (0, "ENDSEC")])
    d.tags_of([(0, "SECTION"), (2, "CLASSES"), (0, "ENDSEC")])
    d.tags_of([(0, "SECTION"), (2, "TABLES"),
               (0, "TABLE"), (2, "LAYER"), (5, "2"), (330, "0"), (100, "AcDbSymbolTable"), (70, "     1"),
               (0, "LAYER"), (5, "10"), (330, "2"), (100, "AcDbSymbolTableRecord"),
               (100, "AcDbLayerTableRecord"), (2, "0"), (70, "     0"), (62, "     7"), (6, "Continuous"),
               (0, "ENDTAB"), (0, "ENDSEC")])

    def block(name, contents):
        bh = h()
        d.tags_of([(0, "BLOCK"), (5, bh), (330, "1F"), (100, "AcDbEntity"), (8, "0"),
                   (100, "AcDbBlockBegin"), (2, name), (70, "     0"),
                   (10, "0.0"), (20, "0.0"), (30, "0.0"), (3, name), (1, "")])
        contents(bh)
        d.tags_of([(0, "ENDBLK"), (5, h()), (330, "1F"), (100, "AcDbEntity"), (8, "0"),
                   (100, "AcDbBlockEnd")])

    def text(owner, value, layer="0", extra=()):
        d.tags_of([(0, "TEXT"), (5, h()), (330, owner), (100, "AcDbEntity"), *extra, (8, layer),
                   (100, "AcDbText"), (10, "10.0"), (20, "10.0"), (30, "0.0"), (40, "2.5"),
                   (1, value), (100, "AcDbText")])

    def insert(owner, name, attributes):
        ih = h()
        d.tags_of([(0, "INSERT"), (5, ih), (330, owner), (100, "AcDbEntity"), (8, "TITLE"),
                   (100, "AcDbBlockReference"), (66, "     1"), (2, name),
                   (10, "0.0"), (20, "0.0"), (30, "0.0")])
        for tag, value, extra in attributes:
            d.tags_of([(0, "ATTRIB"), (5, h()), (330, ih), (100, "AcDbEntity"), (8, "TITLE"), *extra,
                       (100, "AcDbText"), (10, "1.0"), (20, "5.0"), (30, "0.0"), (40, "2.5"),
                       (1, value), (100, "AcDbAttribute"), (280, "     0"), (2, tag), (70, "     0")])
        d.tags_of([(0, "SEQEND"), (5, h()), (330, ih), (100, "AcDbEntity"), (8, "TITLE")])

    def mtext(owner, value):
        chunks, rest = split_chunks(value)
        d.tags_of([(0, "MTEXT"), (5, h()), (330, owner), (100, "AcDbEntity"), (8, "NOTES"),
                   (100, "AcDbMText"), (10, "0.0"), (20, "30.0"), (30, "0.0"), (40, "2.5"),
                   (41, "100.0"), (71, "     1"), (72, "     5")])
        for chunk in chunks:
            d.tag(3, chunk)
        d.tags_of([(1, rest), (7, "Standard")])

    d.tags_of([(0, "SECTION"), (2, "BLOCKS")])
    block("*Model_Space", lambda bh: None)
    block("*Paper_Space", lambda bh: None)
    block("*Paper_Space0", lambda bh: text(bh, "Layout two"))
    block("TITLEBLOCK", lambda bh: (
        text(bh, "Block definition text"),
        d.tags_of([(0, "ATTDEF"), (5, h()), (330, bh), (100, "AcDbEntity"), (8, "0"), (100, "AcDbText"),
                   (10, "1.0"), (20, "5.0"), (30, "0.0"), (40, "2.5"), (1, ""),
                   (100, "AcDbAttributeDefinition"), (280, "     0"), (3, "Page"), (2, "PAGE"),
                   (70, "     0")])))
    d.tag(0, "ENDSEC")

    d.tags_of([(0, "SECTION"), (2, "ENTITIES")])
    insert("1F", "TITLEBLOCK", [("PAGE", "1", ()),
                                ("TITLE", texts["title"], ((62, "     2"), (420, "16711680"))),
                                ("DESC", texts["desc"], ())])
    insert("1F", "Frame12", [("PAGE", "2", ())])
    text("1F", texts["text"], layer="TEXTS")
    text("1F", "Aktiv pappersrymd", extra=((67, "     1"),))
    mtext("1F", texts["mtext"])
    d.tags_of([(0, "ENDSEC")])
    d.tags_of([(0, "SECTION"), (2, "OBJECTS"),
               (0, "DICTIONARY"), (5, "C"), (330, "0"), (100, "AcDbDictionary"), (281, "     1"),
               (0, "ENDSEC"), (0, "EOF")])
    return d.encode(encoding)


def main():
    r12()
    write("r2000_attribs.dxf", modern("AC1015", "cp1252", "\r\n", {
        "title": "Ritning é",
        "desc": "\\U+041F\\U+043B\\U+0430\\U+043D",
        "text": "Dörr € \\U+0416",
        "mtext": long_mtext_value(6),
    }))
    write("r2018_attribs.dxf", modern("AC1032", "utf-8", "\n", {
        "title": "Ritning é",
        "desc": "План этажа",
        "text": "Dörr € Ж 门 😀",
        "mtext": long_mtext_value(6).replace("\\U+0416", "Ж"),
    }))
    write("not_dxf.dwg", b"AC1032\x00\x00\x00\x00\x00\x1f\x01\x03" + bytes(range(256)))
    write("binary.dxf", b"AutoCAD Binary DXF\r\n\x1a\x00" + b"\x00\x00SECTION\x00\x02\x00HEADER\x00")


if __name__ == "__main__":
    main()
