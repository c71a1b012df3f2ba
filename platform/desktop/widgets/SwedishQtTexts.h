#pragma once

#include <QTranslator>

namespace kalvento::desktop {

// Qt's own texts in Swedish: the standard buttons of message boxes and button
// boxes (as every platform theme names them), the file dialog's labels,
// buttons, tool tips, columns and questions, the file types it lists, and the
// edit menu of text fields. The program's user interface is Swedish, while
// the Qt of the distribution carries no usable Swedish catalogue of these.
// Texts it does not know go untranslated to the next translator.
class SwedishQtTranslator final : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// Installs one SwedishQtTranslator in the application (once; the application
// object must exist). Every executable calls it at start-up, and so do the
// tests' support.
void installSwedishQtTexts();

} // namespace kalvento::desktop
