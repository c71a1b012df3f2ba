/*
 * Runs the translation job from the language choice to the closing of the progress window.
 * TranslateDrawings() gathers the word list and settings before it starts the drawing job, then
 * has forEachDrawing() hand each document to one DrawingTranslator. Its attribute pass and
 * optional text pass both end in translateItem(), which filters, translates and writes back a
 * single item.
 */
#include "engine/translation/TranslateDrawings.h"

#include "engine/drawingjob/DrawingJob.h"
#include "engine/drawingjob/HostConnection.h"
#include "engine/drawingjob/JobProgress.h"
#include "engine/drawingjob/TextPass.h"
#include "engine/seams/MainWindowAccess.h"
#include "engine/seams/ProgressWindow.h"
#include "engine/state/IgnoreErrors.h"
#include "engine/state/JobGuard.h"
#include "engine/state/SharedState.h"
#include "engine/text/TranslateText.h"
#include "engine/text/TranslationTable.h"
#include "engine/translation/TranslationSettings.h"
#include "engine/wordlist/WordList.h"

namespace kalvento {

namespace {

// Rewrites the texts of one opened drawing.
class DrawingTranslator {
public:
    // Host, window, settings and table are held by reference and must outlive the translator. The
    // colour is converted once here, not for each item.
    DrawingTranslator(HostConnection& host, ProgressWindow& progress,
                      const TranslationSettings& settings, const TranslationTable& Translations)
        : m_host(host), m_progress(progress), m_settings(settings), m_translations(Translations),
          m_newColor(settings.newColorIndex())
    {
    }

    void translate(const cad::DocumentPtr& document)
    {
        attributePass(document);
        if (m_settings.processesTexts())
            textPass(document);
    }

private:
    void attributePass(const cad::DocumentPtr& document)
    {
        const int count = m_host.selectInto(document, SelectionPass::BlockReferences,
                                            blockReferenceFilter(m_settings.blockNameFilter));
        if (count == 0)
            return;
        m_progress.setBarMaximum(BlocksLine, count);
        const QString line = QStringLiteral("Bearbetar ") + QString::number(count) +
                             QStringLiteral(" attributblock ...");
        const int first = m_host.firstItemIndex();
        for (int index = first; index <= m_host.lastItemIndex(count); ++index) {
            m_progress.setLine(BlocksLine, line);
            // The host decides where item indexes start, while the bar counts from 1: index 4 with
            // first 0 and index 5 with first 1 both show 5.
            m_progress.setBarValue(BlocksLine, index - first + 1);
            m_progress.repaint();
            for (const cad::AttributePtr& attribute :
                 m_host.attributesOf(m_host.selectedItem(index)))
                translateItem(*attribute, /*testTag=*/true);
        }
    }

    void textPass(const cad::DocumentPtr& document)
    {
        runTextPass(m_host, m_progress, document, [this](const cad::EntityPtr& entity) {
            translateItem(*entity, /*testTag=*/false);
        });
    }

    // One attribute, TEXT or MTEXT. An item whose text or tag cannot be read
    // is left untouched.
    template <class Item> void translateItem(Item& item, bool testTag)
    {
        std::optional<QString> text = tryGet([&] { return item.textString(); });
        if (!text)
            return;
        const QString& prefix = m_settings.stringPrefix;
        // An empty prefix lets every text through.
        if (!prefix.isEmpty() && !text->startsWith(prefix, Qt::CaseSensitive))
            return;
        // Item types without tagString() compile without this test, so one template serves
        // attributes and entities.
        if constexpr (requires { item.tagString(); }) {
            if (testTag && !m_settings.tagFilter.isEmpty()) {
                const std::optional<QString> tag = tryGet([&] { return item.tagString(); });
                // The tag is looked for inside the filter, not the reverse: the filter
                // "TITLE,NAME" admits the tag NAME but not NAME2.
                if (!tag || !m_settings.tagFilter.contains(*tag, Qt::CaseSensitive))
                    return;
            }
        }
        // The text is matched and written back without its prefix: with prefix "#", "#Door" is
        // looked up as "Door". If TranslateText() returns false nothing is written, and the item
        // keeps its prefix.
        QString working = text->mid(prefix.size());
        if (!TranslateText(working, m_settings.singleTranslation, m_settings.exact, m_translations))
            return;
        resumeNext([&] { item.setTextString(working); });
        // Reached only for items that were translated, so the others keep their colour.
        if (m_newColor)
            resumeNext([&] { item.setColor(*m_newColor); });
    }

    HostConnection& m_host;
    ProgressWindow& m_progress;
    const TranslationSettings& m_settings;
    const TranslationTable& m_translations;
    const std::optional<qint16> m_newColor;
};

} // namespace

void TranslateDrawings()
{
    // Held for the whole run: the job's message boxes let events run, and the
    // shell must not start another job or change the listing meanwhile.
    const JobRunningScope running;

    if (!checkDrawingsToProcess())
        return;

    mainWindow().setBusyPointer(true);
    LanguageChoice languages;
    TranslationTable Translations;
    // The order matters: SelectLanguages() fills the choice that LoadWordList() reads, and when it
    // returns false no list is loaded.
    if (!SelectLanguages(languages) || !LoadWordList(languages, Translations)) {
        mainWindow().setBusyPointer(false);
        return;
    }

    // Read once, so all drawings of the run are handled with the same settings.
    const TranslationSettings settings = readTranslationSettings(shared().IniFilePath);

    std::optional<DrawingJob> job =
        startDrawingJob(HostJob::Translation, settings.processesTexts());
    if (!job)
        return;

    // Declared after everything it refers to, so it is destroyed first. The table no longer
    // changes from here on, so a matcher built for one text serves all later drawings.
    DrawingTranslator translator(*job->host, *job->progress, settings, Translations);
    forEachDrawing(
        *job, DrawingStartDisplay::Repaint,
        [&translator](const cad::DocumentPtr& document) { translator.translate(document); });

    job->host->release();
    job->progress->close();
}

} // namespace kalvento
