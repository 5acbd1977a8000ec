#pragma once
// Whether the application can open a window at all, told in one plain sentence instead of the
// toolkit's platform-plugin failure.

#include <functional>
#include <optional>
#include <string>

namespace plovermarch {

using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The sentence for a start without any display (no QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY
// that is set and not empty); none when there is one. `program` is how the user started it.
std::optional<std::string> missingDisplaySentence(const EnvironmentLookup& environment,
                                                  const std::string& program);

// The process's environment.
std::optional<std::string> processEnvironment(const char* name);

}  // namespace plovermarch
