#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace kalvento {

// The error an automation call raises, as the outside components report it:
// a number and a description. The numbers follow one fixed scheme across the
// CAD host, the spreadsheet and the scratch database, so that a message that
// shows a number (the start-failure message of a job) is predictable.
namespace AutomationErrorNumber {
inline constexpr int InvalidCall = 5;       // invalid procedure call or argument
inline constexpr int IndexOutOfRange = 9;   // subscript out of range
inline constexpr int TypeMismatch = 13;     // the value or object is of another kind
inline constexpr int PathNotFound = 76;     // path or file not found
inline constexpr int FileNotFound = 53;     // file not found
inline constexpr int PermissionDenied = 70; // permission denied
inline constexpr int DeviceIoError = 57;    // reading or writing a file failed
inline constexpr int ObjectMissing = 91;    // object variable not set
inline constexpr int CannotCreate = 429;    // the component cannot create the object
inline constexpr int ObjectRequired = 424;  // the member is not there (wrong kind of object)
inline constexpr int MethodFailed = 440;    // the component reported a failure of its own
inline constexpr int BadFileFormat = 321;   // the file is not of the expected format
inline constexpr int AlreadyExists = 58;    // a named item exists already
} // namespace AutomationErrorNumber

class AutomationError : public std::exception {
public:
    AutomationError(int number, QString description)
        : m_number(number), m_description(std::move(description)), m_what(m_description.toUtf8())
    {
    }

    int number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_description;
    QByteArray m_what;
};

} // namespace kalvento
