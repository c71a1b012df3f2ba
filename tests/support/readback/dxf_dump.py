#!/usr/bin/python3
"""Prints the texts of a DXF drawing as python3-ezdxf reads them, as JSON.

Used by the tests as a reader independent of the program's own. Every
entity of model space in file order: its type, layer and handle; TEXT and
MTEXT with their text; INSERT with its attributes (tag, the single-line
value, and for a multi-line attribute the text of its embedded multi-line
text). Texts are decoded as CAD programs read them: "\\U+XXXX" escapes of
the file stand for their character (ezdxf decodes upper-case ones).
"""
import json
import sys

import ezdxf


def decoded(text):
    return ezdxf.decode_dxf_unicode(text)


def attribute(attrib):
    embedded = attrib._embedded_mtext.text if attrib.has_embedded_mtext_entity else None
    return {
        "tag": attrib.dxf.tag,
        "text": decoded(attrib.dxf.text),
        "multiline": None if embedded is None else decoded(embedded),
    }


def entity(e):
    item = {"type": e.dxftype(), "layer": e.dxf.layer, "handle": e.dxf.handle}
    if e.dxftype() == "TEXT":
        item["text"] = decoded(e.dxf.text)
    elif e.dxftype() == "MTEXT":
        item["text"] = decoded(e.text)
    elif e.dxftype() == "INSERT":
        item["attribs"] = [attribute(a) for a in e.attribs]
    return item


def main():
    doc = ezdxf.readfile(sys.argv[1])
    json.dump({
        "version": doc.acad_release,
        "codepage": doc.header.get("$DWGCODEPAGE", ""),
        "entities": [entity(e) for e in doc.modelspace()],
    }, sys.stdout, ensure_ascii=True)


if __name__ == "__main__":
    main()
