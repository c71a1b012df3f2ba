#pragma once

#include <QColor>
#include <QIcon>
#include <QPainter>

#include <functional>

namespace kalvento::icons {

// The program's icons are drawn here rather than kept as image files: each is
// a painting on a 16 x 16 grid, rendered at the sizes the toolbars, menus,
// status bar and window manager ask for.
using Painting = std::function<void(QPainter&)>;
QIcon drawIcon(const Painting& painting);

// Pieces the paintings share; coordinates on the 16 x 16 grid.
void sheet(QPainter& p, const QRectF& r, const QColor& fill = Qt::white);
void gridSheet(QPainter& p, const QRectF& r, const QColor& header);
void folder(QPainter& p, const QRectF& r);
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& color, double width = 1.6);
void pencil(QPainter& p, QPointF tip, const QColor& body);
void band(QPainter& p, const QRectF& r, const QColor& color);
// Bold letters of `pixels` height, centred in `r`.
void letters(QPainter& p, const QRectF& r, const QString& text, int pixels, const QColor& color);

inline const QColor Outline{70, 70, 80};

} // namespace kalvento::icons
