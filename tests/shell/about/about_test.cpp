/*
 * Builds the about box against a fake desktop and checks its texts, layout, colours, accessibility
 * and reactions to mouse and keys. Controls are looked up by object name, so the names used here
 * are part of what the form must keep. Nothing is really opened or started: the fake desktop
 * records addresses, programs and message boxes, and the tests read those records after simulated
 * input. Expected texts depend on the host the build is for, while sizes are given in twips and
 * converted to pixels before comparing.
 */
#include "engine/state/BuildConstants.h"
#include "engine/state/SharedState.h"
#include "forms/Twips.h"
#include "shell/about/frmAbout.h"
#include "shell/settings/CaptionLabel.h"

#include "PrintQString.h"
#include "fakes/FakeDesktop.h"
#include "fakes/FakeMainWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

// The form is not handed the fakes, so they have to exist before it is used. As members they are
// constructed before SetUp makes the box, and TearDown destroys the box while they are still
// alive.
class AboutTest : public ::testing::Test {
protected:
    void SetUp() override { box = std::make_unique<frmAbout>(); }
    void TearDown() override { box.reset(); }

    // The lookup matches both name and type, so a control of another class counts as missing.
    // ASSERT cannot be used in a function that returns a value; EXPECT at least prints the name
    // before the caller gets null.
    template <typename T = QWidget> T* control(const char* name) const
    {
        T* found = box->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QString text(const char* name) const { return control<QLabel>(name)->text(); }

    test::FakeDesktop desktop;
    test::FakeMainWindow window;
    std::unique_ptr<frmAbout> box;
};

// What each deliverable's about box says about it.
struct Expected {
    const char* title;
    const char* version;
    const char* description;
    // Already percent-encoded, since it is compared with the end of the recorded mailto address.
    const char* subject;
};

// Two hosts have rows of their own and any other host name gets the last one. The title line pads
// the minor number to two digits and may add a revision letter, but the mail subject does neither:
// Version 1.06 goes with Version%201.6.
Expected expectedForThisBuild()
{
    const QString host = buildConstants().hostName;
    if (host == u"BricsCAD"_s)
        return {"Kalvento för BricsCAD", "Version 2.00b", "Översättning av DWG-ritningar.",
                "Kalvento%20-%20Version%202.0"};
    if (host == u"IntelliCAD"_s)
        return {"Kalvento för IntelliCAD", "Version 1.06", "Översättning av DWG-ritningar.",
                "Kalvento%20-%20Version%201.6"};
    return {"Kalvento för AutoCAD", "Version 2.00a", "Översättningsfunktion för DWG-ritningar.",
            "Kalvento%20-%20Version%202.0"};
}

TEST_F(AboutTest, ShowsThisBuildsTitleVersionDescriptionAndNotice)
{
    const Expected expected = expectedForThisBuild();
    EXPECT_EQ(box->windowTitle(), u"Om "_s + QString::fromUtf8(expected.title));
    EXPECT_EQ(text("lblTitle"), QString::fromUtf8(expected.title));
    EXPECT_EQ(text("lblVersion"), QString::fromUtf8(expected.version));
    EXPECT_EQ(text("lblDescription"), QString::fromUtf8(expected.description));
    EXPECT_EQ(text("LblMail"), u"info@example.com"_s);
    EXPECT_EQ(text("Lblwww"), u"www.example.com"_s);

    // The ampersand before a blank shows as one.
    const auto* notice = control<CaptionLabel>("lblCopyright");
    EXPECT_EQ(notice->text(), u"Copyright © 2026 VORX && partners"_s);
    EXPECT_EQ(notice->shownText(), u"Copyright © 2026 VORX & partners"_s);
    // Screen readers must get the shown form with one ampersand, not the doubled one that the
    // label's text() holds.
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(control("lblCopyright"))->text(QAccessible::Name),
        u"Copyright © 2026 VORX & partners"_s);
}

// Positions and sizes are in twips, measured from the form's top-left corner.
struct ControlCase {
    const char* name;
    int left, top, width, height;
};

TEST_F(AboutTest, ControlsHaveTheirPlacesSizesAndLook)
{
    // At 15 twips to the pixel (96 dpi), 7035 by 2625 twips is 469 by 175 pixels.
    EXPECT_EQ(box->size(), QSize(twipsToPixels(7035), twipsToPixels(2625)));
    // Equal minimum and maximum sizes are what keep the user from resizing the box.
    EXPECT_EQ(box->minimumSize(), box->maximumSize());
    EXPECT_FALSE(box->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(box->windowFlags() & Qt::WindowMaximizeButtonHint);
    const ControlCase controls[] = {
        {"imgWhite", 0, 0, 2380, 495},           {"imgLogo", 0, 480, 2370, 2145},
        {"imgIcon", 2640, 120, 705, 705},        {"lblTitle", 3540, 120, 3375, 300},
        {"lblVersion", 3540, 420, 3375, 225},    {"lblDescription", 3540, 660, 3375, 495},
        {"lblCopyright", 2520, 1980, 2895, 375}, {"cmdSysInfo", 5520, 1680, 1452, 345},
        {"cmdOK", 5520, 2040, 1467, 345},
    };
    // Position and size are converted separately, so a right edge is the sum of two conversions.
    // Converting left plus width in one go could differ by a pixel for sizes such as 1452, which
    // is no whole number of pixels at 15 twips.
    for (const ControlCase& c : controls) {
        EXPECT_EQ(control(c.name)->geometry(),
                  QRect(twipsToPixels(c.left), twipsToPixels(c.top), twipsToPixels(c.width),
                        twipsToPixels(c.height)))
            << c.name;
    }
    EXPECT_EQ(control("Line1")->pos(), QPoint(twipsToPixels(2480), twipsToPixels(1560)));
    EXPECT_EQ(control<QPushButton>("cmdSysInfo")->text(), u"&System Info..."_s);
    EXPECT_EQ(control<QPushButton>("cmdOK")->text(), u"OK"_s);

    // The sizes are fractions of a point, so they are read with pointSizeF; pointSize would lose
    // the fraction. At 96 dpi 9.75, 8.25 and 6.75 points are 13, 11 and 9 pixels.
    const QFont title = control("lblTitle")->font();
    EXPECT_EQ(title.family(), u"Tahoma"_s);
    EXPECT_DOUBLE_EQ(title.pointSizeF(), 9.75);
    EXPECT_TRUE(title.bold());
    EXPECT_DOUBLE_EQ(control("lblCopyright")->font().pointSizeF(), 6.75);
    EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 8.25);
    EXPECT_EQ(control("LblMail")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(control("Lblwww")->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    EXPECT_FALSE(box->windowIcon().isNull());
    EXPECT_FALSE(control<QLabel>("imgIcon")->pixmap().isNull());
    // A picture exactly as large as its label is neither clipped nor surrounded by a gap.
    EXPECT_EQ(control<QLabel>("imgLogo")->pixmap().size(), control("imgLogo")->size());
}

// The links keep their design places but grow to show their whole address,
// the web link staying clear of the mail link.
TEST_F(AboutTest, LinksShowTheirWholeAddresses)
{
    const QLabel* mail = control<QLabel>("LblMail");
    const QLabel* web = control<QLabel>("Lblwww");
    EXPECT_EQ(mail->pos(), QPoint(twipsToPixels(2520), twipsToPixels(2340)));
    EXPECT_GE(mail->width(), twipsToPixels(975));
    // Fonts differ between machines, so the width is checked against the label's own size hint,
    // with the design width as the lower limit.
    EXPECT_GE(mail->width(), mail->sizeHint().width());
    EXPECT_EQ(web->y(), twipsToPixels(2340));
    EXPECT_GE(web->x(), twipsToPixels(3720));
    // By design the mail link ends at 2520 + 975 = 3495 twips and the web link starts at 3720, a
    // gap of 225 twips or 15 pixels at 96 dpi. The gap must survive when the mail link grows; one
    // pixel is allowed for rounding.
    EXPECT_GE(web->x() - mail->geometry().right(), twipsToPixels(3720 - 3495) - 1);
    EXPECT_GE(web->width(), twipsToPixels(1395));
    EXPECT_GE(web->width(), web->sizeHint().width());
    EXPECT_EQ(mail->height(), twipsToPixels(255));
    EXPECT_LE(web->geometry().right(), box->width());
}

TEST_F(AboutTest, FormAndLabelsTakeTheThemeColourPicturesAndButtonsKeepTheirs)
{
    // The box made in SetUp already took its colours from the old value, so a new one is built
    // after the change. Red is the high byte here: 0xC0D0E0 gives C0, D0, E0.
    shared().ThemeBackColor = 0xC0D0E0;
    box = std::make_unique<frmAbout>();
    const QColor theme(0xC0, 0xD0, 0xE0);
    EXPECT_EQ(box->palette().color(QPalette::Window), theme);
    for (const char* name : {"lblTitle", "lblVersion", "lblCopyright", "LblMail", "Lblwww"})
        EXPECT_EQ(control(name)->palette().color(QPalette::Window), theme) << name;
    // The white area and the buttons are compared with the application's palette, which shows that
    // the form's theme colour is not passed down to them.
    EXPECT_EQ(control("imgWhite")->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(control<QPushButton>("cmdOK")->palette().color(QPalette::Button),
              QApplication::palette().color(QPalette::Button));
}

TEST_F(AboutTest, EveryControlHasANameForScreenReaders)
{
    // The search goes through all levels of children. Widgets without a name, or with Qt's own qt_
    // prefix, are internal parts and not controls of the form.
    for (QWidget* widget : box->findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(u"qt_"_s))
            continue;
        EXPECT_FALSE(
            QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).isEmpty())
            << widget->objectName().toStdString();
    }
}

TEST_F(AboutTest, MailLabelOpensAMailOnALeftClickOnly)
{
    QWidget* mail = control("LblMail");
    QTest::mouseClick(mail, Qt::RightButton);
    QTest::mouseClick(mail, Qt::MiddleButton);
    EXPECT_TRUE(desktop.openedUrls.isEmpty());

    QTest::mouseClick(mail, Qt::LeftButton);
    // Exactly one address also proves that the right and middle clicks added nothing; front()
    // below relies on it.
    ASSERT_EQ(desktop.openedUrls.size(), 1);
    EXPECT_EQ(desktop.openedUrls.front(), u"mailto:info@example.com?subject="_s +
                                              QString::fromUtf8(expectedForThisBuild().subject));

    // Pressed on the label but released beside it: no click.
    QTest::mousePress(mail, Qt::LeftButton);
    // The point is relative to the label, so width + 5 lies just right of it. The event still goes
    // to the label, which has to check the position itself.
    QTest::mouseRelease(mail, Qt::LeftButton, {}, QPoint(mail->width() + 5, 2));
    EXPECT_EQ(desktop.openedUrls.size(), 1);
}

TEST_F(AboutTest, WebLabelOpensTheSiteOnTheReleaseOfAnyButton)
{
    QWidget* web = control("Lblwww");
    // No press is sent: the release alone is enough, unlike for the mail label. The address is
    // passed on without a scheme.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        QTest::mouseRelease(web, button);
    EXPECT_EQ(desktop.openedUrls, QStringList(3, u"www.example.com"_s));

    // Three pixels left of the label, the release is ignored and the count stays at 3.
    QTest::mouseRelease(web, Qt::RightButton, {}, QPoint(-3, 2));
    EXPECT_EQ(desktop.openedUrls.size(), 3);
    EXPECT_TRUE(desktop.startedPrograms.isEmpty());
}

TEST_F(AboutTest, OkEnterAndEscapeCloseTheBox)
{
    enum class Way { Click, Enter, Escape };
    for (Way way : {Way::Click, Way::Enter, Way::Escape}) {
        // Each way closes the box, so the next one needs a new box.
        box = std::make_unique<frmAbout>();
        box->show();
        // Key presses go to the widget with the focus, which is only settled once the window is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
        if (way == Way::Click)
            QTest::mouseClick(control("cmdOK"), Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box.get(),
                            way == Way::Enter ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_FALSE(box->isVisible());
        EXPECT_TRUE(desktop.boxes.isEmpty());
        // No program and no message means that Enter reached OK and not the system information
        // button.
        EXPECT_TRUE(desktop.startedPrograms.isEmpty());
    }
}

TEST_F(AboutTest, ShownCentredOnItsOwner)
{
    QWidget owner;
    owner.setGeometry(200, 100, 600, 400);
    owner.show();
    frmAbout centred(&owner);
    centred.show();
    const QPoint middle = centred.frameGeometry().center();
    // One pixel of difference is allowed because halves are lost: a box 469 wide in an owner 600
    // wide would start at 65.5.
    EXPECT_LE(std::abs(middle.x() - owner.frameGeometry().center().x()), 1);
    EXPECT_LE(std::abs(middle.y() - owner.frameGeometry().center().y()), 1);
}

} // namespace
