#pragma once

#include <QByteArray>
#include <QString>

namespace kalvento::fileio {

// Inside the file layer a failing step throws this; the public functions turn
// it into their false result and error text.
class SaveFailure {
public:
    explicit SaveFailure(QString text, int errorNumber = 0)
        : m_text(std::move(text)), m_errorNumber(errorNumber)
    {
    }
    const QString& text() const { return m_text; }
    // The errno value behind the failure, 0 when there is none.
    int errorNumber() const { return m_errorNumber; }

private:
    QString m_text;
    int m_errorNumber;
};

// The system's own words for an errno value ("No space left on device").
QString systemReason(int errorNumber);

// Throws "<what> <path>: <the system's reason for errorNumber>".
[[noreturn]] void failWith(const QString& what, const QByteArray& path, int errorNumber);

} // namespace kalvento::fileio
