// Where storage reports its failures. Defaults to standard error; the app points it at the engine log.
#pragma once

#include <functional>
#include <string_view>

namespace platform::storage {

enum class ReportLevel { Warning, Error };

using Reporter = std::function<void(ReportLevel level, std::string_view text)>;

// An empty function restores the default.
void SetReporter(Reporter reporter);
void Report(ReportLevel level, std::string_view text);

} // namespace platform::storage
