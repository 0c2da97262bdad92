// Sound and haptics switches, the settings version and the install day and hour.
#pragma once

#include "persistence/settings/SaveDataBase.h"

#include <cstdint>

namespace persistence {

class GeneralSettings : public SaveDataBase<GeneralSettings> {
public:
    bool HapticsDisabled = false;
    bool SoundsDisabled = false;
    std::int32_t Version = 0;
    bool EverPurchasedIAP = false;
    std::int32_t InstallDay = 0;
    std::int32_t InstallHour = 0;

    template <class V> void Fields(V& v) {
        v("HapticsDisabled", HapticsDisabled);
        v("SoundsDisabled", SoundsDisabled);
        v("Version", Version);
        v("EverPurchasedIAP", EverPurchasedIAP);
        v("InstallDay", InstallDay);
        v("InstallHour", InstallHour);
    }
};

} // namespace persistence
