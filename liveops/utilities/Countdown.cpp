/*
 * Works out the text of a remaining-time label and shows or hides the object that carries it. Init
 * takes the time condition, Update asks it for the remaining time, and FormatRemaining picks the
 * wording without touching any member.
 */
#include "liveops/utilities/Countdown.h"

#include "platform/text/Format.h"

#include <cmath>

namespace liveops {

void Countdown::Init(bool display, std::shared_ptr<TimeConditions> activeTime) {
    // Hiding returns early, so the given condition is not taken over.
    if (!display) {
        Display(false);
        return;
    }
    Display(true);
    _activeTime = std::move(activeTime);
}

void Countdown::Display(bool active) {
    // A container, when set, is switched in place of the component's own object.
    if (auto* container = _container.Get()) {
        container->SetActive(active);
    } else if (gameObject()) {
        gameObject()->SetActive(active);
    }
}

bool Countdown::IsOver() const {
    // Without a condition the countdown is not over, although Update then shows the text for zero
    // time.
    return _activeTime && _activeTime->GetRemainingTime("") <= platform::TimeSpan::Zero();
}

void Countdown::Update() {
    const platform::TimeSpan remaining = _activeTime ? _activeTime->GetRemainingTime("") : platform::TimeSpan::Zero();
    _countdownText = FormatRemaining(remaining, _useShortTxt, &_message);
}

// The bounds are strict: 36 hours give "1 Days Left", but exactly 24 hours fall to the next branch
// and give "End in 24 Hours".
std::string Countdown::FormatRemaining(platform::TimeSpan remaining, bool shortText, std::string* format) {
    std::string used;
    std::string text;
    if (remaining <= platform::TimeSpan::Zero()) {
        text = LastChance;
    } else if (remaining.TotalDays() > 1.0) {
        used = shortText ? DaysLeftShortFormat : DaysLeftFormat;
        text = platform::Format(used, remaining.Days());
    } else if (remaining.TotalHours() > 12.0) {
        used = shortText ? HoursLeftShortFormat : HoursLeftFormat;
        // The total is used because the hours part alone would be 0 at exactly 24 hours.
        text = platform::Format(used, static_cast<int>(std::floor(remaining.TotalHours())));
    } else if (remaining.TotalMinutes() > 60.0) {
        used = shortText ? HoursMinutesSecondsShortFormat : HoursMinutesSecondsFormat;
        text = platform::Format(used, remaining.Hours(), remaining.Minutes(), remaining.Seconds());
    } else {
        used = shortText ? MinutesSecondsShortFormat : MinutesSecondsFormat;
        text = platform::Format(used, remaining.Minutes(), remaining.Seconds());
    }
    if (format) *format = used;
    return text;
}

} // namespace liveops
