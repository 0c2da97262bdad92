// Every condition class of the client.
#pragma once

#include "liveops/conditions/FrequencyConditions.h"
#include "liveops/conditions/OtherConditions.h"
#include "liveops/conditions/PurchaseConditions.h"
#include "liveops/conditions/SpinConditions.h"
#include "liveops/conditions/TimeConditions.h"
