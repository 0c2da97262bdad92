// The last screen of the lose flow: opening it confirms the loss (a life is taken, the win streak ends, the loss is
// announced and reported). From it the player restarts, goes to the main menu, or without lives buys a full refill
// for coins or one life for a video.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "shell/shop/OfferFlowHooks.h"

#include <functional>
#include <memory>
#include <string>

namespace shell {

class RvPlacementButton;
class ICoreStreakService;
class CoreStreakModuleFailScreen;

enum class EventPositionEnum { level_end = 0, level_start = 1, menu = 2 };

class UILevelFailed : public platform::Component {
public:
    using TextHandle = platform::Handle<platform::ui::Text>;
    using ObjectHandle = platform::Handle<platform::SceneObject>;

    std::string MainMenuScene = "MainMenu";
    ObjectHandle FailureScreen;
    ObjectHandle RestartButton;
    TextHandle EndLevelTxt;
    ObjectHandle SingleButtonContainer;
    ObjectHandle DoubleButtonContainer;
    platform::Handle<RvPlacementButton> _rvPlacementButton;
    platform::Handle<RvPlacementButton> _smallRvPlacementButton;
    TextHandle HeartPriceText, HeartPrice2Text;
    // The core streak's bar, resolved once the loss is confirmed (it shows only when the lost streak was full).
    platform::Handle<CoreStreakModuleFailScreen> coreStreakModule;

    void OnLevelLoaded();
    void Show();
    void RefreshButtonLayout();
    static int GetHeartPrice();
    void SetEventPosition(EventPositionEnum position) { _eventPosition = position; }
    EventPositionEnum EventPosition() const { return _eventPosition; }
    void OnRestartClicked();
    void GoToMainMenu();
    void OnGetHeartBtnPressed();
    void OnRvLifeRequested();
    void OnRvLifeSuccess();
    void OnRvLifeFailed();
    // A life came back while the lives widget waited for one: the refill layout gives way to the restart button.
    void OnLifeCameBack();
    bool RefillHeartsScreen() const { return _refillHeartsScreen; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RegisterVideo(RvPlacementButton* video);

    // The out-of-coins offer of the get-heart button (made on first use).
    std::shared_ptr<IBlockerOfferFlow> _oocOfferFlow;
    int _levelNr = 0;
    bool _refillHeartsScreen = false;
    EventPositionEnum _eventPosition = EventPositionEnum::level_start;
};

} // namespace shell
