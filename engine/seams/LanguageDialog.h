#pragma once

#include <QStringList>
#include <QVector>

#include <functional>

namespace kalvento {

// The languages the user chose for a translation: the word list's columns
// (from 1) to translate from, and the column to translate into.
struct LanguageChoice {
    QVector<qint16> SourceColumns;
    qint16 TargetColumn = -1; // -1: no choice was made
};

// Shows the language dialog modally over the main window with the names of
// the word list's header row (note columns included; name i belongs to
// column i + 1) and returns the choice it leaves. The dialog starts from
// `choice` with TargetColumn set to -1 and, on OK, sets TargetColumn and then
// SourceColumns; closed any other way it makes no choice. The application
// installs frmSelectLanguage; tests install a function that answers. With
// none installed no choice is made.
using LanguageDialogRunner =
    std::function<LanguageChoice(const QStringList& LanguageNames, const LanguageChoice& choice)>;
LanguageChoice runLanguageDialog(const QStringList& LanguageNames, const LanguageChoice& choice);
void setLanguageDialogRunner(LanguageDialogRunner runner);

} // namespace kalvento
