#pragma once

#include <QString>

#include <optional>

namespace kalvento {

// The settings a translation job reads once from the settings file.
struct TranslationSettings {
    QString blockNameFilter;   // handed to the host's selection unchanged
    QString stringPrefix;      // texts must begin with it; removed before matching
    QString tagFilter;         // an attribute's tag must occur in it as a run of characters
    QString singleTranslation; // handed to TranslateText as text
    QString newColor;          // colour index for every rewritten entity, as text
    qint16 texts = 0;          // 1 or more: TEXT and MTEXT entities are translated too
    qint16 exact = 0;          // 1: whole-text matching

    bool processesTexts() const { return texts >= 1; }
    // The colour to write: nothing when NewColor is blank or not a number.
    std::optional<qint16> newColorIndex() const;
};

TranslationSettings readTranslationSettings(const QString& iniFile);

} // namespace kalvento
