/*
 * Creates application objects, from the built-in implementation or from a replacement factory,
 * whose errors become CannotCreate. The factory is looked up at each creation, so replacing it
 * leaves existing instances alone.
 */
#include "platform/sheet/SheetAutomation.h"

#include "platform/sheet/builtin/BuiltinSheet.h"

namespace kalvento::sheet {

namespace {

std::function<ApplicationPtr()>& factory()
{
    // Made on first use, so it is ready even for a caller that runs during static initialisation.
    static std::function<ApplicationPtr()> current;
    return current;
}

[[noreturn]] void cannotCreate(const QString& why)
{
    throw AutomationError(AutomationErrorNumber::CannotCreate,
                          QStringLiteral("Excel.Application cannot be created: %1").arg(why));
}

} // namespace

ApplicationPtr createApplication()
{
    if (!factory())
        return std::make_shared<builtin::BuiltinApplication>();
    ApplicationPtr application;
    try {
        application = factory()();
    } catch (const AutomationError& error) {
        cannotCreate(error.description());
    } catch (const std::exception& error) {
        cannotCreate(QString::fromLocal8Bit(error.what()));
    }
    // A factory can also fail without throwing; callers never receive a null pointer.
    if (!application)
        cannotCreate(QStringLiteral("the component returned no object"));
    return application;
}

void setApplicationFactory(std::function<ApplicationPtr()> replacement)
{
    factory() = std::move(replacement);
}

} // namespace kalvento::sheet
