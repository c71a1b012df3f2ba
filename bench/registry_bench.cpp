// Cost of the settings store as the program uses it: single reads and writes
// (each write is one transaction), a window's placement values, and the
// import of a command-bar layout file.
#include "bench/support/BenchMain.h"
#include "engine/settings/AppSettings.h"
#include "platform/registry/RegFileParser.h"

#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace kalvento;

namespace {

void BM_GetAppSetting(benchmark::State& state)
{
    SaveAppSetting(QStringLiteral("IniFile"), QStringLiteral("/data/Vendrak.ini"));
    for (auto _ : state)
        benchmark::DoNotOptimize(GetAppSetting(QStringLiteral("IniFile"), QString()));
}
BENCHMARK(BM_GetAppSetting);

void BM_SaveAppSetting(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state)
        SaveAppSetting(QStringLiteral("Top"), QString::number(++i), QStringLiteral("Main"));
}
BENCHMARK(BM_SaveAppSetting);

// The five values of one window's placement, as a restore reads them.
void BM_ReadPlacementValues(benchmark::State& state)
{
    const QString names[] = {QStringLiteral("Top"), QStringLiteral("Left"),
                             QStringLiteral("Height"), QStringLiteral("Width"),
                             QStringLiteral("WinState")};
    for (const QString& name : names)
        SaveAppSetting(name, QStringLiteral("1500"), QStringLiteral("Options"));
    for (auto _ : state) {
        for (const QString& name : names)
            benchmark::DoNotOptimize(GetAppSetting(name, QString(), QStringLiteral("Options")));
    }
}
BENCHMARK(BM_ReadPlacementValues);

// A layout file of the size the command bars write: a few keys, each with a
// binary value spread over many continuation lines.
void BM_ParseLayoutFile(benchmark::State& state)
{
    QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n");
    for (int key = 0; key < 20; ++key) {
        text += QStringLiteral("\r\n[HKEY_CURRENT_USER\\Software\\VORX\\Kalvento\\Layout-Bar%1]\r\n"
                               "\"Data\"=hex:")
                    .arg(key);
        for (int line = 0; line < 100; ++line)
            text += QStringLiteral("00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,\\\r\n  ");
        text += QStringLiteral("ff\r\n\"Bars\"=dword:00000005\r\n");
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(registry::parseRegText(text));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_ParseLayoutFile);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    setenv("KALVENTO_REGISTRY_FILE",
           QByteArray(folder.path().toUtf8() + "/registry.sqlite").constData(), 1);
    return bench::runBenchmarks(argc, argv);
}
