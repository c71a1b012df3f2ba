#pragma once

#include "engine/ui/frmSelectLanguage.h"

#include <QListWidget>
#include <QPushButton>
#include <QStringList>

namespace kalvento::test {

// Works the language dialog the way a user does: ticks source entries and
// selects a target entry through the list widgets, so the dialog's own
// signal wiring runs.
class LanguageDialogDriver {
public:
    explicit LanguageDialogDriver(frmSelectLanguage& dialog) : m_dialog(dialog) {}

    QListWidget* sources() const { return list(0); }
    QListWidget* targets() const { return list(1); }
    QPushButton* ok() const { return m_dialog.findChild<QPushButton*>(QStringLiteral("cmdOK")); }
    QPushButton* cancel() const
    {
        return m_dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
    }
    QString tx() const;

    static QStringList entries(const QListWidget* list);
    QStringList selectedTargets() const;

    // Ticks (or unticks) the source entry with this text; fails the test when
    // there is none.
    void tick(const QString& entry, bool ticked = true);
    // Selects the target entry with this text.
    void choose(const QString& entry);

private:
    QListWidget* list(int index) const
    {
        return m_dialog.findChild<QListWidget*>(QStringLiteral("lstLang_%1").arg(index));
    }
    static QListWidgetItem* find(QListWidget* list, const QString& entry);

    frmSelectLanguage& m_dialog;
};

} // namespace kalvento::test
