// Kalvento för BricsCAD. Its title, version, revision and file description are
// the build constants it is linked with.
#include "shell/startup/Main.h"

int main(int argc, char** argv)
{
    return kalvento::runApplication(argc, argv);
}
