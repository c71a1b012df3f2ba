#!/usr/bin/python3
"""Writes a word list with python3-xlwt, a writer that shares nothing with the
program's own, to the path given; prints {} when done.

Column 1 is a translator's note filled in one row only, so a reading that ends
every column at the first empty cell of column 1 stops after that row, while
each language column runs on to its own end.
"""
import sys

import xlwt

ROWS = [
    ("*Anmärkning", "Svenska", "Engelska"),
    ("ny", "Pumpstation", "Pump station"),
    ("", "Cirkulationspump", "Circulation pump"),
    ("", "Backventil", "Check valve"),
]

book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("Ordlista")
for row, cells in enumerate(ROWS):
    for column, text in enumerate(cells):
        if text:
            sheet.write(row, column, text)
book.save(sys.argv[1])
print("{}")
