// The debug buttons shown while a level is played: WIN and LOSE end it at once through the level's own messages,
// "+" and "-" change the game's speed by 0.4 within 0.2..5 (single precision), and "1x" (shown while the speed is
// changed) brings it back. The bridge turns the level's messages into gameplay started, resumed and ended.
#pragma once

#include "devtools/buttons/BaseDebugButton.h"

#include <string>

namespace devtools {

class BaseDebugGameplayButton : public BaseDebugButton {
public:
    static inline platform::Event<> GameplayStartedEvent, GameplayResumedEvent, GameplayEndedEvent;

    static void NotifyGameplayStarted();
    static void NotifyGameplayResumed();
    static void NotifyGameplayEnded();

    bool IsInGameplay = false;

    void Setup() override;
    bool ShouldBeVisible() const override { return IsInGameplay; }
    virtual void OnGameplayStart() {}
    virtual void OnGameplayResume() {}
    virtual void OnGameplayEnd() {}

protected:
    void CleanUp() override;
    // The step of the column the five buttons form downwards: the buttons' height.
    static float RowHeight();

private:
    void Started();
    void Resumed();
    void Ended();
    platform::EventToken started_{}, resumed_{}, ended_{};
    bool subscribed_ = false;
};

class WinDebugButton final : public BaseDebugGameplayButton {
public:
    void Setup() override;
    void OnClick() override;
};

class LoseDebugButton final : public BaseDebugGameplayButton {
public:
    platform::Vector3 GetStartPositionOffset() const override { return {0, -RowHeight(), 0}; }
    void Setup() override;
    void OnClick() override;
};

class SpeedDebugButton : public BaseDebugGameplayButton {
public:
    static constexpr float Step = 0.4f, MinTimeScale = 0.2f, MaxTimeScale = 5.0f, DefaultTimeScale = 1.0f;
    static inline platform::Event<> OnTimeScaleChanged;

    static void NotifyTimeScaleChanged();
    static void ResetTimeScale();
    // The time scale after one tap from `current` in `direction`, in single precision.
    static float Stepped(float current, float direction);

    virtual float Direction() const = 0;
    virtual std::string DefaultLabel() const = 0;
    virtual std::string LimitLabel() const = 0;
    // The label at the current time scale.
    std::string Label() const;

    void Setup() override;
    void OnClick() override;
    void OnGameplayStart() override;
    void OnGameplayEnd() override;

protected:
    void CleanUp() override;

private:
    void RefreshLabel();
    void OnAccess(bool hasAccess);
    platform::EventToken access_{}, timeScale_{};
    bool speedSubscribed_ = false;
};

class IncreaseSpeedDebugButton final : public SpeedDebugButton {
public:
    platform::Vector3 GetStartPositionOffset() const override { return {0, -2 * RowHeight(), 0}; }
    float Direction() const override { return 1; }
    std::string DefaultLabel() const override { return "+"; }
    std::string LimitLabel() const override { return "MAX"; }
};

class DecreaseSpeedDebugButton final : public SpeedDebugButton {
public:
    platform::Vector3 GetStartPositionOffset() const override { return {0, -3 * RowHeight(), 0}; }
    float Direction() const override { return -1; }
    std::string DefaultLabel() const override { return "-"; }
    std::string LimitLabel() const override { return "MIN"; }
};

class ResetSpeedDebugButton final : public BaseDebugGameplayButton {
public:
    bool isTimeScaleModified = false;

    platform::Vector3 GetStartPositionOffset() const override { return {0, -4 * RowHeight(), 0}; }
    void Setup() override;
    bool ShouldBeVisible() const override { return IsInGameplay && isTimeScaleModified; }
    void OnClick() override;
    void OnGameplayStart() override { isTimeScaleModified = false; }
    void OnGameplayResume() override { RefreshTimeScale(); }
    void OnGameplayEnd() override { isTimeScaleModified = false; }

    // |b - a| < max(1e-6 * max(|a|, |b|), 8 * the smallest positive float).
    static bool Approximately(float a, float b);

protected:
    void CleanUp() override;

private:
    void RefreshTimeScale();
    platform::EventToken timeScale_{};
    bool resetSubscribed_ = false;
};

// Binds the level's messages (Start, Revive, Failed, Completed) to the gameplay notifications; run once before the
// first scene loads.
struct DebugGameplayBridge {
    static void Init();
};

} // namespace devtools
