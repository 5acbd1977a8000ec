/*
 * Looks for a sign of a display in three environment variables, read through a lookup that
 * processEnvironment can serve as.
 */
#include "app/DisplayCheck.h"

#include <cstdlib>

namespace plovermarch {

std::optional<std::string> missingDisplaySentence(const EnvironmentLookup& environment,
                                                  const std::string& program) {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const auto value = environment(name);
        // One non-empty value is enough: DISPLAY=":0" alone ends the search without a sentence.
        if (value && !value->empty()) return std::nullopt;
    }
    return "Plovermarch needs a graphical desktop and found no display (DISPLAY and "
           "WAYLAND_DISPLAY are not set); to run it without one, start it as: xvfb-run -a " +
           program;
}

std::optional<std::string> processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // Building a std::string from a null pointer is undefined, so an unset variable leaves here.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace plovermarch
