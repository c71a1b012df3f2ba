// One long text (a long MTEXT, a parts list in one text) translated in part
// mode against the largest table that matching serves (32,767 pairs), with
// and without single translation. The text is either one word repeated or
// distinct words, each the source of a pair, 1,000 to 256,000 code units.
//
// Reported per case: the time per code unit ("per_unit_ns") and its ratio to
// that of the same text cut into texts of 1,000 units, timed in the same run
// ("per_unit_vs_1000", to stay within 3), and the time of a plain walk of the
// table over the same text, in the same run ("plain_over_fast", to stay above
// 1): every pair in order, its source searched for in the case key of the
// text, and where it occurs all of its occurrences replaced.
#include "engine/text/TranslateText.h"
#include "engine/text/TranslationMatcherText.h"
#include "engine/text/TranslationPartMatcher.h"
#include "engine/text/TranslationTable.h"

#include "bench/support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

using namespace kalvento;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int PairCount = 32767;
constexpr qsizetype ShortestText = 1000;

class LongTexts {
public:
    LongTexts()
    {
        std::mt19937 random(11);
        const auto word = [&random](int minLength, int maxLength) {
            static const QString letters =
                QStringLiteral("abcdefghijklmnopqrstuvwxyzåäöABCDEFGHIJKLMNOPRSTUVWÅÄÖ");
            QString text;
            const int length = minLength + int(random() % unsigned(maxLength - minLength + 1));
            for (int i = 0; i < length; ++i)
                text += letters[int(random() % unsigned(letters.size()))];
            return text;
        };
        QVector<TranslationPair> pairs;
        for (int i = 0; i < PairCount; ++i)
            pairs.append({word(6, 20), word(6, 20)});
        table = pairs;
        order.resize(PairCount);
        for (int i = 0; i < PairCount; ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), random);
    }

    // Distinct words: sources in a shuffled order; one word: a source from
    // the middle of the table, again and again. Separated by blanks.
    QString text(qsizetype length, bool distinct) const
    {
        QString text;
        text.reserve(length + 32);
        for (int i = 0; text.size() < length; ++i) {
            if (!text.isEmpty())
                text += QLatin1Char(' ');
            text += table.at(distinct ? order[i % PairCount] : PairCount / 2).Source;
        }
        text.truncate(length);
        return text;
    }

    TranslationTable table;
    std::vector<int> order;
};

const LongTexts& longTexts()
{
    static const LongTexts data;
    return data;
}

double secondsOf(const auto& run)
{
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The plain walk. The sources' case keys are made before the timing.
bool plainWalk(QString& text, const QVector<QString>& sourceKeys, const TranslationTable& table,
               bool stopAtFirst)
{
    QString key = matching::caseKey(text);
    bool hit = false;
    for (qsizetype pair = 0; pair < sourceKeys.size(); ++pair) {
        const QString& needle = sourceKeys[pair];
        qsizetype at = key.indexOf(needle);
        if (at < 0)
            continue;
        QString replaced;
        qsizetype from = 0;
        for (; at >= 0; at = key.indexOf(needle, from)) {
            replaced += QStringView(text).sliced(from, at - from);
            replaced += table.at(pair).Target;
            from = at + needle.size();
        }
        replaced += QStringView(text).sliced(from);
        text = replaced;
        if (stopAtFirst)
            return true;
        key = matching::caseKey(text);
        hit = true;
    }
    return hit;
}

// Args: text length, distinct words (0 or 1), single translation (0 or 1).
void BM_LongText(benchmark::State& state)
{
    const LongTexts& data = longTexts();
    const qsizetype length = state.range(0);
    const bool distinct = state.range(1) != 0;
    const QString single = QString::number(state.range(2));
    const QString original = data.text(length, distinct);
    QString warmUp = data.text(ShortestText, distinct);
    TranslateText(warmUp, single, 0, data.table); // builds the index outside the timing

    double fastest = 0;
    for (auto _ : state) {
        QString text = original;
        const auto start = Clock::now();
        TranslateText(text, single, 0, data.table);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        fastest = fastest == 0 ? seconds : std::min(fastest, seconds);
        benchmark::DoNotOptimize(text);
    }

    // After the timed loop, the reference: the same text cut into texts of
    // 1,000 units, each translated once. A single 1,000-unit text translated
    // again and again would find its few words' part of the table in the
    // processor's cache every time, which no drawing's texts do.
    const auto shortTexts = [&] {
        for (qsizetype from = 0; from < length; from += ShortestText) {
            QString text = original.mid(from, ShortestText);
            TranslateText(text, single, 0, data.table);
            benchmark::DoNotOptimize(text);
        }
    };
    double shortestTime = 0;
    for (int run = 0; run < 3; ++run) {
        const double seconds = secondsOf(shortTexts) * double(ShortestText) / double(length);
        shortestTime = run == 0 ? seconds : std::min(shortestTime, seconds);
    }
    QVector<QString> keys;
    for (qsizetype i = 0; i < data.table.size(); ++i)
        keys.append(matching::caseKey(data.table.at(i).Source));
    QString plainText = original;
    const double plain =
        secondsOf([&] { plainWalk(plainText, keys, data.table, state.range(2) != 0); });
    QString fastText = original;
    TranslateText(fastText, single, 0, data.table);
    if (fastText != plainText)
        state.SkipWithError("the matcher and the plain walk disagree");

    const double perUnit = fastest / double(length);
    state.counters["per_unit_ns"] = perUnit * 1e9;
    state.counters["per_unit_vs_1000"] = perUnit / (shortestTime / double(ShortestText));
    state.counters["plain_s"] = plain;
    state.counters["plain_over_fast"] = plain / fastest;
}
BENCHMARK(BM_LongText)
    ->ArgNames({"units", "distinct", "single"})
    ->ArgsProduct({{1000, 4000, 16000, 64000, 256000}, {0, 1}, {0, 1}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return kalvento::bench::runBenchmarks(argc, argv);
}
