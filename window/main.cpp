/*
 * Hands the command line to runApplication and returns its result as the program's exit code.
 */
#include "window/application.h"

int main(int argc, char* argv[])
{
    return somnolux::window::runApplication(argc, argv);
}
