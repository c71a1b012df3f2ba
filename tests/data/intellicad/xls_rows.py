#!/usr/bin/python3
"""Prints the first worksheet of a workbook as python3-xlrd reads it, as JSON:
{"rows": [[text, ...], ...]}."""
import json
import sys

import xlrd

sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print(json.dumps({"rows": [[str(c.value) for c in sheet.row(r)] for r in range(sheet.nrows)]}))
