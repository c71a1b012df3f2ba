#pragma once

#include <QStringList>

namespace kalvento {

// The program's start: debug mode from VORX_DEBUG, the common controls, the
// command line `arguments` (without the program's own path), then the main
// window, loaded and shown. It returns with the window open; the program then
// runs on the window's events.
void Main(const QStringList& arguments);

// Gives the application object the deliverable's names: a message box
// without a title of its own shows the program's title. Needs the
// application object.
void configureApplication();

// The whole program of a deliverable: the application object with the
// deliverable's names, the real desktop and engine windows, Main, and the
// event loop until the main window is closed. Returns the exit code.
int runApplication(int argc, char** argv);

} // namespace kalvento
