/*
 * Runs the automation script parser over the input and discards the result.
 */
#include <string>

#include "app/automation/script.hpp"
#include "fuzz/entry_points.hpp"

namespace fuzz {

void automationScript(std::string_view input) {
    (void)app::parseScript(std::string(input), "fuzz_input.json");
}

}  // namespace fuzz
