// The designer values of the flight windows and their courier parameters, read from assets/windows.
#pragma once

#include "persistence/flights/Distributor.h"
#include "persistence/flights/FlightWindows.h"
#include "platform/json/Record.h"

#include <string>

namespace persistence {

// Courier parameters as JSON: vectors are [x, y, z]; missing members keep their defaults.
bool FromJson(const platform::json::Json& j, Courier::Params& out, platform::json::ReadContext& context);
platform::json::Json ToJson(const Courier::Params& value);

// Fill the windows' designer values from their assets; false (reported) when the asset cannot be read.
bool LoadCoinBursterWindowDesign(UICoinBursterWindow& window,
                                 const std::string& path = "windows/UICoinBursterWindow.json");
bool LoadDistributorWindowDesign(UIDistributorWindow& window,
                                 const std::string& path = "windows/UIDistributorWindow.json");

} // namespace persistence
