#pragma once

#include "engine/seams/LanguageDialog.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kalvento {

// The language dialog: the user ticks one or more source languages of the
// word list's header row and selects one target language. On OK it sets the
// TargetColumn and then the SourceColumns of its choice (column numbers from
// 1); closed any other way it leaves TargetColumn at the -1 it set on
// loading.
//
// The two lists are the control array lstLang: index 0 is the ticked source
// list, index 1 the target list. Control arrays carry their index in the
// objectName after an underscore ("lstLang_0", "lstLang_1", "Image1_1").
class frmSelectLanguage final : public QDialog {
    Q_OBJECT

public:
    // Builds the controls and loads the form over `choice` (placement
    // restored, TargetColumn set to -1).
    explicit frmSelectLanguage(const LanguageChoice& choice = {}, QWidget* owner = nullptr);
    ~frmSelectLanguage() override;

    // Clears both lists and fills them from the header row's names; note
    // columns (names beginning with "*") are left out, the others keep their
    // index in LanguageNames.
    void fillLists(const QStringList& LanguageNames);

    // The choice as the dialog leaves it.
    const LanguageChoice& choice() const { return m_choice; }

    // Event handlers; the widgets call them, and tests may call them directly.
    void lstLang_Click(int index);
    void cmdOK_Click();
    void cmdCancel_Click();
    void UpdateOkButton();

    // Tests make a step of the OK handling fail: the hook is asked before each
    // step (0: the target column, 1: the source columns) and fails the step by
    // throwing an AutomationError. An empty function removes it.
    using OkStepFaultHook = std::function<void(int step)>;
    static void setOkStepFaultHook(OkStepFaultHook hook);

protected:
    // Every way of closing ends here, so the placement is saved once in each.
    void done(int result) override;

private:
    void createControls();
    void Form_Load();
    void Form_Unload();
    void runOkStep(int step);

    QLabel* m_lblFrom = nullptr;
    QListWidget* m_lstLang[2] = {nullptr, nullptr};
    QLabel* m_image1 = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_lblHelp = nullptr;
    QLineEdit* m_tx = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdOK = nullptr;
    bool m_unloaded = false;

    QStringList m_languageNames;
    LanguageChoice m_choice;
};

} // namespace kalvento
