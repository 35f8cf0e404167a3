/*
 * Parses the command line and either answers at once or runs the application. A bad command line
 * is tested first, so it wins over help, and help wins over version.
 */
#include <cstdio>
#include <string>

#include "app/app.h"
#include "app/command_line.h"

int main(int argc, char** argv) {
    rf::app::Options options;
    std::string error;
    if (!rf::app::parseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "rotorfall: %s\n%s", error.c_str(), rf::app::usageText());
        return rf::app::kExitBadCommandLine;
    }
    if (options.help) {
        std::fputs(rf::app::usageText(), stdout);
        return rf::app::kExitOk;
    }
    if (options.version) {
        std::printf("rotorfall %s\n", ROTORFALL_VERSION);
        return rf::app::kExitOk;
    }
    return rf::app::runApplication(options);
}
