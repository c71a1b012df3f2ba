/*
 * Presents numbered entities of a drawing's index as automation objects, holding no drawing data
 * themselves. Reads and writes reach the drawing through openDocument, so an object kept past the
 * close raises an error instead of using a drawing that is gone. Attributes are reached in steps:
 * the block reference makes a list from its own number and attribute count, and the list makes an
 * attribute object for each position asked for.
 */
#include "platform/cad/host/HostEntity.h"

#include "platform/cad/dxf/DxfDrawing.h"
#include "platform/cad/host/HostDocument.h"
#include "platform/cad/host/HostErrors.h"

namespace kalvento::cad::host {

namespace {

// The document of an entity object, as long as its drawing is open.
HostDocument& openDocument(const std::shared_ptr<HostDocument>& document)
{
    document->drawing(); // raises once the drawing is closed
    return *document;
}

void checkColor(qint16 colorIndex)
{
    // 0 BYBLOCK, 1-255 colour numbers, 256 BYLAYER.
    if (colorIndex < 0 || colorIndex > 256)
        raise(AutomationErrorNumber::InvalidCall,
              QStringLiteral("Invalid colour number %1").arg(colorIndex));
}

// Shared by entities and attributes: a refusal from setText becomes MethodFailed, so a job never
// takes a text for written when it was not.
void writeText(dxf::Drawing& drawing, int entity, const QString& text)
{
    if (!drawing.setText(entity, text))
        raise(AutomationErrorNumber::MethodFailed,
              QStringLiteral("The entity at line %1 has no text value to replace")
                  .arg(drawing.line(entity)));
}

} // namespace

HostEntity::HostEntity(std::shared_ptr<HostDocument> document, int entity)
    : m_document(std::move(document)), m_entity(entity)
{
}

HostDocument& HostEntity::document() const
{
    return openDocument(m_document);
}

// Guards the members that only block references have. `member` is the automation name for the
// message, and any other entity type raises ObjectRequired, as if the member did not exist on it.
void HostEntity::requireInsert(const char* member) const
{
    const dxf::Drawing& drawing = document().drawing();
    if (drawing.entities()[m_entity].kind != dxf::EntityKind::Insert)
        raiseNoSuchMember(member, drawing.typeName(m_entity));
}

void HostEntity::requireText(const char* member) const
{
    const dxf::Drawing& drawing = document().drawing();
    const dxf::EntityKind kind = drawing.entities()[m_entity].kind;
    if (kind != dxf::EntityKind::Text && kind != dxf::EntityKind::MText)
        raiseNoSuchMember(member, drawing.typeName(m_entity));
}

QString HostEntity::entityName() const
{
    return document().drawing().typeName(m_entity);
}

bool HostEntity::hasAttributes() const
{
    requireInsert("HasAttributes");
    return document().drawing().entities()[m_entity].attribCount() > 0;
}

AttributeListPtr HostEntity::getAttributes() const
{
    requireInsert("GetAttributes");
    // The count is taken now and stays fixed in the list; the list does not look at the record
    // again.
    const int count = document().drawing().entities()[m_entity].attribCount();
    return std::make_shared<HostAttributeList>(m_document, m_entity, count,
                                               m_document->dialect().attributesAsArray());
}

QString HostEntity::layer() const
{
    return document().drawing().layer(m_entity);
}

QString HostEntity::textString() const
{
    requireText("TextString");
    // An entity without a text value reads as an empty string.
    return document().drawing().text(m_entity).value_or(QString());
}

void HostEntity::setTextString(const QString& text)
{
    requireText("TextString");
    writeText(document().drawing(), m_entity, text);
}

void HostEntity::setColor(qint16 colorIndex)
{
    // Checked before the drawing is touched: 300 raises InvalidCall even when the drawing is
    // already closed.
    checkColor(colorIndex);
    document().drawing().setColor(m_entity, colorIndex);
}

HostAttribute::HostAttribute(std::shared_ptr<HostDocument> document, int entity)
    : m_document(std::move(document)), m_entity(entity)
{
}

HostDocument& HostAttribute::document() const
{
    return openDocument(m_document);
}

QString HostAttribute::tagString() const
{
    // Group code 2 carries the tag of an ATTRIB in DXF; without it the tag reads as empty.
    return document().drawing().firstValue(m_entity, 2).value_or(QString());
}

QString HostAttribute::textString() const
{
    return document().drawing().text(m_entity).value_or(QString());
}

void HostAttribute::setTextString(const QString& text)
{
    writeText(document().drawing(), m_entity, text);
}

void HostAttribute::setColor(qint16 colorIndex)
{
    checkColor(colorIndex);
    document().drawing().setColor(m_entity, colorIndex);
}

HostAttributeList::HostAttributeList(std::shared_ptr<HostDocument> document, int insert, int count,
                                     bool asArray)
    : m_document(std::move(document)), m_insert(insert), m_count(count), m_asArray(asArray)
{
}

// `position` counts from 0 whatever the dialect, while `index` is the caller's own number and
// serves only the message. With two attributes, item(3) arrives as position 2, fails the range
// check and is reported as attribute 3.
AttributePtr HostAttributeList::attributeAt(int position, int index) const
{
    openDocument(m_document);
    if (position < 0 || position >= m_count)
        raise(AutomationErrorNumber::IndexOutOfRange,
              QStringLiteral("The block reference has no attribute %1").arg(index));
    // The ATTRIBs directly follow their INSERT in the index: for an INSERT numbered 40, position 2
    // is entity 43.
    return std::make_shared<HostAttribute>(m_document, m_insert + 1 + position);
}

// The bounds come from the list's own fields, so they still answer after the drawing is closed;
// fetching an element does not.
int HostAttributeList::lowerBound() const
{
    if (!m_asArray)
        raise(AutomationErrorNumber::TypeMismatch,
              QStringLiteral("The attributes are a collection, not an array"));
    return 0;
}

int HostAttributeList::upperBound() const
{
    if (!m_asArray)
        raise(AutomationErrorNumber::TypeMismatch,
              QStringLiteral("The attributes are a collection, not an array"));
    // An empty array gives -1, so a loop from the lower to the upper bound runs zero times.
    return m_count - 1;
}

AttributePtr HostAttributeList::element(int index) const
{
    if (!m_asArray)
        raise(AutomationErrorNumber::TypeMismatch,
              QStringLiteral("The attributes are a collection, not an array"));
    return attributeAt(index, index);
}

// The reverse of the bounds: an array has no Count member, hence ObjectRequired here and not
// TypeMismatch.
int HostAttributeList::count() const
{
    if (m_asArray)
        raiseNoSuchMember("Count", QStringLiteral("an array"));
    return m_count;
}

AttributePtr HostAttributeList::item(int index) const
{
    if (m_asArray)
        raiseNoSuchMember("Item", QStringLiteral("an array"));
    // The collection numbers its attributes from 1, like the IntelliCAD host's
    // selection sets: of the indexes 0 and Count that the jobs try, 0 fails.
    return attributeAt(index - 1, index);
}

} // namespace kalvento::cad::host
