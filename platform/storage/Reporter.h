// Where storage reports its failures. Defaults to the engine log; tests may install their own.
#pragma once

#include <functional>
#include <string_view>

namespace platform::storage {

enum class ReportLevel { Warning, Error };

using Reporter = std::function<void(ReportLevel level, std::string_view text)>;

// An empty function restores the default.
void SetReporter(Reporter reporter);
void Report(ReportLevel level, std::string_view text);

// On the storage writer's thread reports are held (the log belongs to the game thread) until the game thread
// delivers them with DeliverHeldReports.
void HoldReportsOnThisThread(bool hold);
void DeliverHeldReports();

} // namespace platform::storage
