#pragma once

// Name patterns as CAD programs match them (block names, entity types,
// layers), compared without regard to case:
//   #  a digit              @  a letter          .  one character that is
//   *  any sequence         ?  any one character    neither letter nor digit
//   [...] one of the listed characters or ranges ("a-z"; "-" is literal first
//         or last, "]" literal first), [~...] none of them
//   ,  separates alternatives; a name matches when one alternative matches
//   ~  first in an alternative: the alternative matches what the rest does not
//   `  makes the next character literal ("`*U2" is the name "*U2")
// An unclosed "[" is a literal character. An empty pattern (or alternative)
// matches only the empty name, so an empty block-name filter selects no
// block reference.

#include <QStringView>
#include <QVector>

namespace kalvento::cad {

// A pattern compiled once and matched against many names.
class WildcardPattern {
public:
    explicit WildcardPattern(QStringView pattern);
    bool matches(QStringView name) const;

    struct Token {
        enum Kind { Literal, Digit, Letter, NonAlnum, Any, Star, Set } kind = Literal;
        char32_t ch = 0;
        bool negated = false;
        QVector<std::pair<char32_t, char32_t>> ranges;
    };
    struct Alternative {
        bool negated = false;
        QVector<Token> tokens;
    };

private:
    QVector<Alternative> m_alternatives;
};

bool matchesWildcard(QStringView name, QStringView pattern);

} // namespace kalvento::cad
