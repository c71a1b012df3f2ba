/*
 * Scans the folder of keyboard lights once and sorts its entries by the ending of their names.
 * Nothing is cached, so a caller that wants the current state has to call again.
 */
#include "shell/commandbars/LockKeys.h"

#include <QDir>
#include <QFile>

namespace kalvento {

namespace {

// A light is named "<device>::<function>", for instance "input3::capslock";
// its brightness is 0 when it is off.
bool lightIsOn(const QString& ledsFolder, const QString& name)
{
    QFile brightness(ledsFolder + QLatin1Char('/') + name + QStringLiteral("/brightness"));
    if (!brightness.open(QIODevice::ReadOnly))
        return false;
    // A file holding "1" and a newline is trimmed and counts as on; text that is no number
    // converts to 0, which is off.
    return brightness.readAll().trimmed().toInt() > 0;
}

} // namespace

LockKeys readLockKeys(const QString& ledsFolder)
{
    LockKeys keys;
    const QStringList lights =
        QDir(ledsFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
    for (const QString& name : lights) {
        // Several keyboards may list a light for the same key: one lit light is enough, and the ||
        // then skips reading the others.
        if (name.endsWith(QStringLiteral("::capslock")))
            keys.capsLock = keys.capsLock || lightIsOn(ledsFolder, name);
        else if (name.endsWith(QStringLiteral("::numlock")))
            keys.numLock = keys.numLock || lightIsOn(ledsFolder, name);
        else if (name.endsWith(QStringLiteral("::scrolllock")))
            keys.scrollLock = keys.scrollLock || lightIsOn(ledsFolder, name);
    }
    return keys;
}

} // namespace kalvento
