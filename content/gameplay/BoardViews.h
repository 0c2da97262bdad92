// The procedural look of the board: boxes with their lid, outline and nine balls, balls, customers (trays with their
// seats and lid), the dock's belt, places and entry barrier, the board-full pop-up and the burst of a finished tray,
// drawn with the renderer's primitive meshes, world text and particles. The views build their parts once and hand
// them to the board's components, which switch and colour them; animations are animator controllers (data) whose
// triggers the components fire, so no view reads the board every frame.
#pragma once

#include "foundation/kinds/ItemTypesEnum.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class SceneObject;
}
namespace platform::render {
class AnimatorController;
class Material;
class MeshRenderer;
} // namespace platform::render

namespace content::gameplay {

// The colour shown for a ball colour (grey for anything that is not one).
platform::Color ItemColor(Dravelin::Common::ItemTypesEnum type);
// The colour a colour is shown in: its ball material's colour from the scene's resource manager, else ItemColor.
platform::Color ShownColor(Dravelin::Common::ItemTypesEnum type);

// Sorting orders of the board's layers, back to front.
namespace layers {
// The zone's background and the board panel's shadow and frame lie under everything of the board.
constexpr int Backdrop = -3, PanelShadow = -2;
// Boxes and trays cast their shadows over the panel, under every box and tray.
constexpr int Panel = 0, Belt = 1, Shadow = 2, BoxShell = 3, Box = 4, BoxBall = 5, BoxLid = 6, BoxLidMark = 7;
constexpr int Tray = 3, TraySeat = 4, TrayBall = 5, TrayLid = 6, TrayMark = 7;
// The dock's spots ride the loop with the balls: they are drawn just under them, above the still board, which
// never overlaps the belt, so that the still board stays one background.
constexpr int DockSpot = 9, Ball = 10, Blocker = 12;
// A finished tray rises in front of the belt and its balls.
constexpr int LiftBoost = 10;
constexpr int Burst = 30, Popup = 40;
} // namespace layers

// The animator controllers of the board's looks: the box ("Activate", "DeActivate", "CantClick",
// "CantClickMaxBalls", "EmptyOut", "Launch"), the tray ("Open", "Close", "Complete") and the pop-up (plays on show).
std::shared_ptr<const platform::render::AnimatorController> BoxAnimations();
std::shared_ptr<const platform::render::AnimatorController> TrayAnimations();
std::shared_ptr<const platform::render::AnimatorController> PopupAnimations();

// The ball's mesh; without a resource manager it paints the ball's colour once, when the ball starts.
class BallView : public platform::Component {
protected:
    void Awake() override;
    void Start() override;

private:
    platform::Handle<platform::render::MeshRenderer> renderer_;
    std::shared_ptr<platform::render::Material> own_;
};

// The box's parts (container, outline shell, slot balls, lid) and its animator. The box colours them from its
// colour's materials, shows and hides the slots, switches the outline and fires the animator's triggers.
class BoxView : public platform::Component {
public:
    // Darkens the whole box (its colours show through): a box the magnet cannot take while it waits for a pick.
    void SetDimmed(bool dimmed);

protected:
    void Awake() override;
    void Start() override;
    // A lid whose top is not drawn hides nothing (a picture box's balls are its picture; a box opened without its
    // animation keeps no top): its balls leave the holder the lid's animations switch, for good.
    void LateUpdate() override;

private:
    platform::Handle<platform::SceneObject> dim_, slots_;
    platform::Handle<platform::render::MeshRenderer> top_;
};

// The tray of a customer: body, one seat per ball of its capacity, the balls seated so far, the lid, the hidden look,
// and the lift in front of the belt when it is finished. It follows the customer's look-changed event.
class CustomerView : public platform::Component {
public:
    // Seats showing a ball; the lid and the hidden mark as shown.
    int SeatsShown() const { return seatsShown_; }
    bool LidShown() const { return lidShown_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();

    platform::Handle<platform::render::MeshRenderer> tray_;
    platform::Handle<platform::SceneObject> lid_, mark_;
    std::vector<platform::Handle<platform::SceneObject>> seatBalls_;
    std::shared_ptr<platform::render::Material> body_, lidMaterial_, ball_;
    platform::EventToken token_ = 0;
    int seatsShown_ = 0;
    int colour_ = -1;
    bool lidShown_ = true, hidden_ = false, lifted_ = false, subscribed_ = false;
};

// Adds the belt under a dock loop (on the loop's object): a dark rim, the belt and a lighter centre line.
void AddBelt(platform::SceneObject* loopObject);
// The look of one dock place: a flat tile under the balls riding the belt.
void AddDockSpotLook(platform::SceneObject& spot);
// The barrier at the dock's entry, hidden until the dock shows it.
platform::SceneObject* AddBallBlocker(platform::Vector3 position);
// The board-full pop-up: a panel with its title and hint, hidden until the game screen shows it.
platform::SceneObject* AddBoardFullPopup();
// The texts of the board-full pop-up.
constexpr const char* BoardFullTitle = "Board full!";
constexpr const char* BoardFullHint = "Let the trays take some balls first";
// Registers the burst template shown where a full customer leaves.
void RegisterCustomerCompletedParticles(const std::string& templateName);
// One part of a procedural look: a child of `parent` showing a primitive mesh in a flat colour.
platform::SceneObject* AddLookPart(platform::SceneObject* parent, const char* name, int meshKind,
                                   platform::Color colour, platform::Vector3 local, platform::Vector3 scale, int order);
// The look of a lock ball on a locked dock place.
void AddDockLockLook(platform::SceneObject& lock);
// The marks every box template carries, as children of its root: the arrow of a directional box (pointing up; the
// builder turns the marker to the box's open side) and the clip that links a connected box to its partner (along x;
// the builder turns it towards the partner). The box shows each only while it applies.
void AddBoxMarkers(platform::SceneObject& root);

} // namespace content::gameplay
