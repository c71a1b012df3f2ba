#include "engine/ui/EngineWindows.h"

#include "engine/seams/LanguageDialog.h"
#include "engine/seams/MainWindowAccess.h"
#include "engine/seams/ProgressWindow.h"
#include "engine/ui/frmProgress.h"
#include "engine/ui/frmSelectLanguage.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <memory>

namespace kalvento {

namespace {

// The jobs' view of frmProgress.
class WidgetsProgressWindow final : public ProgressWindow {
public:
    void setLine(int line, const QString& text) override { m_form->setLine(line, text); }
    void setBarMaximum(int bar, int maximum) override { m_form->setBarMaximum(bar, maximum); }
    void setBarValue(int bar, int value) override { m_form->setBarValue(bar, value); }
    void setTextLineVisible(bool visible) override { m_form->setTextLineVisible(visible); }
    QSizeF sizeTwips() const override { return m_form->sizeTwips(); }
    void moveTwips(double left, double top) override { m_form->moveTwips(left, top); }
    void show() override
    {
        m_form->show();
        // A window system maps a new window asynchronously, and nothing can
        // be drawn into it before its first expose event has been handled.
        // Let the window system's events run once, without user input, so
        // that no command of the main window can start meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The job does not return to the event loop between steps, so the
    // window's pending changes are drawn here and now.
    void repaint() override { m_form->repaint(); }
    void close() override { m_form->close(); }

private:
    std::unique_ptr<frmProgress> m_form = std::make_unique<frmProgress>();
};

LanguageChoice showLanguageDialog(const QStringList& LanguageNames, const LanguageChoice& choice)
{
    frmSelectLanguage dialog(choice, mainWindow().ownerWidget());
    dialog.fillLists(LanguageNames);
    dialog.exec();
    return dialog.choice();
}

} // namespace

void installEngineWindows()
{
    setProgressWindowFactory([] { return std::make_unique<WidgetsProgressWindow>(); });
    setLanguageDialogRunner(showLanguageDialog);
}

void uninstallEngineWindows()
{
    setProgressWindowFactory({});
    setLanguageDialogRunner({});
}

} // namespace kalvento
