#pragma once

// Entities of an open drawing as the jobs see them: block references (with
// their attributes), TEXT and MTEXT. Each object names its entity by its
// number in the drawing's index and keeps the document object (not the
// drawing) alive; it fails once the drawing is closed.

#include "platform/cad/CadAutomation.h"

#include <memory>

namespace kalvento::cad::host {

class HostDocument;

class HostEntity final : public Entity {
public:
    HostEntity(std::shared_ptr<HostDocument> document, int entity);

    QString entityName() const override;
    bool hasAttributes() const override;
    AttributeListPtr getAttributes() const override;
    QString layer() const override;
    QString textString() const override;
    void setTextString(const QString& text) override;
    void setColor(qint16 colorIndex) override;

private:
    HostDocument& document() const;
    void requireInsert(const char* member) const;
    void requireText(const char* member) const;

    std::shared_ptr<HostDocument> m_document;
    int m_entity;
};

class HostAttribute final : public Attribute {
public:
    HostAttribute(std::shared_ptr<HostDocument> document, int entity);

    QString tagString() const override;
    QString textString() const override;
    void setTextString(const QString& text) override;
    void setColor(qint16 colorIndex) override;

private:
    HostDocument& document() const;

    std::shared_ptr<HostDocument> m_document;
    int m_entity;
};

// What GetAttributes returns: an array (AutoCAD, BricsCAD) or a collection
// (IntelliCAD) over the ATTRIBs that follow an INSERT.
class HostAttributeList final : public AttributeList {
public:
    HostAttributeList(std::shared_ptr<HostDocument> document, int insert, int count, bool asArray);

    bool isArray() const override { return m_asArray; }
    int lowerBound() const override;
    int upperBound() const override;
    AttributePtr element(int index) const override;
    int count() const override;
    AttributePtr item(int index) const override;

private:
    AttributePtr attributeAt(int position, int index) const;

    std::shared_ptr<HostDocument> m_document;
    int m_insert;
    int m_count;
    bool m_asArray;
};

} // namespace kalvento::cad::host
