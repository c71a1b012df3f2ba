/*
 * Turns class names into host instances and remembers the started ones, so that a later attach
 * reaches the same object. Start and attach derive their key from a name in the same way; start
 * files the new instance under it and attach searches by it. The running table shares ownership,
 * so an instance stays alive at least until its entry is dropped. Changing the class table leaves
 * running instances where they are.
 */
#include "platform/automation/AutomationError.h"
#include "platform/cad/CadAutomation.h"
#include "platform/cad/CadRunningObjects.h"
#include "platform/cad/host/HostApplication.h"

#include <QHash>
#include <QRegularExpression>
#include <QVector>

namespace kalvento::cad {

namespace {

// The class table and the running-object table. Like the automation calls
// themselves, they are used from the user-interface thread only.
struct Tables {
    QHash<QString, ApplicationFactory> classes;          // lower-case class name -> factory
    QVector<std::pair<QString, ApplicationPtr>> running; // the most recent last
};

ApplicationPtr startBuiltInHost(const QString& className)
{
    return std::make_shared<host::HostApplication>(dialectForClass(className));
}

void registerDefaults(Tables& tables)
{
    tables.classes.clear();
    for (const char* name :
         {"autocad.application", "bricscadapp.acadapplication", "icad.application"})
        tables.classes.insert(QString::fromLatin1(name), startBuiltInHost);
}

Tables& tables()
{
    // Filled on first use. The lambda works on a local object because calling tables() there would
    // enter this initialisation again.
    static Tables instance = [] {
        Tables t;
        registerDefaults(t);
        return t;
    }();
    return instance;
}

// The table key of a class name. Versioned AutoCAD names ("AutoCAD.Application.24")
// share the entry of "AutoCAD.Application" unless a test registered them apart.
QString classKey(const QString& className)
{
    const QString key = className.trimmed().toLower();
    static const QRegularExpression versioned(
        QStringLiteral("^autocad\\.application\\.[0-9][0-9.]*$"));
    // An entry of its own wins. Otherwise "AutoCAD.Application.24" becomes "autocad.application",
    // so attaching by the plain name finds an instance started by the versioned one.
    if (!tables().classes.contains(key) && versioned.match(key).hasMatch())
        return QStringLiteral("autocad.application");
    return key;
}

[[noreturn]] void cannotCreate(const QString& className, const QString& why)
{
    throw AutomationError(
        AutomationErrorNumber::CannotCreate,
        QStringLiteral("Cannot create an object of the class \"%1\": %2").arg(className, why));
}

} // namespace

ApplicationPtr attachApplication(const QString& className)
{
    const QString key = classKey(className);
    const auto& running = tables().running;
    for (auto it = running.crbegin(); it != running.crend(); ++it)
        if (it->first == key)
            return it->second;
    cannotCreate(className, QStringLiteral("no instance is running"));
}

ApplicationPtr startApplication(const QString& className)
{
    const QString key = classKey(className);
    // A copy, so the factory may change the class table while it runs; an unknown name gives an
    // empty function.
    const ApplicationFactory factory = tables().classes.value(key);
    if (!factory)
        cannotCreate(className, QStringLiteral("the class is not registered"));
    ApplicationPtr application;
    try {
        application = factory(className);
    } catch (const AutomationError&) {
        // Caught first because AutomationError is also a std::exception: the next handler would
        // replace its number with CannotCreate.
        throw;
    } catch (const std::exception& e) {
        cannotCreate(className, QString::fromLocal8Bit(e.what()));
    }
    if (!application)
        cannotCreate(className, QStringLiteral("the host did not start"));
    // Entered last, so a failed start leaves no entry for attach to find.
    tables().running.append({key, application});
    return application;
}

void registerClass(const QString& className, ApplicationFactory factory)
{
    tables().classes.insert(className.trimmed().toLower(), std::move(factory));
}

void unregisterClass(const QString& className)
{
    tables().classes.remove(className.trimmed().toLower());
}

void restoreDefaultClasses()
{
    registerDefaults(tables());
}

void clearRunningObjects()
{
    tables().running.clear();
}

void forgetRunningObject(const Application* application)
{
    // Matched by address, whatever key it was filed under.
    tables().running.removeIf(
        [application](const auto& entry) { return entry.second.get() == application; });
}

} // namespace kalvento::cad
