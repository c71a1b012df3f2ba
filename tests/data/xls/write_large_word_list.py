#!/usr/bin/python3
"""Writes a word list of real size with python3-xlwt, a writer that shares
nothing with the program's own, to the path given (argument 1), with the
number of rows given (argument 2); prints {} when done.

Row r holds "rör r", "pipe (r mod 700)" (texts that many cells share),
"σωλήνας r", the number r / 2, and in every 1000th row a text of 9,000 "x"
followed by r, which runs on into CONTINUE records of the shared-string table.
"""
import sys

import xlwt

path, rows = sys.argv[1], int(sys.argv[2])
book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("Ordlista")
for r in range(rows):
    sheet.write(r, 0, "rör %d" % r)
    sheet.write(r, 1, "pipe %d" % (r % 700))
    sheet.write(r, 2, "σωλήνας %d" % r)
    sheet.write(r, 3, r / 2)
    if r % 1000 == 0:
        sheet.write(r, 4, "x" * 9000 + str(r))
book.save(path)
print("{}")
