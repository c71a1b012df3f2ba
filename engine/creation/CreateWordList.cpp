#include "engine/creation/CreateWordList.h"

#include "engine/creation/CreationFilters.h"
#include "engine/creation/CreationSettings.h"
#include "engine/creation/ExportWordList.h"
#include "engine/creation/WordListDb.h"
#include "engine/drawingjob/DrawingJob.h"
#include "engine/drawingjob/HostConnection.h"
#include "engine/drawingjob/JobProgress.h"
#include "engine/drawingjob/TextPass.h"
#include "engine/files/AppPaths.h"
#include "engine/seams/MainWindowAccess.h"
#include "engine/seams/MessageBox.h"
#include "engine/seams/ProgressWindow.h"
#include "engine/settings/AppSettings.h"
#include "engine/settings/SettingConversions.h"
#include "engine/state/IgnoreErrors.h"
#include "engine/state/JobGuard.h"
#include "engine/state/SharedState.h"
#include "platform/desktop/Desktop.h"

namespace kalvento {

namespace {

// The common dialog's flags, kept as the dialog was always set up.
constexpr unsigned OfnOverwritePrompt = 0x2;
constexpr unsigned OfnPathMustExist = 0x800;
constexpr unsigned OfnFileMustExist = 0x1000;
constexpr unsigned OfnNoReadOnlyReturn = 0x8000;
constexpr unsigned OfnExplorer = 0x80000;
constexpr unsigned NewWordListDialogFlags =
    OfnOverwritePrompt | OfnPathMustExist | OfnFileMustExist | OfnNoReadOnlyReturn | OfnExplorer;
static_assert(NewWordListDialogFlags == 563202);

// Where the items of one drawing are said to occur.
enum class PageMode {
    DrawingPage, // one page, read from the title block, for every item
    EntityLayer, // each item takes the layer of the entity it comes from
};

// Gathers the texts of one opened drawing into the temporary database.
class DrawingGatherer {
public:
    DrawingGatherer(HostConnection& host, ProgressWindow& progress,
                    const CreationSettings& settings, WordListDb& wordListDb)
        : m_host(host), m_progress(progress), m_settings(settings), m_wordListDb(wordListDb)
    {
    }

    void gather(const cad::DocumentPtr& document)
    {
        m_page.clear();
        m_mode = PageMode::DrawingPage;
        titleBlockPass(document);
        blockPass(document);
        if (m_settings.processesTexts())
            textPass(document);
    }

private:
    void titleBlockPass(const cad::DocumentPtr& document)
    {
        const int count = m_host.selectInto(document, SelectionPass::TitleBlocks,
                                            blockReferenceFilter(m_settings.pageBlock));
        m_mode = count >= 2 ? PageMode::EntityLayer : PageMode::DrawingPage;
        if (count == 0)
            return;
        const QString wanted = m_settings.pageTag.toUpper();
        const cad::EntityPtr titleBlock = m_host.selectedItem(m_host.firstItemIndex());
        for (const cad::AttributePtr& attribute : m_host.attributesOf(titleBlock)) {
            const std::optional<QString> tag = tryGet([&] { return attribute->tagString(); });
            if (!tag || tag->toUpper() != wanted)
                continue;
            const std::optional<QString> text = tryGet([&] { return attribute->textString(); });
            if (!text)
                continue;
            m_page = *text;
            return;
        }
    }

    void blockPass(const cad::DocumentPtr& document)
    {
        const int count = m_host.selectInto(document, SelectionPass::BlockReferences,
                                            blockReferenceFilter(m_settings.blockNameFilter));
        if (count == 0)
            return;
        // The bar runs over the host's own indexes: with indexes from 0 a
        // single block reference gives the maximum 0, which the bar refuses.
        const int last = m_host.lastItemIndex(count);
        m_progress.setBarMaximum(BlocksLine, last);
        const QString line = QStringLiteral("Bearbetar ") + QString::number(count) +
                             QStringLiteral(" attributblock ...");
        for (int index = m_host.firstItemIndex(); index <= last; ++index) {
            const cad::EntityPtr blockReference = m_host.selectedItem(index);
            if (m_mode == PageMode::EntityLayer)
                m_page = layerOf(blockReference);
            m_progress.setLine(BlocksLine, line);
            m_progress.setBarValue(BlocksLine, index);
            m_progress.repaint();
            for (const cad::AttributePtr& attribute : m_host.attributesOf(blockReference)) {
                const std::optional<QString> text = tryGet([&] { return attribute->textString(); });
                const std::optional<QString> tag = tryGet([&] { return attribute->tagString(); });
                if (text && tag)
                    store(gatheredItems(*text, tag, m_settings));
            }
        }
    }

    void textPass(const cad::DocumentPtr& document)
    {
        runTextPass(m_host, m_progress, document, [this](const cad::EntityPtr& entity) {
            if (m_mode == PageMode::EntityLayer)
                m_page = layerOf(entity);
            if (const std::optional<QString> text = tryGet([&] { return entity->textString(); }))
                store(gatheredItems(*text, std::nullopt, m_settings));
        });
    }

    // An entity whose layer cannot be read gives the empty page rather than
    // the layer of the entity before it.
    static QString layerOf(const cad::EntityPtr& entity)
    {
        if (!entity)
            return {};
        return tryGet([&] { return entity->layer(); }).value_or(QString());
    }

    // A store that fails is skipped; it leaves neither of its rows.
    void store(const QStringList& items)
    {
        for (const QString& item : items)
            resumeNext([&] { m_wordListDb.StoreText(item, m_page); });
    }

    HostConnection& m_host;
    ProgressWindow& m_progress;
    const CreationSettings& m_settings;
    WordListDb& m_wordListDb;
    QString m_page;
    PageMode m_mode = PageMode::DrawingPage;
};

void tellUnusableDatabase(const WordListDbUnusable& failure)
{
    showMessageBox(QStringLiteral("Den tillfälliga databasen för ordlistan kan inte användas: ") +
                       failure.description() + QStringLiteral("\n\nOrdlistan skapas inte."),
                   desktop::Buttons::Ok, desktop::Icon::Warning, QStringLiteral("Skapa ordlista"));
}

} // namespace

QString AskNewWordListName()
{
    desktop::FileDialogRequest request;
    request.mode = desktop::FileDialogRequest::Mode::Save;
    request.title = QStringLiteral("Ange filnamn för ny ordlista...");
    request.filter = QStringLiteral("(*.xls)|*.xls");
    request.initialFolder = applicationFolder();
    request.flags = NewWordListDialogFlags;
    request.confirmOverwrite = true;
    request.pathMustExist = true;
    request.refuseReadOnly = true;
    request.owner = mainWindow().ownerWidget();
    const QString name = desktop::desktop().fileDialog(request);
    if (name.isEmpty())
        return {};
    // No extension is added: a name without ".xls" ends the job.
    if (name.right(4).toUpper() != QLatin1String(".XLS"))
        return {};
    SaveAppSetting(QStringLiteral("WordList"), name);
    return name;
}

void CreateWordListFromDrawings()
{
    // Held for the whole run: the job lets pending events run once per
    // drawing, and the shell must not start another job or change the
    // listing meanwhile.
    const JobRunningScope running;

    if (!checkDrawingsToProcess())
        return;

    const QString workbookPath = trimSpaces(AskNewWordListName());
    if (workbookPath.isEmpty())
        return;

    const CreationSettings settings = readCreationSettings(shared().IniFilePath);

    std::optional<DrawingJob> job =
        startDrawingJob(HostJob::WordListCreation, settings.showsTextLine());
    if (!job)
        return;

    // A database that cannot be opened leaves every store to fail; the job
    // still works through the drawings and the export finds nothing. But a
    // scratch database that is not the user's own (and cannot be replaced)
    // stops the job: it could hand another user's texts out as this job's.
    WordListDb wordListDb;
    try {
        wordListDb.OpenWordListDb();
    } catch (const WordListDbUnusable& failure) {
        tellUnusableDatabase(failure);
        job->host->release();
        job->progress->close();
        return;
    } catch (const AutomationError&) {
    }

    DrawingGatherer gatherer(*job->host, *job->progress, settings, wordListDb);
    forEachDrawing(*job, DrawingStartDisplay::ShowRepaintAndYield,
                   [&gatherer](const cad::DocumentPtr& document) { gatherer.gather(document); });

    job->host->release();
    resumeNext([&] { wordListDb.CloseWordListTables(); });
    ExportWordList(workbookPath, wordListDb);
    job->progress->close();
}

} // namespace kalvento
