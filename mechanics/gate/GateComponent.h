// A multiplier gate: a line across the board under a group of boxes. Every ball launched from one of its boxes is
// replaced, once it falls below the line, by Multiplier x SecondMultiplier copies laid side by side under the gate,
// in SecondMultiplier waves; a ball the magnet sends straight to a customer instead makes the gate send
// Multiplier - 1 new balls of its colour to customers. Its boxes count Multiplier times when customers are dealt.
#pragma once

#include "foundation/contracts/IPostBuildInitializable.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/grid/BoxStack.h"
#include "levels/board/BoardComponents.h"
#include "platform/core/Handle.h"
#include "platform/runtime/ComponentRoutines.h"

#include <unordered_set>
#include <vector>

namespace platform::render {
class TextMesh;
}

namespace mechanics {

class TunnelComponent;

// The copies the gates of the current level made, by ball instance id (ids are never reused). The registry belongs
// to one level: it empties itself when asked under another level handler than the one it was filled under.
class GateCopies {
public:
    static void Add(const gameplay::BallComponent* ball);
    static bool Contains(const gameplay::BallComponent* ball);
    static std::size_t Count();
    static void Clear();

private:
    static void Settle();
    static inline std::unordered_set<int> ids_;
    static inline int levelId_ = 0;
};

class GateComponent : public levels::board::GateComponentBase, public Kettlevane::Essentials::IPostBuildInitializable {
public:
    static constexpr float CopyDrop = 0.7f;
    static constexpr float SoundInterval = 0.1f;

    platform::Handle<platform::render::TextMesh> Text;
    int maxsounds = 3;
    bool SetUpBoxesAtStart = false;
    std::vector<platform::Handle<gameplay::BoxComponent>> Boxes;
    std::vector<platform::Handle<TunnelComponent>> Tunnels;
    std::vector<platform::Handle<gameplay::BallComponent>> BallsToMultiply;

    void PostBuildInitialize() override { SetUpBoxes(); }
    // Collects the boxes and tunnels overlapping the gate's collider.
    void SetUpBoxes();
    void AddBox(gameplay::BoxComponent* box);
    bool HoldsBox(const gameplay::BoxComponent* box) const;
    bool HoldsTunnel(const TunnelComponent* tunnel) const;
    // Starts the multiplication of a ball after `delay` seconds, or the magnet path for a magnet ball.
    void SpawnWithDelay(gameplay::BallComponent* ball, float delay);
    void SpawnFromMagnet(gameplay::BallComponent* ball, float delay);
    // The copies this gate made that still exist.
    std::vector<gameplay::BallComponent*> Copies() const;
    int AnimationsPlayed() const { return animationsPlayed_; }
    int PendingAnimations() const { return numbOfAnim; }
    // How many times a box counts in the customer deal: the Multiplier of the first gate (in object order) holding
    // it, or once.
    static int DealCountOf(const gameplay::BoxComponent& box);
    // The x of each copy of one wave, leftmost first, and their y, for a ball at `ballX`.
    std::vector<float> CopyXs(float ballX) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::Routine Multiply(platform::Handle<gameplay::BallComponent> ball, float delay);
    platform::Routine MagnetExtras(platform::Handle<gameplay::BallComponent> ball);
    platform::Routine AnimateAndSound();
    void QueueAnimation();

    std::vector<platform::Handle<gameplay::BallComponent>> _balls;
    bool animating = false;
    int numbOfAnim = 0;
    int animationsPlayed_ = 0;
    int ballRule_ = 0;
};

} // namespace mechanics
