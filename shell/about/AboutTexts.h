#pragma once

#include <QString>

namespace kalvento {

// The texts of the about box, made from a deliverable's version information.

// "Version " + major + "." + minor with at least two digits, + the letter of
// the revision (a for 1, b for 2) when it is above 0: "2.0", 1 -> "Version 2.00a".
QString versionText(const QString& version, int revision);

// The mail link's subject: product + " - Version " + major + "." + minor as a
// plain number: "Kalvento - Version 2.0".
QString mailSubject(const QString& productName, const QString& version);

// A mailto URI (RFC 6068) to `address` with the subject percent-encoded.
QString mailtoUri(const QString& address, const QString& subject);

// The legal notice as a label caption: every "& " doubled, so that the
// ampersand shows instead of marking an access key.
QString legalNoticeCaption(const QString& notice);

} // namespace kalvento
