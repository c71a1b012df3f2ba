#!/usr/bin/env python3
"""Writes the .xls fixtures of the spreadsheet tests with xlwt (Debian
python3-xlwt), a writer that shares nothing with the program's own.

Run it from any folder; it writes beside itself:
  mixed.xls      strings (Latin-1 and UTF-16), numbers, a boolean, formulas
                 with cached results, a date, an empty cell, a second sheet
  empty.xls      one worksheet without cells
  encrypted.xls  mixed.xls marked as encrypted (a FILEPASS record)
  truncated.xls  the first part of mixed.xls
  damaged_directory.xls
                 empty.xls whose root directory entry claims a name of 65535
                 bytes (FreeXL overruns a buffer on it)
  ooxml.xls      a zip package, as a newer workbook renamed to .xls is
  notxls.xls     a text file
"""
import datetime
import os
import struct
import zipfile

import xlwt
from xlwt import CompoundDoc

HERE = os.path.dirname(os.path.abspath(__file__))

FORMULA = 0x0006
FILEPASS = 0x002F
BOF = 0x0809
BOUNDSHEET = 0x0085
EXTSST = 0x00FF
EOF = 0x000A


def records(stream):
    pos = 0
    while pos + 4 <= len(stream):
        rid, size = struct.unpack_from("<HH", stream, pos)
        yield pos, rid, size
        pos += 4 + size


def mixed_stream():
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Ord")
    date_style = xlwt.easyxf(num_format_str="YYYY-MM-DD")
    rows = [
        ["Text", "Tal", "Annat"],
        ["Köttbullar", 12, True],
        ["Ωμέγα 中文", 1.5, xlwt.Formula("B2+B3")],
        [None, 0.1, xlwt.Formula("1/0")],
        ["tail", -3, datetime.date(2024, 3, 1)],
        ["big", 1e20, xlwt.Formula("B2>1")],
        ["large", 123456789012, False],
        ["int", 30000, -1234567],
    ]
    for r, row in enumerate(rows):
        for c, value in enumerate(row):
            if value is None:
                continue
            if isinstance(value, datetime.date):
                sheet.write(r, c, value, date_style)
            else:
                sheet.write(r, c, value)
    other = book.add_sheet("Annat")
    other.write(0, 0, "ignored")
    other.write(5, 5, 99)
    stream = bytearray(book.get_biff_data())

    # xlwt stores no formula results; give the three formulas the cached
    # results a spreadsheet would have stored: 13.5, #DIV/0! and TRUE.
    results = [
        struct.pack("<d", 13.5),
        bytes([2, 0, 0x07, 0, 0, 0, 0xFF, 0xFF]),
        bytes([1, 0, 1, 0, 0, 0, 0xFF, 0xFF]),
    ]
    for pos, rid, _ in records(bytes(stream)):
        if rid == FORMULA and results:
            stream[pos + 4 + 6:pos + 4 + 14] = results.pop(0)
    assert not results
    return bytes(stream)


def with_filepass(stream):
    """Inserts an RC4 FILEPASS record after the globals' BOF and moves every
    absolute stream offset (sheet positions, EXTSST buckets) along."""
    filepass = struct.pack("<HHH", FILEPASS, 54, 1) + struct.pack("<HH", 1, 1) + bytes(range(48))
    out = bytearray()
    for pos, rid, size in records(stream):
        data = bytearray(stream[pos + 4:pos + 4 + size])
        if rid == BOUNDSHEET:
            struct.pack_into("<I", data, 0, struct.unpack_from("<I", data, 0)[0] + len(filepass))
        elif rid == EXTSST:
            for bucket in range(2, size, 8):
                offset = struct.unpack_from("<I", data, bucket)[0]
                struct.pack_into("<I", data, bucket, offset + len(filepass))
        out += struct.pack("<HH", rid, size) + data
        if pos == 0:
            assert rid == BOF
            out += filepass
    return bytes(out)


def save(name, stream):
    CompoundDoc.XlsDoc().save(os.path.join(HERE, name), stream)


def main():
    stream = mixed_stream()
    save("mixed.xls", stream)
    save("encrypted.xls", with_filepass(stream))

    empty = xlwt.Workbook()
    empty.add_sheet("Tom")
    empty.save(os.path.join(HERE, "empty.xls"))

    with open(os.path.join(HERE, "empty.xls"), "rb") as f:
        damaged = bytearray(f.read())
    directory = (struct.unpack_from("<I", damaged, 48)[0] + 1) * 512
    struct.pack_into("<HB", damaged, directory + 64, 0xFFFF, 0xFF)
    with open(os.path.join(HERE, "damaged_directory.xls"), "wb") as f:
        f.write(damaged)

    with open(os.path.join(HERE, "mixed.xls"), "rb") as f:
        whole = f.read()
    with open(os.path.join(HERE, "truncated.xls"), "wb") as f:
        f.write(whole[:len(whole) // 2])

    package = os.path.join(HERE, "ooxml.xls")
    with zipfile.ZipFile(package, "w") as z:
        # Fixed dates keep the file the same on every run.
        fixed = (2024, 1, 1, 0, 0, 0)
        z.writestr(zipfile.ZipInfo("[Content_Types].xml", fixed),
                   '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/'
                   'package/2006/content-types"/>')
        z.writestr(zipfile.ZipInfo("xl/workbook.xml", fixed), '<?xml version="1.0"?><workbook/>')

    with open(os.path.join(HERE, "notxls.xls"), "w", encoding="utf-8") as f:
        f.write("Svenska;English\nRör;Pipe\n")


if __name__ == "__main__":
    main()
