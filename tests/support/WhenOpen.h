#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace kalvento::test {

// Calls `answer` with the modal dialog of type T as soon as it is open, so
// that a test answers the real boxes and dialogs through their widgets and
// nothing waits for a person.
template <class T> void whenOpen(std::function<void(T&)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto* widget = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!widget) {
            ADD_FAILURE() << "no modal window of the expected kind is open";
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                other->done(QDialog::Rejected);
            return;
        }
        answer(*widget);
        // A failed expectation may have left it open; it must not wait for a person.
        if (widget->isVisible())
            static_cast<QDialog*>(widget)->done(QDialog::Rejected);
    });
}

} // namespace kalvento::test
