/*
 * Translates between the program's message box enums and those of QMessageBox, in both directions.
 * Icons and button sets go out through plain switches, and the clicked button comes back through
 * answerFor. That way back relies on qtButtons and defaultButton, so which buttons a set holds and
 * which one is its default are each stated in one place.
 */
#include "platform/desktop/widgets/MessageBoxMapping.h"

#include <QGuiApplication>

namespace kalvento::desktop {

QString messageBoxTitle(const QString& title)
{
    return title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    }
    // Reached only by a value that matches none of the cases above.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton defaultButton(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
        return QMessageBox::Ok;
    case Buttons::AbortRetryIgnore:
        return QMessageBox::Abort;
    case Buttons::YesNoCancel:
    case Buttons::YesNo:
        return QMessageBox::Yes;
    case Buttons::RetryCancel:
        return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

Answer answerFor(QMessageBox::StandardButton clicked, Buttons buttons)
{
    // NoButton, or a button outside the set, is first replaced by one that the set holds: with
    // YesNoCancel it becomes Cancel, with YesNo it becomes Yes. testFlag(NoButton) would be true
    // only for an empty set, which qtButtons does not return.
    if (!qtButtons(buttons).testFlag(clicked))
        clicked = qtButtons(buttons).testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel
                                                                   : defaultButton(buttons);
    switch (clicked) {
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Abort:
        return Answer::Abort;
    case QMessageBox::Retry:
        return Answer::Retry;
    case QMessageBox::Ignore:
        return Answer::Ignore;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Ok lands here; it is the only button of the sets without a case of its own.
    default:
        return Answer::Ok;
    }
}

} // namespace kalvento::desktop
