/*
 * Sorts the value of a "0" tag into a Keyword, with Other for whatever it does not know. The
 * trimmed length picks the few names it could be, and just those are compared, ignoring case.
 */
#include "platform/cad/dxf/DxfKeyword.h"

#include "platform/cad/dxf/DxfTagReader.h"

namespace kalvento::cad::dxf {

namespace {

// Whether `word` is `upper` in any case (ASCII letters only in `upper`).
bool equalsNoCase(QByteArrayView word, QByteArrayView upper)
{
    // Runs over the length of `upper`, so the caller must have matched the lengths first. ASCII
    // cases differ in bit 0x20: 'E' (0x45) and 'e' (0x65) both become 0x65.
    for (qsizetype i = 0; i < upper.size(); ++i)
        if ((word[i] | 0x20) != (upper[i] | 0x20))
            return false;
    return true;
}

} // namespace

// Runs for every "0" tag: told apart by length first.
Keyword classify(QByteArrayView value)
{
    const QByteArrayView word = trimmed(value);
    switch (word.size()) {
    case 3:
        return equalsNoCase(word, "EOF") ? Keyword::Eof : Keyword::Other;
    case 4:
        return equalsNoCase(word, "TEXT") ? Keyword::Text : Keyword::Other;
    case 5:
        return equalsNoCase(word, "MTEXT")   ? Keyword::MText
               : equalsNoCase(word, "BLOCK") ? Keyword::Block
                                             : Keyword::Other;
    case 6: {
        // Names here must have exactly six characters: a shorter one would match as a prefix, a
        // longer one would read past the word.
        static constexpr struct {
            QByteArrayView name;
            Keyword keyword;
        } keywords[] = {{"INSERT", Keyword::Insert},
                        {"ATTRIB", Keyword::Attrib},
                        {"SEQEND", Keyword::SeqEnd},
                        {"ENDSEC", Keyword::EndSec},
                        {"ENDBLK", Keyword::EndBlk}};
        for (const auto& k : keywords)
            if (equalsNoCase(word, k.name))
                return k.keyword;
        return Keyword::Other;
    }
    case 7:
        return equalsNoCase(word, "SECTION") ? Keyword::Section : Keyword::Other;
    default:
        return Keyword::Other;
    }
}

} // namespace kalvento::cad::dxf
