// Matching of drawing texts against word lists of two sizes: 100 pairs and
// the largest table that matching serves (32,767 pairs). Both tables hold the
// same 100 common pairs, which the 10,000 drawing-like texts (10-60 code units)
// are built from; the big table adds longer pairs that rarely occur. The
// "per_text" counter is the time of one TranslateText call: the big table's
// figure should stay within a small factor (3x) of the small one's, whatever
// the mode. The index build is timed on its own.

#include "engine/text/TextEscapes.h"
#include "engine/text/TranslateText.h"
#include "engine/text/TranslationPartMatcher.h"
#include "engine/text/TranslationTable.h"
#include "engine/text/TranslationWholeTextMatcher.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace kalvento;

namespace {

constexpr int TextCount = 10000;
constexpr int CommonPairs = 100;
constexpr int MaxPairs = 32767;

class Corpus {
public:
    Corpus()
    {
        std::mt19937 random(7);
        const auto below = [&random](int bound) {
            return int(random() % unsigned(bound));
        };
        const auto word = [&](int minLength, int maxLength) {
            static const QString letters =
                QStringLiteral("abcdefghijklmnopqrstuvwxyzåäöABCDEFGHIJKLMNOPRSTUVWÅÄÖ");
            QString text;
            const int length = minLength + below(maxLength - minLength + 1);
            for (int i = 0; i < length; ++i)
                text += letters[below(int(letters.size()))];
            // Now and then a character beyond Latin-1, escaped as in drawings.
            if (below(10) == 0)
                text += EncodeUnicode(QString(QChar(char16_t(0x141 + below(0x40)))));
            return text;
        };

        for (int i = 0; i < MaxPairs; ++i) {
            const bool common = i < CommonPairs;
            pairs.append({common ? word(3, 10) : word(6, 20), word(3, 20)});
        }
        for (int i = 0; i < TextCount; ++i) {
            const int length = 10 + below(51);
            QString text;
            while (text.size() < length) {
                if (!text.isEmpty())
                    text += QLatin1Char(' ');
                switch (below(3)) {
                case 0:
                    text += pairs[below(CommonPairs)].Source;
                    break;
                case 1:
                    text += QString::number(below(10000));
                    break;
                default:
                    text += word(2, 8);
                    break;
                }
            }
            text.truncate(length);
            // A quarter of the texts are exactly one common source, so that
            // whole-text mode has hits too.
            texts.append(i % 4 == 0 ? pairs[below(CommonPairs)].Source : text);
        }
    }

    QVector<TranslationPair> pairs;
    QVector<QString> texts;
};

const Corpus& corpus()
{
    static const Corpus data;
    return data;
}

// Args: table size, exact switch (0 part mode, 1 whole-text mode), single
// translation switch (0 or 1).
void BM_TranslateText(benchmark::State& state)
{
    const Corpus& data = corpus();
    const TranslationTable table = data.pairs.mid(0, state.range(0));
    const qint16 exact = qint16(state.range(1));
    const QString single = QString::number(state.range(2));
    QString warmUp = data.texts.first();
    TranslateText(warmUp, single, exact, table); // builds the index outside the timing

    qint64 hits = 0;
    for (auto _ : state) {
        for (const QString& original : data.texts) {
            QString text = original;
            hits += TranslateText(text, single, exact, table) ? 1 : 0;
            benchmark::DoNotOptimize(text);
        }
    }
    state.counters["per_text"] =
        benchmark::Counter(double(state.iterations()) * TextCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hit_share"] = double(hits) / (double(state.iterations()) * TextCount);
}
BENCHMARK(BM_TranslateText)
    ->ArgNames({"pairs", "exact", "single"})
    ->ArgsProduct({{CommonPairs, MaxPairs}, {0, 1}, {0}})
    ->Args({CommonPairs, 0, 1})
    ->Args({MaxPairs, 0, 1})
    ->Unit(benchmark::kMillisecond);

// Arg: table size. Builds both look-up structures, as the first text of a job
// in each mode would.
void BM_BuildWholeTextIndex(benchmark::State& state)
{
    const QVector<TranslationPair> pairs = corpus().pairs.mid(0, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(TranslationWholeTextMatcher(pairs));
}
BENCHMARK(BM_BuildWholeTextIndex)->Arg(CommonPairs)->Arg(MaxPairs)->Unit(benchmark::kMillisecond);

void BM_BuildPartIndex(benchmark::State& state)
{
    const QVector<TranslationPair> pairs = corpus().pairs.mid(0, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(TranslationPartMatcher(pairs));
}
BENCHMARK(BM_BuildPartIndex)->Arg(CommonPairs)->Arg(MaxPairs)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
