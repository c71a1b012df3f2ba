#pragma once

#include <cstdint>

namespace kalvento::sheet::biff {

// Record numbers of the BIFF5/BIFF8 workbook stream that the reader and the
// writer use.
inline constexpr uint16_t Formula = 0x0006;
inline constexpr uint16_t Eof = 0x000A;
inline constexpr uint16_t DateMode = 0x0022;
inline constexpr uint16_t Codepage = 0x0042;
inline constexpr uint16_t FilePass = 0x002F;
inline constexpr uint16_t Font = 0x0031;
inline constexpr uint16_t Window1 = 0x003D;
inline constexpr uint16_t Continue = 0x003C;
inline constexpr uint16_t DefColWidth = 0x0055;
inline constexpr uint16_t ColInfo = 0x007D;
inline constexpr uint16_t WsBool = 0x0081;
inline constexpr uint16_t BoundSheet = 0x0085;
inline constexpr uint16_t MulRk = 0x00BD;
inline constexpr uint16_t RString = 0x00D6;
inline constexpr uint16_t Xf = 0x00E0;
inline constexpr uint16_t Sst = 0x00FC;
inline constexpr uint16_t LabelSst = 0x00FD;
inline constexpr uint16_t ExtSst = 0x00FF;
inline constexpr uint16_t Dimensions = 0x0200;
inline constexpr uint16_t Number = 0x0203;
inline constexpr uint16_t Label = 0x0204;
inline constexpr uint16_t BoolErr = 0x0205;
inline constexpr uint16_t String = 0x0207;
inline constexpr uint16_t Row = 0x0208;
inline constexpr uint16_t ArrayFormula = 0x0221;
inline constexpr uint16_t DataTable = 0x0236;
inline constexpr uint16_t Window2 = 0x023E;
inline constexpr uint16_t Rk = 0x027E;
inline constexpr uint16_t Style = 0x0293;
inline constexpr uint16_t Format = 0x041E;
inline constexpr uint16_t SharedFormula = 0x04BC;
inline constexpr uint16_t Bof = 0x0809;

// The most data one record carries; more goes into CONTINUE records.
inline constexpr int MaxRecordData = 8224;

// BOF versions and substream types.
inline constexpr uint16_t VersionBiff8 = 0x0600;
inline constexpr uint16_t VersionBiff5 = 0x0500;
inline constexpr uint16_t GlobalsSubstream = 0x0005;
inline constexpr uint16_t WorksheetSubstream = 0x0010;

// The built-in number format "@" (text).
inline constexpr uint16_t TextNumberFormat = 49;

} // namespace kalvento::sheet::biff
