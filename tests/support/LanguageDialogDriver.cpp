/*
 * Reads and works the dialog's list widgets by the text of their entries. tick and choose look an
 * entry up through find, which records a test failure unless exactly one matches, and they change
 * nothing when it returns null.
 */
#include "LanguageDialogDriver.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace kalvento::test {

QString LanguageDialogDriver::tx() const
{
    return m_dialog.findChild<QLineEdit*>(QStringLiteral("Tx"))->text();
}

QStringList LanguageDialogDriver::entries(const QListWidget* list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result.append(list->item(row)->text());
    return result;
}

QStringList LanguageDialogDriver::selectedTargets() const
{
    QStringList result;
    for (const QListWidgetItem* item : targets()->selectedItems())
        result.append(item->text());
    return result;
}

QListWidgetItem* LanguageDialogDriver::find(QListWidget* list, const QString& entry)
{
    // The whole text has to match, letter case included.
    const QList<QListWidgetItem*> found = list->findItems(entry, Qt::MatchExactly);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(found.size(), 1) << "no single entry " << entry.toStdString() << " in "
                               << entries(list).join(QStringLiteral(", ")).toStdString();
    // value(0) gives null for an empty list, where at(0) would stop the program; with duplicates
    // the first is used.
    return found.value(0);
}

void LanguageDialogDriver::tick(const QString& entry, bool ticked)
{
    if (QListWidgetItem* item = find(sources(), entry))
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void LanguageDialogDriver::choose(const QString& entry)
{
    if (QListWidgetItem* item = find(targets(), entry))
        targets()->setCurrentItem(item);
}

} // namespace kalvento::test
