#pragma once

#include <string>
#include <vector>

namespace dezor {

/// What the command line said.
struct Options {
    std::string db;
    std::string company;
    std::string trace = "RRU.txt";
    bool demo = false;

    std::string payroll;  ///< TYPE/CLASS
    std::string period;   ///< YEAR/MONTH/PERIOD
    std::vector<std::string> shipments;

    std::string severance = "AAE";
    std::string loans = "C";
    std::string clock_file;
    bool agreements = false;
    bool undo = false;

    std::string procedure;  ///< the window to open; the menu when empty
    std::vector<std::string> arguments;
    std::string module;
};

}  // namespace dezor
