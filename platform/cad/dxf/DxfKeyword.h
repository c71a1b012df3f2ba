#pragma once

#include <QByteArrayView>

namespace kalvento::cad::dxf {

// The values of "0" tags that the structure depends on, told apart once per tag.
enum class Keyword {
    None,
    Section,
    EndSec,
    Eof,
    Block,
    EndBlk,
    SeqEnd,
    Insert,
    Text,
    MText,
    Attrib,
    Other
};

// Which of them a "0" tag's value is (Other for any other entity type).
Keyword classify(QByteArrayView value);

} // namespace kalvento::cad::dxf
