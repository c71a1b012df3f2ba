// Reaching a host by class name: attach finds an instance that was started
// and has not quit; start fails for classes that cannot be created, with the
// number the start-failure message shows.
#include "CadTestSupport.h"

using namespace kalvento;
using namespace kalvento::cad;
using test::errorNumber;

namespace {

namespace Err = AutomationErrorNumber;

using CadClassTableTest = test::CadHostTest;

TEST_F(CadClassTableTest, AttachFindsOnlyARunningInstance)
{
    const QString acad = QStringLiteral("AutoCAD.Application");
    EXPECT_EQ(errorNumber([&] { attachApplication(acad); }), Err::CannotCreate);

    // "The user had the host running": started beforehand, found by attach.
    const ApplicationPtr started = startApplication(acad);
    EXPECT_EQ(attachApplication(acad), started);
    EXPECT_EQ(attachApplication(QStringLiteral("autocad.application.24")), started)
        << "a versioned name reaches the same class";
    EXPECT_EQ(errorNumber([&] { attachApplication(QStringLiteral("icad.Application")); }),
              Err::CannotCreate);

    started->quit();
    EXPECT_EQ(errorNumber([&] { attachApplication(acad); }), Err::CannotCreate);
    EXPECT_EQ(errorNumber([&] { started->documents(); }), Err::ObjectMissing);
}

TEST_F(CadClassTableTest, AttachTakesTheMostRecentInstance)
{
    const QString bricscad = QStringLiteral("BricscadApp.AcadApplication");
    const ApplicationPtr first = startApplication(bricscad);
    const ApplicationPtr second = startApplication(bricscad);
    EXPECT_NE(first, second);
    EXPECT_EQ(attachApplication(bricscad), second);
    second->quit();
    EXPECT_EQ(attachApplication(bricscad), first);
}

TEST_F(CadClassTableTest, StartFailures)
{
    EXPECT_EQ(errorNumber([] { startApplication(QStringLiteral("Nonesuch.Application")); }),
              Err::CannotCreate);

    // A registered class whose factory fails keeps the factory's number; one
    // that returns nothing fails as a class that cannot be created.
    registerClass(QStringLiteral("icad.Application"), [](const QString&) -> ApplicationPtr {
        throw AutomationError(-2147221005, QStringLiteral("Invalid class string"));
    });
    EXPECT_EQ(errorNumber([] { startApplication(QStringLiteral("icad.Application")); }),
              -2147221005);
    registerClass(QStringLiteral("AutoCAD.Application"),
                  [](const QString&) { return ApplicationPtr(); });
    EXPECT_EQ(errorNumber([] { startApplication(QStringLiteral("AutoCAD.Application")); }),
              Err::CannotCreate);
    EXPECT_EQ(errorNumber([] { attachApplication(QStringLiteral("AutoCAD.Application")); }),
              Err::CannotCreate)
        << "a failed start enters nothing in the running-object table";
    unregisterClass(QStringLiteral("BricscadApp.AcadApplication"));
    EXPECT_EQ(errorNumber([] { startApplication(QStringLiteral("BricscadApp.AcadApplication")); }),
              Err::CannotCreate);

    restoreDefaultClasses();
    EXPECT_EQ(errorNumber([] { startApplication(QStringLiteral("icad.Application")); }), 0);
}

TEST_F(CadClassTableTest, ApplicationProperties)
{
    const ApplicationPtr app = startApplication(QStringLiteral("AutoCAD.Application"));
    EXPECT_FALSE(app->visible());
    app->setVisible(true);
    EXPECT_TRUE(app->visible());
    app->setWindowState(2);
    EXPECT_EQ(app->windowState(), 2);
    EXPECT_EQ(errorNumber([&] { app->setWindowState(7); }), Err::InvalidCall);
    EXPECT_EQ(app->documents()->count(), 0);
    EXPECT_EQ(errorNumber([&] { app->activeDocument(); }), Err::ObjectMissing);
}

} // namespace
