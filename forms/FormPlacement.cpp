#include "forms/FormPlacement.h"

#include "engine/settings/AppSettings.h"
#include "engine/state/BuildConstants.h"
#include "forms/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <optional>

namespace kalvento {

namespace {

// The window state as stored: 0 normal, 1 minimised, 2 maximised.
constexpr qint16 kNormal = 0;
constexpr qint16 kMinimized = 1;
constexpr qint16 kMaximized = 2;

QString sectionOf(const QWidget* form)
{
    return form->objectName().mid(3);
}

std::optional<float> toSingle(const QString& text)
{
    bool ok = false;
    const float number = text.trimmed().toFloat(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// A stored value that is not a number counts as missing: the default applies.
float readSingle(const QString& section, const QString& name, float fallback)
{
    return toSingle(GetAppSetting(name, QString::number(fallback), section)).value_or(fallback);
}

qint16 readWindowState(const QString& section)
{
    bool ok = false;
    const qint16 state = GetAppSetting(QStringLiteral("WinState"), QStringLiteral("0"), section)
                             .trimmed()
                             .toShort(&ok);
    if (!ok || state < kNormal || state > kMaximized)
        return kNormal;
    return state;
}

QSizeF primaryScreenTwips()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QSize pixels = screen->geometry().size();
    return {pixelsToTwips(pixels.width()), pixelsToTwips(pixels.height())};
}

QString twipsText(int pixels)
{
    return QString::number(std::lround(pixelsToTwips(pixels)));
}

} // namespace

void RestoreFormPlacement(QWidget* form, qint16 minHeight, qint16 minWidth)
{
    if (!form)
        return;
    const QString section = sectionOf(form);
    float top = readSingle(section, QStringLiteral("Top"), 0);
    float left = readSingle(section, QStringLiteral("Left"), 0);
    float height = readSingle(section, QStringLiteral("Height"), minHeight);
    float width = readSingle(section, QStringLiteral("Width"), minWidth);

    // The clamping below acts on the normal placement; a window restored
    // maximised or minimised returns to it when the user restores it.
    top = std::max(top, 0.0f);
    left = std::max(left, 0.0f);
    const QSizeF screen = primaryScreenTwips();
    if (!screen.isEmpty()) {
        width = std::min(width, static_cast<float>(screen.width()));
        height = std::min(height, static_cast<float>(screen.height()));
    }
    width = std::max(width, static_cast<float>(minWidth));
    height = std::max(height, static_cast<float>(minHeight));

    form->move(twipsToPixels(left), twipsToPixels(top));
    form->resize(twipsToPixels(width), twipsToPixels(height));

    // A build that keeps placement without the window state leaves the
    // form's state alone and never reads a stored one.
    if (!buildConstants().placementKeepsWindowState)
        return;
    const qint16 state = readWindowState(section);
    Qt::WindowStates states = form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == kMinimized)
        states |= Qt::WindowMinimized;
    else if (state == kMaximized)
        states |= Qt::WindowMaximized;
    form->setWindowState(states);
}

void SaveFormPlacement(QWidget* form)
{
    if (!form)
        return;
    const QString section = sectionOf(form);

    // A maximised or minimised window is stored with its normal placement, so
    // that it comes back there when the user restores it after the next start.
    // The position is that of the frame, as move() takes it.
    const Qt::WindowStates states = form->windowState();
    QPoint position = form->pos();
    QSize size = form->size();
    if (states & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
        const QRect normal = form->normalGeometry();
        if (normal.isValid()) {
            const QPoint frameOffset = form->geometry().topLeft() - form->pos();
            position = normal.topLeft() - frameOffset;
            size = normal.size();
        }
    }

    qint16 state = kNormal;
    if (states & Qt::WindowMinimized)
        state = kMinimized;
    else if (states & Qt::WindowMaximized)
        state = kMaximized;

    SaveAppSetting(QStringLiteral("Top"), twipsText(position.y()), section);
    SaveAppSetting(QStringLiteral("Left"), twipsText(position.x()), section);
    SaveAppSetting(QStringLiteral("Height"), twipsText(size.height()), section);
    SaveAppSetting(QStringLiteral("Width"), twipsText(size.width()), section);
    if (buildConstants().placementKeepsWindowState)
        SaveAppSetting(QStringLiteral("WinState"), QString::number(state), section);
}

} // namespace kalvento
