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
                 bytes
  biff5.xls      an Excel 5.0/95 workbook (BIFF5 records in a "Book" stream):
                 code-page texts and a number, built record by record
  biff2.xls, biff3.xls, biff4.xls
                 Excel 2.0, 3.0 and 4.0 worksheet files (bare BIFF2, BIFF3 and
                 BIFF4 streams): texts, numbers, dates, booleans, errors and
                 formula results in each version's layout, built record by
                 record
  damaged/dimensions_twice.xls
                 mixed.xls whose first sheet declares its size a second time
                 after its cells
  damaged/cut_inside_sheet.xls
                 mixed.xls whose workbook stream ends before the first sheet's
                 EOF
                 (the other files in damaged/ are inputs a fuzzer found)
  ooxml.xls      a zip package, as a newer workbook renamed to .xls is
  streams/mixed.biff, streams/biff5.biff
                 the bare workbook streams of mixed.xls and biff5.xls: seeds
                 with which the fuzzer reaches the record parser directly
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


def record(rid, data):
    return struct.pack("<HH", rid, len(data)) + data


def biff5_stream():
    """Globals (code page 1252, five fonts, sixteen XFs, one sheet) and a
    sheet with two texts and a number, in the BIFF5 layouts: 8-bit strings
    without a flags byte, 16-byte XFs, 10-byte DIMENSIONS."""
    globals_ = record(BOF, struct.pack("<HHHH", 0x0500, 0x0005, 0x0DBB, 0x07CC))
    globals_ += record(0x0042, struct.pack("<H", 1252))
    for _ in range(5):
        globals_ += record(0x0031, struct.pack("<HHHHHBBBB", 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0)
                           + bytes([5]) + b"Arial")
    for i in range(16):
        globals_ += record(0x00E0, struct.pack("<8H", 0, 0, 0xFFF5 if i < 15 else 1, 0x20,
                                               0, 0, 0, 0))
    name = "Blad1".encode("cp1252")
    sheet_entry = len(globals_)
    globals_ += record(BOUNDSHEET, struct.pack("<IBBB", 0, 0, 0, len(name)) + name)
    globals_ += record(EOF, b"")
    globals_ = bytearray(globals_)
    struct.pack_into("<I", globals_, sheet_entry + 4, len(globals_))

    def label(row, col, text):
        raw = text.encode("cp1252")
        return record(0x0204, struct.pack("<HHHH", row, col, 15, len(raw)) + raw)

    sheet = record(BOF, struct.pack("<HHHH", 0x0500, 0x0010, 0x0DBB, 0x07CC))
    sheet += record(0x0200, struct.pack("<5H", 0, 2, 0, 2, 0))
    sheet += label(0, 0, "Rör")
    sheet += label(0, 1, "Pipe")
    sheet += record(0x0203, struct.pack("<HHHd", 1, 0, 15, 1.5))
    sheet += record(EOF, b"")
    return bytes(globals_) + sheet


def old_string(text, codepage, length_format):
    raw = text.encode(codepage)
    return struct.pack(length_format, len(raw)) + raw


def biff2_file():
    """A BIFF2 worksheet: cell records carry three attribute bytes, the
    second of which numbers the cell's FORMAT record."""
    def at(row, col, fmt=0):
        return struct.pack("<HHBBB", row, col, 0, fmt, 0)
    out = record(0x0009, struct.pack("<HH", 0x0002, 0x0010))
    out += record(0x0042, struct.pack("<H", 1252))
    for code in ("General", "0.00", "yyyy-mm-dd"):
        out += record(0x001E, old_string(code, "cp1252", "<B"))
    out += record(0x0000, struct.pack("<4H", 0, 3, 0, 2))
    out += record(0x0004, at(0, 0) + old_string("Rör", "cp1252", "<B"))
    out += record(0x0002, at(0, 1) + struct.pack("<H", 42))
    out += record(0x0003, at(1, 0, 1) + struct.pack("<d", 1.5))
    out += record(0x0003, at(1, 1, 2) + struct.pack("<d", 45352))
    out += record(0x0005, at(2, 0) + bytes([1, 0]))
    out += record(0x0006, at(2, 1) + bytes([0, 0, 0, 0, 0, 0, 0xFF, 0xFF]) + bytes([0, 0]))
    out += record(0x0007, old_string("Smör", "cp1252", "<B"))
    out += record(EOF, b"")
    return out


def biff3_file():
    """A BIFF3 worksheet: XF records (12 bytes) number the cells' FORMAT
    records by their order."""
    out = record(0x0209, struct.pack("<HHH", 0, 0x0010, 0))
    out += record(0x0042, struct.pack("<H", 1252))
    for code in ("General", "yyyy-mm-dd"):
        out += record(0x001E, old_string(code, "cp1252", "<B"))
    for fmt in (0, 1):
        out += record(0x0243, bytes([0, fmt]) + bytes(10))
    out += record(0x0200, struct.pack("<5H", 0, 2, 0, 3, 0))
    out += record(0x0204, struct.pack("<HHH", 0, 0, 0) + old_string("Köttbullar", "cp1252", "<H"))
    out += record(0x0203, struct.pack("<HHHd", 0, 1, 1, 45352))
    out += record(0x027E, struct.pack("<HHHI", 0, 2, 0, (12 << 2) | 2))
    out += record(0x0205, struct.pack("<HHHBB", 1, 0, 0, 0x07, 1))
    out += record(0x0206, struct.pack("<HHHdHH", 1, 1, 0, 13.5, 0, 0))
    out += record(EOF, b"")
    return out


def biff4_file():
    """A BIFF4 worksheet in code page 1251: FORMAT records start with two
    unused bytes, XF records are 16 bytes long."""
    out = record(0x0409, struct.pack("<HHH", 0, 0x0010, 0))
    out += record(0x0042, struct.pack("<H", 1251))
    for code in ("General", "hh:mm:ss"):
        out += record(0x041E, struct.pack("<H", 0) + old_string(code, "cp1251", "<B"))
    for fmt in (0, 1):
        out += record(0x0443, bytes([0, fmt]) + bytes(14))
    out += record(0x0200, struct.pack("<5H", 0, 2, 0, 2, 0))
    out += record(0x0204, struct.pack("<HHH", 0, 0, 0) + old_string("Труба", "cp1251", "<H"))
    out += record(0x0203, struct.pack("<HHHd", 0, 1, 1, 0.5729166667))
    out += record(0x0406, struct.pack("<HHH", 1, 0, 0) + bytes([0, 0, 0, 0, 0, 0, 0xFF, 0xFF])
                  + struct.pack("<HH", 0, 0))
    out += record(0x0207, old_string("АБ", "cp1251", "<H"))
    out += record(0x0203, struct.pack("<HHHd", 1, 1, 0, -3))
    out += record(EOF, b"")
    return out


def rename_stream(path, old, new):
    """Renames a stream in the compound file's first directory sector."""
    with open(path, "rb") as f:
        data = bytearray(f.read())
    directory = (struct.unpack_from("<I", data, 48)[0] + 1) * 512
    wanted = old.encode("utf-16-le") + b"\0\0"
    for entry in range(directory, directory + 512, 128):
        if data[entry:entry + len(wanted)] == wanted:
            name = new.encode("utf-16-le") + b"\0\0"
            data[entry:entry + 64] = name + bytes(64 - len(name))
            struct.pack_into("<H", data, entry + 64, len(name))
            break
    else:
        raise RuntimeError("no stream " + old)
    with open(path, "wb") as f:
        f.write(data)


def with_second_dimensions(stream):
    """Turns the first sheet's WINDOW2 record, which follows its cells, into
    a second DIMENSIONS record of the same size."""
    out = bytearray(stream)
    sheets = 0
    for pos, rid, size in records(stream):
        if rid == BOF:
            sheets += 1
        if rid == 0x023E and sheets == 2:
            struct.pack_into("<HHIIHHH", out, pos, 0x0200, size, 0, 8, 0, 3, 0)
            return bytes(out)
    raise RuntimeError("no WINDOW2 in the first sheet")


def cut_before_first_window(stream):
    """The stream up to the first sheet's WINDOW2 record, after its cells."""
    for pos, rid, _ in records(stream):
        if rid == 0x023E:
            return stream[:pos]
    raise RuntimeError("no WINDOW2")


def save(name, stream):
    CompoundDoc.XlsDoc().save(os.path.join(HERE, name), stream)


def main():
    stream = mixed_stream()
    save("mixed.xls", stream)
    save("encrypted.xls", with_filepass(stream))

    save("biff5.xls", biff5_stream())
    os.makedirs(os.path.join(HERE, "streams"), exist_ok=True)
    for name, data in (("mixed.biff", stream), ("biff5.biff", biff5_stream())):
        with open(os.path.join(HERE, "streams", name), "wb") as f:
            f.write(data)
    rename_stream(os.path.join(HERE, "biff5.xls"), "Workbook", "Book")
    for name, data in (("biff2.xls", biff2_file()), ("biff3.xls", biff3_file()),
                       ("biff4.xls", biff4_file())):
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)

    empty = xlwt.Workbook()
    empty.add_sheet("Tom")
    empty.save(os.path.join(HERE, "empty.xls"))

    with open(os.path.join(HERE, "empty.xls"), "rb") as f:
        damaged = bytearray(f.read())
    directory = (struct.unpack_from("<I", damaged, 48)[0] + 1) * 512
    struct.pack_into("<HB", damaged, directory + 64, 0xFFFF, 0xFF)
    with open(os.path.join(HERE, "damaged_directory.xls"), "wb") as f:
        f.write(damaged)

    save(os.path.join("damaged", "dimensions_twice.xls"), with_second_dimensions(stream))
    save(os.path.join("damaged", "cut_inside_sheet.xls"), cut_before_first_window(stream))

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
