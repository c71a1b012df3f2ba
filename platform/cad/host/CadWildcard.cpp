/*
 * Compiles a pattern into alternatives, each a run of tokens, and tests names against them. The
 * constructor decodes the pattern to code points and compile() builds the tokens, handing brackets
 * to parseSet(). matches() decodes the name and runs matchTokens() on one alternative after
 * another until one accepts it. Matching does not change the compiled pattern, so one object
 * serves many names.
 */
#include "platform/cad/host/CadWildcard.h"

#include <QString>
#include <QVarLengthArray>
#include <QVector>

namespace kalvento::cad {

namespace {

using Token = WildcardPattern::Token;
using Alternative = WildcardPattern::Alternative;

// Folds one code point to one code point, so a token still takes exactly one character.
char32_t folded(char32_t c)
{
    return QChar::toCaseFolded(c);
}

bool tokenMatches(const Token& token, char32_t c)
{
    switch (token.kind) {
    case Token::Literal:
        return folded(token.ch) == folded(c);
    case Token::Digit:
        return QChar::isDigit(c);
    case Token::Letter:
        return QChar::isLetter(c);
    case Token::NonAlnum:
        return !QChar::isLetterOrNumber(c);
    case Token::Any:
        return true;
    case Token::Star:
        return false;
    case Token::Set: {
        bool inSet = false;
        for (const auto& [low, high] : token.ranges) {
            // Each range is tested as written and folded. Folding lets "[A-Z]" take "b"; the plain
            // test keeps "_" in "[Z-a]", whose folded ends, z and a, form an empty range.
            const char32_t f = folded(c);
            if ((c >= low && c <= high) || (f >= folded(low) && f <= folded(high))) {
                inSet = true;
                break;
            }
        }
        return inSet != token.negated;
    }
    }
    return false;
}

// Parses "[...]" starting after the "[" at `pos`. Returns false when the
// bracket is not closed.
bool parseSet(const QVector<char32_t>& p, qsizetype& pos, Token& token)
{
    qsizetype i = pos;
    token.kind = Token::Set;
    if (i < p.size() && p[i] == U'~') {
        token.negated = true;
        ++i;
    }
    QVector<char32_t> members;
    QVector<bool> literal; // escaped or in a place where "-" is not a range
    bool first = true;
    while (i < p.size()) {
        char32_t c = p[i];
        // A "]" in first place is a member, also after "~": "[]a]" lists "]" and "a".
        if (c == U']' && !first)
            break;
        if (c == U'`' && i + 1 < p.size()) {
            members.append(p[i + 1]);
            literal.append(true);
            i += 2;
        } else {
            members.append(c);
            literal.append(false);
            ++i;
        }
        first = false;
    }
    if (i >= p.size())
        return false;
    for (qsizetype m = 0; m < members.size(); ++m) {
        // A dash forms a range only when unescaped and with a member on both sides: "a-c-e" gives
        // a to c, then "-" and "e" singly.
        const bool range = m + 2 < members.size() && members[m + 1] == U'-' && !literal[m + 1];
        if (range) {
            token.ranges.append({members[m], members[m + 2]});
            m += 2;
        } else {
            token.ranges.append({members[m], members[m]});
        }
    }
    pos = i + 1;
    return true;
}

QVector<Alternative> compile(const QVector<char32_t>& p)
{
    // One alternative exists from the start, so an empty pattern compiles to an empty token list,
    // which matches only empty text.
    QVector<Alternative> result(1);
    bool atStart = true;
    for (qsizetype i = 0; i < p.size();) {
        const char32_t c = p[i];
        if (c == U',') {
            result.append(Alternative());
            atStart = true;
            ++i;
            continue;
        }
        // Only the first "~" negates: "~~A" accepts whatever is not "~A".
        if (atStart && c == U'~') {
            result.last().negated = true;
            atStart = false;
            ++i;
            continue;
        }
        atStart = false;
        Token token;
        if (c == U'`' && i + 1 < p.size()) {
            token.ch = p[i + 1];
            i += 2;
        } else if (c == U'[') {
            qsizetype next = i + 1;
            if (parseSet(p, next, token)) {
                i = next;
            } else {
                // parseSet() has already made the token a set, perhaps a negated one, so it is
                // reset before the bracket becomes a literal. Parsing resumes right after the
                // bracket.
                token = Token();
                token.ch = c;
                ++i;
            }
        } else {
            // A backtick at the very end has nothing to escape and becomes a literal here.
            token.kind = c == U'#'   ? Token::Digit
                         : c == U'@' ? Token::Letter
                         : c == U'.' ? Token::NonAlnum
                         : c == U'?' ? Token::Any
                         : c == U'*' ? Token::Star
                                     : Token::Literal;
            token.ch = c;
            ++i;
        }
        result.last().tokens.append(token);
    }
    return result;
}

// Every token but "*" takes one character: the usual single-backtrack
// star matcher is exact and linear in practice.
template <typename Text> bool matchTokens(const Text& text, const QVector<Token>& tokens)
{
    qsizetype t = 0, k = 0, starToken = -1, starText = 0;
    while (t < text.size()) {
        if (k < tokens.size() && tokens[k].kind == Token::Star) {
            starToken = k++;
            starText = t;
        } else if (k < tokens.size() && tokenMatches(tokens[k], text[t])) {
            ++k;
            ++t;
        } else if (starToken >= 0) {
            // The latest star takes one more character and matching resumes after it: for "A*1" on
            // "AB11" the star grows from nothing to "B" and then "B1".
            k = starToken + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (k < tokens.size() && tokens[k].kind == Token::Star)
        ++k;
    return k == tokens.size();
}

} // namespace

WildcardPattern::WildcardPattern(QStringView pattern)
{
    const QList<uint> ucs4 = pattern.toUcs4();
    m_alternatives = compile(QVector<char32_t>(ucs4.cbegin(), ucs4.cend()));
}

bool WildcardPattern::matches(QStringView name) const
{
    // A surrogate pair becomes one element so that "?" takes the whole character; a lone surrogate
    // stays an element of its own.
    QVarLengthArray<char32_t, 128> text;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            text.append(QChar::surrogateToUcs4(name[i], name[i + 1]));
            ++i;
        } else {
            text.append(name[i].unicode());
        }
    }
    // A negated alternative accepts when its tokens fail: "A*,~*1" takes "A1" by the first
    // alternative and "B2" by the second.
    for (const Alternative& alternative : m_alternatives)
        if (matchTokens(text, alternative.tokens) != alternative.negated)
            return true;
    return false;
}

bool matchesWildcard(QStringView name, QStringView pattern)
{
    return WildcardPattern(pattern).matches(name);
}

} // namespace kalvento::cad
