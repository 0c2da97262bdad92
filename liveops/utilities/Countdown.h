// A remaining-time label for offers, refreshed every frame from a time condition: days, hours, then a clock form,
// and "Last Chance" once the time is over. The interface shows Text().
#pragma once

#include "liveops/conditions/TimeConditions.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

#include <memory>
#include <string>

namespace liveops {

class Countdown : public platform::Component {
public:
    static constexpr const char* DaysLeftFormat = "{0} Days Left";
    static constexpr const char* DaysLeftShortFormat = "{0} D";
    static constexpr const char* HoursLeftFormat = "End in {0} Hours";
    static constexpr const char* HoursLeftShortFormat = "{0} H";
    static constexpr const char* HoursMinutesSecondsFormat = "Ends in {0:D2}:{1:D2}:{2:D2}";
    static constexpr const char* HoursMinutesSecondsShortFormat = "{0:D2}:{1:D2}:{2:D2}";
    static constexpr const char* MinutesSecondsFormat = "Ends in {0:D2}:{1:D2}";
    static constexpr const char* MinutesSecondsShortFormat = "{0:D2}:{1:D2}";
    static constexpr const char* LastChance = "Last Chance";

    void Init(bool display, std::shared_ptr<TimeConditions> activeTime);
    void Display(bool active);
    bool IsOver() const;

    // The label for a remaining time; `format` receives the format used (empty for "Last Chance").
    static std::string FormatRemaining(platform::TimeSpan remaining, bool shortText, std::string* format = nullptr);

    const std::string& Text() const { return _countdownText; }
    void SetUseShortText(bool value) { _useShortTxt = value; }
    void SetContainer(platform::SceneObject* container) { _container = container; }

protected:
    void Update() override;

private:
    bool _useShortTxt = false;
    std::string _countdownText;
    platform::Handle<platform::SceneObject> _container;
    std::shared_ptr<TimeConditions> _activeTime;
    std::string _message;
};

} // namespace liveops
