#!/usr/bin/env python3
"""Writes the example folder that `scripts/run` opens: a few Swedish drawings
in DXF form (some named .dwg, as the program lists both), a word list in three
languages and a settings file with the usual values.

Run with Debian's interpreter (python3-ezdxf and python3-xlwt):
    /usr/bin/python3 examples/make_examples.py
The files are committed; rerun this after changing it.

Every drawing has a title block TSMB000 whose attribute BLAD holds the sheet
number, signs (block TSMB_SKYLT) whose attributes TEXT1 and TEXT2 hold texts
of the word list, loose TEXT entities and one MTEXT.
"""
import os

import ezdxf
import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))

# Swedish, English, German; the fourth column is a translator's note.
WORDS = [
    ("Pumpstation", "Pump station", "Pumpstation"),
    ("Cirkulationspump", "Circulation pump", "Umwälzpumpe"),
    ("Avstängningsventil", "Shut-off valve", "Absperrventil"),
    ("Backventil", "Check valve", "Rückschlagventil"),
    ("Kylvatten", "Cooling water", "Kühlwasser"),
    ("Tryckgivare", "Pressure sensor", "Drucksensor"),
    ("Temperaturgivare", "Temperature sensor", "Temperaturfühler"),
    ("Nivåvakt", "Level switch", "Niveauschalter"),
    ("Ventilationsaggregat", "Air handling unit", "Lüftungsgerät"),
    ("Tilluft", "Supply air", "Zuluft"),
    ("Frånluft", "Exhaust air", "Abluft"),
    ("Brandspjäll", "Fire damper", "Brandschutzklappe"),
    ("Elcentral", "Switchboard", "Schaltschrank"),
    ("Motorskydd", "Motor protection", "Motorschutz"),
    ("Reservkraft", "Backup power", "Notstrom"),
    ("Belysning", "Lighting", "Beleuchtung"),
    ("Nödutgång", "Emergency exit", "Notausgang"),
    ("Brandsläckare", "Fire extinguisher", "Feuerlöscher"),
    ("Ritad av", "Drawn by", "Gezeichnet von"),
    ("Granskad av", "Checked by", "Geprüft von"),
]

DRAWINGS = [
    # file name, DXF version, sheet number, sign texts, loose texts, note
    ("Pumpstation.dwg", "R2000", "1",
     [("Pumpstation", "Cirkulationspump"), ("Avstängningsventil", "Backventil")],
     ["Kylvatten", "Tryckgivare", "Nivåvakt"],
     "Cirkulationspump med motorskydd.\\PKylvatten till ventilationsaggregat."),
    ("Ventilation.dxf", "R2018", "2",
     [("Ventilationsaggregat", "Tilluft"), ("Frånluft", "Brandspjäll")],
     ["Temperaturgivare", "Tilluft", "Frånluft"],
     "Brandspjäll stängs vid larm."),
    ("Elcentral.DWG", "R2013", "3",
     [("Elcentral", "Motorskydd"), ("Reservkraft", "Belysning")],
     ["Nödutgång", "Brandsläckare", "Belysning"],
     "Reservkraft för belysning och nödutgång."),
]


def settings_text():
    return (
        "[Settings]\r\n"
        "BlockNameFilter=*\r\n"
        "StringPrefix=\r\n"
        "TagFilter=\r\n"
        "PageBlock=TSMB000\r\n"
        "PageTag=BLAD\r\n"
        "MinLengthExport=6\r\n"
        "NewColor=\r\n"
        "SingleTranslation=1\r\n"
        "Texts=1\r\n"
        "Exact=0\r\n"
        "IgnoreNumeric=1\r\n"
        "BracketExport=0\r\n"
    )


def define_blocks(doc):
    title = doc.blocks.new("TSMB000")
    title.add_lwpolyline([(0, 0), (180, 0), (180, 40), (0, 40)], close=True)
    title.add_text("Ritad av", dxfattribs={"height": 2.5}).set_placement((5, 30))
    title.add_text("Granskad av", dxfattribs={"height": 2.5}).set_placement((5, 20))
    title.add_attdef("RITNING", (60, 30), dxfattribs={"height": 3.5})
    title.add_attdef("BLAD", (150, 10), dxfattribs={"height": 3.5})

    sign = doc.blocks.new("TSMB_SKYLT")
    sign.add_lwpolyline([(0, 0), (60, 0), (60, 20), (0, 20)], close=True)
    sign.add_attdef("TEXT1", (3, 12), dxfattribs={"height": 3})
    sign.add_attdef("TEXT2", (3, 4), dxfattribs={"height": 3})


def write_drawing(name, version, sheet, signs, texts, note):
    doc = ezdxf.new(version)
    define_blocks(doc)
    msp = doc.modelspace()
    title = msp.add_blockref("TSMB000", (220, 0))
    title.add_auto_attribs({"RITNING": os.path.splitext(name)[0].upper(), "BLAD": sheet})
    for i, (first, second) in enumerate(signs):
        sign = msp.add_blockref("TSMB_SKYLT", (20 + 80 * i, 150))
        sign.add_auto_attribs({"TEXT1": first, "TEXT2": second})
    for i, text in enumerate(texts):
        msp.add_text(text, dxfattribs={"height": 4}).set_placement((20, 120 - 15 * i))
    msp.add_mtext(note, dxfattribs={"char_height": 3.5, "width": 120}).set_location((20, 60))
    doc.saveas(os.path.join(HERE, name))


def write_word_list(path):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Ordlista")
    header = ("Svenska", "Engelska", "Tyska", "*Anmärkning")
    for column, text in enumerate(header):
        sheet.write(0, column, text)
    for row, words in enumerate(WORDS, start=1):
        for column, text in enumerate(words):
            sheet.write(row, column, text)
    for column, width in enumerate((22, 22, 22, 30)):
        sheet.col(column).width = width * 256
    book.save(path)


def main():
    for drawing in DRAWINGS:
        write_drawing(*drawing)
    write_word_list(os.path.join(HERE, "Vendrak.xls"))
    with open(os.path.join(HERE, "Vendrak.ini"), "w", encoding="utf-8", newline="") as f:
        f.write(settings_text())


if __name__ == "__main__":
    main()
