/*
 * Registers plain fallback templates for the pieces of a board and fills a builder configuration
 * that names them. A template is a callback that receives a root object and typically adds a base
 * component, a coloured mesh child, or both. Small helpers cover the repeated shapes, and one-off
 * pieces are registered inline. LevelBuilderConfigSO::Default registers the templates first and
 * then writes their names into the configuration; the names are repeated as strings in both
 * places, so a rename must be made in both.
 */
#include "levels/builder/DefaultBoardTemplates.h"

#include "levels/board/BoardComponents.h"
#include "levels/builder/LevelBuilderConfigSO.h"
#include "levels/resources/ResourceLibrary.h"
#include "levels/walls/WallPlacer.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/render/MeshRenderer.h"

namespace levels {

using namespace levels::board;
using platform::Color;
using platform::SceneObject;

namespace {

// These are plain stand-ins: the board layer's own template under a name, registered before or after them, is the
// one used.
enum class Look { Box, Container, Lock, Key, Wall };

// The object's plain look: a child "Visual" with a rounded box mesh of the given size in one colour.
void AddLook(SceneObject& root, Look kind, Color colour, platform::Vector2 size, int order) {
    using namespace platform::render;
    // The mesh sits on a child of its own so that its scale does not stretch the root's other
    // children, such as a box's markers or key holder.
    SceneObject* visual = SceneObject::Create("Visual", root.transform());
    const float depth = kind == Look::Wall ? 1.5f : 0.4f;
    visual->transform()->SetLocalScale({size.x, size.y, depth});
    // Wall pieces are flat squares that join into one solid border; the rest are rounded.
    visual->AddComponent<MeshFilter>(kind == Look::Key    ? MeshKind::Sphere
                                     : kind == Look::Wall ? MeshKind::Quad
                                                          : MeshKind::RoundedBox);
    // Each call makes a new material, so setting the colour through sharedMaterial changes this
    // piece alone.
    auto* renderer = visual->AddComponent<MeshRenderer>(std::make_shared<Material>("Standard", root.name()));
    renderer->sharedMaterial()->SetColor(colour);
    // The orders passed in this file are 0 for walls and the elevator, 1 for boxes, 2 for tunnels
    // and the gift box, 3 for locks, gates and pillars, 4 for keys and 5 for the chain lock
    // visual. A new piece needs a value that fits this sequence.
    renderer->sortingOrder = order;
}

SceneObject* Child(SceneObject& parent, const char* name, platform::Vector3 local = {}) {
    SceneObject* o = SceneObject::Create(name, parent.transform());
    o->transform()->SetLocalPosition(local);
    return o;
}

void Box(const char* name, Color look, bool withKeyHolder) {
    // The callback can run after this function has returned, so it captures its values by copy.
    platform::Templates::RegisterFallback(name, [look, withKeyHolder](SceneObject& root) {
        root.AddComponent<BoxComponentBase>();
        AddLook(root, Look::Box, look, platform::Vector2{1.3f, 1.3f}, 1);
        // Both children are made directly under the root with the constants that DirectionMarker()
        // and ConnectionVisual() search for; without them those calls return null. They are empty
        // objects, set at different depths.
        Child(root, BoxComponentBase::DirectionMarkerName, {0, 0, -0.5f});
        Child(root, BoxComponentBase::ConnectionVisualName, {0, 0, -0.4f});
        if (withKeyHolder) Child(root, "KeyHolder", {0, 0, -0.6f})->AddComponent<CustomerLockKeyComponentBase>();
    });
}

// The kind decides what is added to the lock component and its look: 0 nothing, 1 a panel, 2 a
// coloured panel, 3 a lock controller with its child objects. Another value acts like 0.
void Lock(const char* name, platform::Vector2 size, Color look, int kind) {
    platform::Templates::RegisterFallback(name, [size, look, kind](SceneObject& root) {
        root.AddComponent<BoxLockComponentBase>();
        AddLook(root, Look::Lock, look, size, 3);
        if (kind == 1) root.AddComponent<PanelControllerBase>();
        if (kind == 2) root.AddComponent<ColoredPanelControllerBase>();
        if (kind == 3) {
            root.AddComponent<LockControllerBase>();
            // Builds the nested path Visuals/Lock from two empty objects; the visible mesh is the
            // separate child made by AddLook.
            Child(*Child(root, "Visuals"), "Lock");
        }
    });
}

// For pieces that need a look but no component on the root. The lambda does not use the name, so
// the copy capture leaves that pointer out; this matters because WallPieces passes one into a
// temporary string that ends with the call.
void Plain(const char* name, Look kind, Color look, platform::Vector2 size, int order) {
    platform::Templates::RegisterFallback(name, [=](SceneObject& root) { AddLook(root, kind, look, size, order); });
}

void WallPieces() {
    // These thirteen names must match the ones given to the placer below. A name dropped here
    // would leave the placer pointing at a piece without a fallback.
    static const char* const pieces[] = {"WallFull",
                                         "WallSolo",
                                         "WallSide",
                                         "WallCorner",
                                         "WallTube",
                                         "WallTubeEnd",
                                         "WallInsideTwoCorners",
                                         "WallInsideOneCorner",
                                         "WallOutsideOneCorner",
                                         "WallOutsideTwoCorner",
                                         "WallDoubleCorner",
                                         "WallCrossCorner",
                                         "WallThreeCorners"};
    // Read once at registration, so a later change of the library's wall colour does not reach
    // these templates; the placer's Offset, by contrast, is read each time its template runs.
    const Color wall = Dravelin::Common::ResourceLibrary::Default().Walls.WallColor;
    for (const char* p : pieces)
        Plain((std::string("Levels/Walls/") + p).c_str(), Look::Wall, wall, {1.54f, 1.54f}, 0);
    // Adds nothing on purpose: the name gets a template, but the object stays bare and unseen.
    platform::Templates::RegisterFallback("Levels/WallBlocker", [](SceneObject&) {});
    platform::Templates::RegisterFallback("Levels/WallPlacer", [](SceneObject& root) {
        auto* placer = root.AddComponent<WallPlacer>();
        placer->Offset = Dravelin::Common::ResourceLibrary::Default().Walls.Offset;
        const std::string prefix = "Levels/Walls/";
        placer->WallFull = prefix + "WallFull";
        placer->WallSolo = prefix + "WallSolo";
        placer->WallSide = prefix + "WallSide";
        placer->WallCorner = prefix + "WallCorner";
        placer->WallTube = prefix + "WallTube";
        placer->WallTubeEnd = prefix + "WallTubeEnd";
        placer->WallInsideTwoCorners = prefix + "WallInsideTwoCorners";
        placer->WallInsideOneCorner = prefix + "WallInsideOneCorner";
        placer->WallOutsideOneCorner = prefix + "WallOutsideOneCorner";
        placer->WallOutsideTwoCorner = prefix + "WallOutsideTwoCorner";
        placer->WallDoubleCorner = prefix + "WallDoubleCorner";
        placer->WallCrossCorner = prefix + "WallCrossCorner";
        placer->WallThreeCorners = prefix + "WallThreeCorners";
    });
}

} // namespace

// Runs on every call of LevelBuilderConfigSO::Default, so nothing here should count on happening
// only once.
void RegisterDefaultBoardTemplates() {
    const Color box{0.85f, 0.85f, 0.85f, 1}, hidden{0.33f, 0.43f, 0.48f, 1}, lock{0.6f, 0.45f, 0.2f, 1};
    Box("Levels/Box", box, false);
    Box("Levels/HiddenBox", hidden, false);
    Box("Levels/SuperHiddenBox", {0.15f, 0.2f, 0.22f, 1}, false);
    // The one box template with a key holder; otherwise it looks just like the normal and
    // connected boxes, which share its colour.
    Box("Levels/CustomerKeyBox", box, true);
    Box("Levels/ConnectedBox", box, false);
    Box("Levels/ThreeColorBox", Color::White(), false);
    Box("Levels/MultiColorBox", Color::White(), false);
    // These get no mesh here, only the component that holds the placement data.
    for (const char* name : {"Levels/SceneRope", "Levels/BendyBar", "Levels/RouteSwitch"})
        platform::Templates::RegisterFallback(
            name, [](SceneObject& root) { root.AddComponent<board::ScenePlacementBase>(); });
    platform::Templates::RegisterFallback("Levels/SilverKey", [](SceneObject& root) {
        root.AddComponent<CustomerLockKeyComponentBase>();
        AddLook(root, Look::Key, Color{0.75f, 0.75f, 0.8f, 1}, platform::Vector2{0.5f, 0.5f}, 4);
    });
    // Unlike the silver key, this one has no key component, just a look.
    platform::Templates::RegisterFallback("Levels/ChainKey", [](SceneObject& root) {
        AddLook(root, Look::Key, Color{0.9f, 0.7f, 0.1f, 1}, platform::Vector2{0.5f, 0.5f}, 4);
    });
    platform::Templates::RegisterFallback("Levels/EmptySlot",
                                          [](SceneObject& root) { root.AddComponent<EmptyGridSlotBase>(); });
    platform::Templates::RegisterFallback("Levels/MovingGroup",
                                          [](SceneObject& root) { root.AddComponent<MovingGroupBase>(); });
    platform::Templates::RegisterFallback("Levels/MovingLine",
                                          [](SceneObject& root) { root.AddComponent<MovingLineBase>(); });
    platform::Templates::RegisterFallback("Levels/DockLockKey", [](SceneObject& root) {
        root.AddComponent<DockLockKeyComponentBase>();
        AddLook(root, Look::Key, Color{0.95f, 0.8f, 0.2f, 1}, platform::Vector2{0.5f, 0.5f}, 4);
    });
    // Look::Key only selects the sphere mesh here; it does not make the piece a key.
    Plain("Levels/ChainLockVisual", Look::Key, lock, {0.6f, 0.6f}, 5);
    // The tunnels, the gift box and the elevator below are meshes only, with no component on the
    // root.
    Plain("Levels/Tunnel", Look::Container, {0.3f, 0.3f, 0.35f, 1}, {1.4f, 1.4f}, 2);
    Plain("Levels/CenterTunnel", Look::Container, {0.25f, 0.25f, 0.3f, 1}, {1.4f, 1.4f}, 2);
    Plain("Levels/GiftBox", Look::Container, {0.9f, 0.3f, 0.5f, 1}, {1.4f, 1.4f}, 2);
    platform::Templates::RegisterFallback("Levels/Gate", [](SceneObject& root) {
        root.AddComponent<GateComponentBase>();
        AddLook(root, Look::Lock, Color{0.2f, 0.8f, 0.9f, 1}, platform::Vector2{0.2f, 1.4f}, 3);
    });
    Plain("Levels/Elevator", Look::Container, {0.4f, 0.4f, 0.45f, 1}, {2.9f, 2.9f}, 0);
    // The pillar starts with no direction and size 0; it counts as initialized only after
    // Initialize accepts a direction.
    platform::Templates::RegisterFallback("Levels/RemovablePillar", [](SceneObject& root) {
        root.AddComponent<RemovablePillarControllerBase>();
        AddLook(root, Look::Lock, Color{0.5f, 0.5f, 0.5f, 1}, platform::Vector2{1.2f, 1.2f}, 3);
    });
    // Pin and crate both use kind 0 and leave IsPin and IsCrate false, so from the template alone
    // they differ only in name, size and colour.
    Lock("Levels/Pin", {0.3f, 4.2f}, {0.7f, 0.7f, 0.75f, 1}, 0);
    Lock("Levels/Crate", {2.9f, 2.9f}, {0.55f, 0.35f, 0.15f, 0.8f}, 0);
    Lock("Levels/Panel", {4.4f, 4.4f}, {0.2f, 0.2f, 0.25f, 0.8f}, 1);
    Lock("Levels/ColoredPanel", {4.4f, 4.4f}, {0.3f, 0.2f, 0.3f, 0.8f}, 2);
    // Horizontal and vertical chains are separate templates with width and height swapped, 7.4 by
    // 0.3 against 0.3 by 7.4, so neither relies on a rotation.
    Lock("Levels/LockedChainHorizontal", {7.4f, 0.3f}, lock, 3);
    Lock("Levels/LockedChainVertical", {0.3f, 7.4f}, lock, 3);
    Lock("Levels/LockedChainShortHorizontal", {4.4f, 0.3f}, lock, 3);
    Lock("Levels/LockedChainShortVertical", {0.3f, 4.4f}, lock, 3);
    WallPieces();
}

LevelBuilderConfigSO LevelBuilderConfigSO::Default() {
    // Comes first so that the names written below already have a fallback when the configuration
    // is handed out.
    RegisterDefaultBoardTemplates();
    LevelBuilderConfigSO c;
    c.BoxPrefab = "Levels/Box";
    c.HiddenBoxPrefab = "Levels/HiddenBox";
    c.SuperHiddenBoxPrefab = "Levels/SuperHiddenBox";
    c.CustomerKeyBoxPrefab = "Levels/CustomerKeyBox";
    c.ConnectedBoxPrefab = "Levels/ConnectedBox";
    c.ThreeColorBoxPrefab = "Levels/ThreeColorBox";
    c.MultiColorBoxPrefab = "Levels/MultiColorBox";
    c.RopePrefab = "Levels/SceneRope";
    c.BendyBarPrefab = "Levels/BendyBar";
    c.RouteSwitchPrefab = "Levels/RouteSwitch";
    c.ChainKeyPrefabs = {"Levels/ChainKey"};
    c.SilverKeyPrefab = "Levels/SilverKey";
    c.EmptySlotPrefab = "Levels/EmptySlot";
    c.DockLockKeyPrefab = "Levels/DockLockKey";
    c.MovingGroupPrefab = "Levels/MovingGroup";
    c.MovingLinePrefab = "Levels/MovingLine";
    c.TunnelPrefab = "Levels/Tunnel";
    c.CenterTunnelPrefab = "Levels/CenterTunnel";
    c.GatePrefab = "Levels/Gate";
    c.GiftBoxPrefab = "Levels/GiftBox";
    c.ElevatorPrefab = "Levels/Elevator";
    c.RemovablePillarPrefab = "Levels/RemovablePillar";
    c.PinPrefab = "Levels/Pin";
    c.CratePrefab = "Levels/Crate";
    c.PanelPrefab = "Levels/Panel";
    c.ColoredPanelPrefab = "Levels/ColoredPanel";
    c.LockedChainHorizontalPrefab = "Levels/LockedChainHorizontal";
    c.LockedChainVerticalPrefab = "Levels/LockedChainVertical";
    c.LockedChainShortHorizontalPrefab = "Levels/LockedChainShortHorizontal";
    c.LockedChainShortVerticalPrefab = "Levels/LockedChainShortVertical";
    c.ChainLockPrefabs = {"Levels/ChainLockVisual"};
    c.TutoCanvasPrefabs = {"", "", "", "", ""};
    c.WallPlacerPrefab = "Levels/WallPlacer";
    const auto& library = Dravelin::Common::ResourceLibrary::Default();
    // LevelHandlerBase prefers the loader's configured zones to the library's. These are taken
    // from the library, so a loader using this configuration unchanged leads to the same zones as
    // the library default.
    c.DefaultZoningData = library.NormalZoning;
    c.DefaultHardZoningData = library.HardZoning;
    return c;
}

} // namespace levels
