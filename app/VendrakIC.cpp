// Kalvento för IntelliCAD. Its title, version, revision and file description are
// the build constants it is linked with; its main window shows the grid folder
// tree in the place of the folder pane.
#include "intellicad/mainwindow/FolderTreeMainWindow.h"
#include "shell/startup/Main.h"

int main(int argc, char** argv)
{
    kalvento::intellicad::installFolderTreeMainWindow();
    return kalvento::runApplication(argc, argv);
}
