// Writes Init.reg, the command bars' default layout in the registry editor's
// import form, from the layout that the main window's own set-up builds, so
// the file always matches the toolbars that exist.
//   kalvento_make_initreg <output Init.reg>
#include "shell/commandbars/DefaultLayout.h"

#include "platform/fileio/AtomicFile.h"
#include "platform/registry/RegFileWriter.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: kalvento_make_initreg <Init.reg>\n");
        return 2;
    }
    const QByteArray bytes = kalvento::registry::encodeRegFile(kalvento::defaultLayoutRegText());
    QString error;
    if (!kalvento::fileio::writeFileAtomically(arguments.at(1), bytes, &error)) {
        std::fprintf(stderr, "kalvento_make_initreg: cannot write %s: %s\n",
                     qPrintable(arguments.at(1)), qPrintable(error));
        return 1;
    }
    return 0;
}
