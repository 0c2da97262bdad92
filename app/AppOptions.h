// The executable's command line.
#pragma once

#include <string>

namespace app {

struct AppOptions {
    bool headless = false;
    bool devTools = false;
    long frames = -1; // run until quit
    std::string screenshot;
    std::string dataDir;
    std::string error; // set when the command line is not understood
};

AppOptions ParseOptions(int argc, char** argv);

} // namespace app
