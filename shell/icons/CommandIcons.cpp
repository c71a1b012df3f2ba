/*
 * Paints the toolbar and file icons in code and hands them out as QIcon. A command id, as text,
 * selects a painting function from a fixed table; drawIcon renders it on the first request and
 * toolbarIcon keeps the result for later ones. The paintings combine shared pieces on a 16 x 16
 * grid, and later pieces cover earlier ones, so the order of calls matters. The two drawing-file
 * icons share one painting and differ in colour and letters.
 */
#include "shell/icons/CommandIcons.h"

#include "shell/icons/IconPainter.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kalvento {

using namespace icons;

namespace {

const QColor Sheet{46, 125, 50};   // a word list's header row
const QColor Drawing{30, 90, 170}; // a drawing's title band
const QColor Action{200, 60, 40};  // what a command does to its object

// A drawing: a sheet with a title block and a few strokes.
void drawingSheet(QPainter& p, const QRectF& r)
{
    sheet(p, r);
    p.setPen(QPen(Drawing, 0.8));
    p.setBrush(Qt::NoBrush);
    // The title block keeps clear of the lower right corner: on an 11 x 13 sheet it is 4.95 x
    // 2.21, with 1.1 free to its right and 1.04 below.
    p.drawRect(QRectF(r.right() - r.width() * 0.55, r.bottom() - r.height() * 0.25,
                      r.width() * 0.45, r.height() * 0.17));
    p.drawLine(QPointF(r.left() + 1.5, r.top() + r.height() * 0.45),
               QPointF(r.left() + r.width() * 0.6, r.top() + r.height() * 0.3));
}

void exitPainting(QPainter& p)
{
    p.setPen(QPen(Outline, 0.8));
    p.setBrush(QColor(150, 100, 60));
    p.drawRect(QRectF(2.5, 1.5, 7, 13));
    p.setBrush(QColor(240, 240, 240));
    p.drawRect(QRectF(3.5, 2.5, 5, 11));
    // Starts inside the door and ends at x 15, well past the door's right edge at 9.5.
    arrow(p, {7, 8}, {15, 8}, Action, 1.8);
}

void translatePainting(QPainter& p)
{
    drawingSheet(p, {1.5, 1.5, 9, 11});
    letters(p, {2.5, 2, 7, 8}, u"A"_s, 8, Drawing);
    arrow(p, {7, 12.5}, {14.5, 12.5}, Action, 1.6);
    letters(p, {9, 3, 7, 7}, u"Ö"_s, 8, Action);
}

void editWordListPainting(QPainter& p)
{
    gridSheet(p, {1.5, 2.5, 12, 11}, Sheet);
    pencil(p, {6, 13.5}, QColor(250, 190, 40));
}

void settingsPainting(QPainter& p)
{
    sheet(p, {2.5, 1.5, 10, 13});
    p.setPen(QPen(Outline, 0.9));
    for (double y : {5.0, 8.0, 11.0})
        p.drawLine(QPointF(4.5, y), QPointF(10.5, y));
    p.setBrush(Drawing);
    p.setPen(Qt::NoPen);
    // Each knob is centred on one of the lines above, at y 5, 8 and 11, so the two sets of numbers
    // must change together.
    p.drawEllipse(QPointF(6.5, 5), 1.3, 1.3);
    p.drawEllipse(QPointF(9, 8), 1.3, 1.3);
    p.drawEllipse(QPointF(5.5, 11), 1.3, 1.3);
}

void chooseWordListPainting(QPainter& p)
{
    gridSheet(p, {4.5, 1.5, 10.5, 9}, Sheet);
    // Drawn last so that the folder covers the lower left part of the word list.
    folder(p, {0.5, 7.5, 9, 7});
}

void createWordListPainting(QPainter& p)
{
    drawingSheet(p, {0.5, 0.5, 7.5, 9.5});
    gridSheet(p, {7.5, 7.5, 8, 7.5}, Sheet);
    // Leads from below the drawing, which ends at y 10, towards the word list's left edge at x
    // 7.5.
    arrow(p, {4, 11}, {7, 13.5}, Action, 1.3);
}

void chooseSettingsFilePainting(QPainter& p)
{
    sheet(p, {5.5, 0.5, 9, 11});
    p.setPen(QPen(Outline, 0.8));
    for (double y : {4.0, 6.0, 8.0})
        p.drawLine(QPointF(7, y), QPointF(12.5, y));
    folder(p, {0.5, 7.5, 9, 7});
}

void rows(QPainter& p, bool selected)
{
    p.setPen(QPen(Outline, 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    for (int i = 0; i < 3; ++i) {
        // The rows start at 2.7, 6.7 and 10.7, with a gap of 1 between them; the last ends at
        // 13.7, inside the frame's edge at 14.5.
        const QRectF row(2.5, 2.7 + i * 4, 11, 3);
        if (selected)
            band(p, row, QColor(50, 100, 200));
        // band leaves the painter without a pen and with its own brush, so both are set again for
        // the line and the box.
        p.setPen(QPen(selected ? Qt::white : Outline, 0.9));
        p.drawLine(QPointF(6, row.center().y()), QPointF(12.5, row.center().y()));
        p.setBrush(selected ? QColor(50, 100, 200) : Qt::white);
        p.drawRect(QRectF(3, row.top() + 0.4, 2.2, 2.2));
    }
}

void selectAllPainting(QPainter& p)
{
    rows(p, true);
}

void deselectAllPainting(QPainter& p)
{
    rows(p, false);
}

void refreshPainting(QPainter& p)
{
    p.setPen(QPen(Drawing, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Angles count in sixteenths of a degree, counter-clockwise from three o'clock. The arc runs
    // from 100 to 370 degrees and leaves the upper right quarter open, where the arrow head
    // points.
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 100 * 16, 270 * 16);
    arrow(p, {5.5, 3.3}, {9.5, 2.6}, Drawing, 1.8);
}

void singleDrawingPainting(QPainter& p)
{
    drawingSheet(p, {2.5, 1.5, 11, 13});
}

void openFolderPainting(QPainter& p)
{
    folder(p, {1.5, 3.5, 12.5, 10});
}

const QHash<QString, Painting>& paintings()
{
    static const QHash<QString, Painting> table{
        {u"911"_s, refreshPainting},
        {u"401"_s, translatePainting},
        {u"301"_s, editWordListPainting},
        {u"302"_s, settingsPainting},
        {u"305"_s, chooseSettingsFilePainting},
        {u"100"_s, exitPainting},
        {u"303"_s, chooseWordListPainting},
        {u"304"_s, createWordListPainting},
        {u"901"_s, selectAllPainting},
        {u"902"_s, deselectAllPainting},
        {u"451"_s, singleDrawingPainting},
        {u"101"_s, openFolderPainting},
    };
    return table;
}

void drawingFile(QPainter& p, const QColor& color, const QString& kind)
{
    sheet(p, {2.5, 0.5, 11, 15});
    band(p, {3.0, 8.5, 10, 5}, color);
    letters(p, {3, 8.5, 10, 5}, kind, 4, Qt::white);
    p.setPen(QPen(color, 0.8));
    p.drawLine(QPointF(4.5, 6), QPointF(9, 3));
    // The brush is still the one band set, so the circle is filled with the file kind's colour.
    p.drawEllipse(QPointF(8, 5.5), 1.5, 1.5);
}

} // namespace

QIcon toolbarIcon(const QString& key)
{
    // Filled on demand, since a QPixmap needs a running QGuiApplication; nothing may ask for an
    // icon before that exists.
    static QHash<QString, QIcon> drawn;
    const auto painting = paintings().constFind(key);
    // An unknown key returns a null icon and is not stored.
    if (painting == paintings().cend())
        return {};
    auto icon = drawn.find(key);
    if (icon == drawn.end())
        icon = drawn.insert(key, drawIcon(*painting));
    return *icon;
}

QIcon toolbarIcon(int commandId)
{
    return toolbarIcon(QString::number(commandId));
}

QStringList toolbarIconKeys()
{
    // QHash keeps no order, so callers must not rely on the sequence of the keys.
    return paintings().keys();
}

QIcon programIcon()
{
    return QIcon(u":/icons/program.png"_s);
}

QIcon dwgIcon()
{
    static const QIcon icon = drawIcon([](QPainter& p) { drawingFile(p, Drawing, u"DWG"_s); });
    return icon;
}

QIcon dxfIcon()
{
    static const QIcon icon =
        drawIcon([](QPainter& p) { drawingFile(p, QColor(0, 130, 110), u"DXF"_s); });
    return icon;
}

} // namespace kalvento
