#!/usr/bin/env python3
"""Prints the first worksheet of an .xls file as xlrd reads it, as JSON.

Used by the tests as a reader independent of the program's own: every cell
as its value (text cells as text, numbers as numbers, empty cells as null),
the number format of every cell, and per column the default number format
and the width.
"""
import json
import sys

import xlrd


def format_of(book, xf_index):
    xf = book.xf_list[xf_index]
    return book.format_map[xf.format_key].format_str


def main():
    book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
    sheet = book.sheet_by_index(0)
    cells = []
    formats = []
    for r in range(sheet.nrows):
        row = []
        row_formats = []
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY or cell.ctype == xlrd.XL_CELL_BLANK:
                row.append(None)
            else:
                row.append(cell.value)
            row_formats.append(format_of(book, cell.xf_index))
        cells.append(row)
        formats.append(row_formats)
    columns = {}
    for c, info in sheet.colinfo_map.items():
        columns[str(c)] = {"format": format_of(book, info.xf_index), "width": info.width}
    json.dump({"sheets": book.nsheets, "cells": cells, "formats": formats,
               "columns": columns}, sys.stdout, ensure_ascii=True)


if __name__ == "__main__":
    main()
