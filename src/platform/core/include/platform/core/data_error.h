// Errors found in game data: which file, where in the document (a JSON pointer) and what was
// expected there. Loaders collect them; callers decide whether to go on.
#pragma once

#include <string>
#include <vector>

namespace rf {

struct DataError {
    std::string file;
    std::string pointer;
    std::string expected;
    // "assets/scenes/Game.json: /objects/2/components/0/fields/life: expected an integer"
    std::string describe() const;
};

struct DataReport {
    std::vector<DataError> errors;
    std::vector<DataError> warnings;
    bool ok() const { return errors.empty(); }
    void error(std::string file, std::string pointer, std::string expected) {
        errors.push_back({std::move(file), std::move(pointer), std::move(expected)});
    }
    void warning(std::string file, std::string pointer, std::string expected) {
        warnings.push_back({std::move(file), std::move(pointer), std::move(expected)});
    }
    // Writes every error and warning to the log.
    void log() const;
};

}  // namespace rf
