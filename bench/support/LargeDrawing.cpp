/*
 * Generates a DXF drawing of a wanted size and rewrites its texts through the CAD object model.
 * The writer puts a short header, then appends numbered groups of entities until the file is large
 * enough, with one handle counter running through all of them. The rewriting pass opens such a
 * file, visits the attributes of the title blocks first and the free-standing texts second, and
 * saves when it closes the document.
 */
#include "LargeDrawing.h"

#include "DxfBuilder.h"

#include "platform/cad/CadAutomation.h"

#include <QByteArray>
#include <QFile>

namespace kalvento::bench {

namespace {

QByteArray tag(int code, const QByteArray& value)
{
    return kalvento::test::dxfTag(code, value);
}

// One title block with four attributes, a TEXT and an MTEXT, R2018 style;
// every tenth MTEXT is a long one in three chunks.
QByteArray group(int n, int& handle)
{
    // Counts up before use, so the first handle after 0x100 is 101. The counter belongs to the
    // caller, which keeps handles unique across groups.
    const auto h = [&handle] {
        return QByteArray::number(++handle, 16).toUpper();
    };
    QByteArray out;
    // Kept in a variable because the attributes and the SEQEND below name this handle as their
    // owner (code 330).
    const QByteArray insert = h();
    // Code 66 set to 1 announces that ATTRIB entities follow, up to the SEQEND.
    out += tag(0, "INSERT") + tag(5, insert) + tag(330, "1F") + tag(100, "AcDbEntity") +
           tag(8, "TITLE") + tag(100, "AcDbBlockReference") + tag(66, "     1") +
           tag(2, "TITLEBLOCK") + tag(10, "0.0") + tag(20, QByteArray::number(n * 10)) +
           tag(30, "0.0");
    const char* tags[] = {"PAGE", "TITLE", "DESC", "DRAWN"};
    for (const char* t : tags)
        out += tag(0, "ATTRIB") + tag(5, h()) + tag(330, insert) + tag(100, "AcDbEntity") +
               tag(8, "TITLE") + tag(100, "AcDbText") + tag(10, "1.0") + tag(20, "5.0") +
               tag(30, "0.0") + tag(40, "2.5") +
               tag(1, QByteArray("Ritning nummer ") + QByteArray::number(n) + " \xD0\x96") +
               tag(100, "AcDbAttribute") + tag(280, "     0") + tag(2, t) + tag(70, "     0");
    out += tag(0, "SEQEND") + tag(5, h()) + tag(330, insert) + tag(100, "AcDbEntity") +
           tag(8, "TITLE");
    out += tag(0, "TEXT") + tag(5, h()) + tag(330, "1F") + tag(100, "AcDbEntity") +
           tag(8, "TEXTS") + tag(100, "AcDbText") + tag(10, "1.0") + tag(20, "1.0") +
           tag(30, "0.0") + tag(40, "2.5") + tag(1, "Dörr " + QByteArray::number(n)) +
           tag(100, "AcDbText");
    out += tag(0, "MTEXT") + tag(5, h()) + tag(330, "1F") + tag(100, "AcDbEntity") +
           tag(8, "NOTES") + tag(100, "AcDbMText") + tag(10, "0.0") + tag(20, "0.0") +
           tag(30, "0.0") + tag(40, "2.5");
    // A long MTEXT carries its leading chunks in code 3 and its last one in code 1, so these must
    // come before the code 1 tag. With n = 20 the text is 250 + 250 characters and then the usual
    // ending.
    if (n % 10 == 0)
        out += tag(3, QByteArray(250, 'a')) + tag(3, QByteArray(250, 'b'));
    out += tag(1, "Anm\xC3\xA4rkning\\Pslut " + QByteArray::number(n)) + tag(7, "Standard");
    return out;
}

} // namespace

QString writeLargeDrawing(const QString& folder, qint64 size)
{
    const QString path = folder + QStringLiteral("/large.dxf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(tag(0, "SECTION") + tag(2, "HEADER") + tag(9, "$ACADVER") + tag(1, "AC1032") +
               tag(0, "ENDSEC") + tag(0, "SECTION") + tag(2, "ENTITIES"));
    int handle = 0x100;
    // The size is checked before a group is added, so the file passes `size` by less than one
    // group, plus the closing tags.
    for (int n = 0; file.size() < size; ++n)
        file.write(group(n, handle));
    file.write(tag(0, "ENDSEC") + tag(0, "EOF"));
    return path;
}

namespace {

// Makes each text nine characters longer; a second pass over the same drawing would add the prefix
// again.
QString translated(const QString& text)
{
    return QStringLiteral("Översatt ") + text;
}

} // namespace

void rewriteEveryText(const QString& path)
{
    using namespace kalvento::cad;
    const ApplicationPtr app = startApplication(QStringLiteral("AutoCAD.Application"));
    app->documents()->open(path, false);
    const DocumentPtr document = app->activeDocument();
    const SelectionSetPtr set = document->selectionSets()->add(QStringLiteral("SS"));
    // Codes and values pair up by position: code 0 (entity type) with INSERT, code 2 (block name)
    // with TITLE*, which TITLEBLOCK matches.
    set->select(5, std::nullopt, std::nullopt,
                {{0, 2}, {QStringLiteral("INSERT"), QStringLiteral("TITLE*")}});
    for (int i = 0; i < set->count(); ++i) {
        const AttributeListPtr attributes = set->item(i)->getAttributes();
        // upperBound() is the last index, not a count, hence the <=.
        for (int a = 0; a <= attributes->upperBound(); ++a) {
            const AttributePtr attribute = attributes->element(a);
            attribute->setTextString(translated(attribute->textString()));
        }
    }
    // Frees the name SS, which the next selection set takes.
    set->deleteSet();
    const SelectionSetPtr texts = document->selectionSets()->add(QStringLiteral("SS"));
    // The -4 entries bracket an OR group. Without them an entity would have to be TEXT and MTEXT
    // at once.
    texts->select(5, std::nullopt, std::nullopt,
                  {{-4, 0, 0, -4},
                   {QStringLiteral("<OR"), QStringLiteral("TEXT"), QStringLiteral("MTEXT"),
                    QStringLiteral("OR>")}});
    for (int i = 0; i < texts->count(); ++i) {
        const EntityPtr text = texts->item(i);
        text->setTextString(translated(text->textString()));
    }
    document->close(true);
    app->quit();
}

} // namespace kalvento::bench
