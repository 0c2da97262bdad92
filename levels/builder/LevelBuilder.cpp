// Sections: helpers (positions, template names, spawning, cell keys); BuildPass, one build of a level from its data
// (group folders and moving lines, boxes and their keys, empty slots, containers, gates, elevators, locks, pillars,
// cells, connections, chain keys, walls); grid and cell positions; colour pre-assignment, the controller's set-up
// and the post-build pass; Build; the chain keys, directions and lock types; Reset.

#include "levels/builder/LevelBuilder.h"

#include "foundation/contracts/IPostBuildInitializable.h"
#include "foundation/localization/CompositeFormat.h"
#include "foundation/logging/LoggerUtils.h"
#include "levels/board/LevelHandlerBase.h"
#include "levels/picture/LevelFromTexture.h"
#include "levels/validation/LevelValidator.h"
#include "levels/walls/WallPlacer.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <vector>

namespace levels {

using namespace Tessaloop::LevelEditor::Data;
using board::BoxComponentBase;
using board::BoxLockComponentBase;
using Dravelin::Common::ItemTypesEnum;
using platform::Quaternion;
using platform::SceneObject;
using platform::Transform;
using platform::Vector2Int;
using platform::Vector3;

// Raised by Build as its last step, whether or not the runtime was initialised, and not at all
// when the level is refused. Reset drops the listeners, so whoever wants it afterwards must
// subscribe again.
platform::Event<> LevelBuilder::OnGridElementsBuilt;

namespace {

// Text form for log messages, so (3, 2) reads as "(3, 2)" in a warning about a cell.
std::string Pos(Vector2Int p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// "Levels/Box" gives "Box"; a name without a slash comes back whole.
std::string LastSegment(const std::string& templateName) {
    auto slash = templateName.rfind('/');
    return slash == std::string::npos ? templateName : templateName.substr(slash + 1);
}

// Creates a template at a world pose, named after the template (not "(Clone)").
SceneObject* Spawn(const std::string& templateName, Vector3 position, Quaternion rotation, Transform* parent) {
    // An unset template in the config is not an error: nothing is spawned and the caller gets
    // null. Callers therefore test the result before they use it, or hand it to something that
    // accepts null, such as Record.
    if (templateName.empty()) return nullptr;
    SceneObject* o = platform::Instantiate(templateName, position, rotation, parent);
    if (o) o->SetName(LastSegment(templateName));
    return o;
}

using CellKey = std::pair<int, std::pair<int, int>>;
// Cells are told apart by layer first, then x, then y, so a box on layer 0 and a stacked one on
// layer -2 can share a grid position without clashing in the maps.
CellKey Key(int layer, Vector2Int p) {
    return {layer, {p.x, p.y}};
}

// Pulls an index into a list of the given size: with 3 entries, 5 becomes 2 and -1 becomes 0. The
// size must be at least 1, since std::clamp needs its upper bound not to lie below the lower one;
// callers check for an empty list first.
int Clamp(int index, std::size_t size) {
    return std::clamp(index, 0, static_cast<int>(size) - 1);
}

} // namespace

// One build: the maps of built objects and the steps of the algorithm.
struct BuildPass {
    // The pass keeps references, not copies, so the level, config and registry must outlive it.
    // Build uses it as a local and sets root and boxesRoot before it calls the first step.
    BuildPass(const LevelDataSO& l, const LevelBuilderConfigSO& c, const MechanicDescriptorRegistry& r)
        : level(l), config(c), registry(r) {}
    const LevelDataSO& level;
    const LevelBuilderConfigSO& config;
    const MechanicDescriptorRegistry& registry;
    // The level's own object, parent of moving lines, scenery and the wall placer. What belongs to
    // the grid goes under boxesRoot or one of its group folders instead.
    Transform* root = nullptr;
    Transform* boxesRoot = nullptr;
    std::map<CellKey, platform::Handle<SceneObject>> built;
    // Recorded objects in the order they were built. WireChainKeys walks this list, so the order
    // decides which key picks its lock first.
    std::vector<platform::Handle<SceneObject>> buildOrder;
    // Holds grid boxes only, as BuildBox alone fills it. Connections and rope anchors look boxes
    // up here and so do not find boxes stored in a container or stacked in an elevator.
    std::map<CellKey, platform::Handle<BoxComponentBase>> boxes;
    // Elevator stack boxes by position, until an elevator claims them.
    std::optional<std::map<std::pair<std::int64_t, std::int64_t>, std::vector<const CellData*>>> stacked;
    // Sibling places wished for by CreateBox. They are kept until every box exists, because boxes
    // spawned later under the same parent would upset places set earlier.
    std::vector<std::pair<platform::Handle<SceneObject>, int>> pendingSiblings;

    void Record(int layer, Vector2Int p, SceneObject* o) {
        // A failed spawn is skipped here, which lets BuildElevator pass its object on unchecked.
        // If two objects share a layer and position, the map keeps the later one while buildOrder
        // keeps both.
        if (!o) return;
        built[Key(layer, p)] = o->GetHandle();
        buildOrder.push_back(o->GetHandle());
    }

    // Falls back to boxesRoot when the group has no folder or the folder no longer exists, so the
    // result can be used as a parent without a test.
    Transform* GroupFolder(int group) const {
        auto it = LevelBuilder::_boxGroups.find(group);
        SceneObject* folder = it == LevelBuilder::_boxGroups.end() ? nullptr : it->second.Get();
        return folder ? folder->transform() : boxesRoot;
    }

    void CreateGroupFolders() {
        // A set, so each group gets one folder and the folders are created in ascending group
        // order.
        std::set<int> groups;
        for (const auto& c : level.Cells()) {
            // Cells covered by a larger piece build nothing, so their group needs no folder. Layer
            // -2 is the exception: BuildElevator spawns the boxes there whether or not they are
            // marked dependent, and puts them in their group's folder.
            if (c.Category == CellCategory::Box && (!c.IsMultiCellDependent() || c.Layer == -2))
                groups.insert(c.BoxGroupIndex);
            // Stored boxes go to their own group's folder, not under the container, so their
            // groups count too even when no grid box uses them.
            if (c.Container)
                for (const auto& b : c.Container->StoredBoxes)
                    groups.insert(b.BoxGroupIndex);
        }
        // The map is static and still holds the folders of the previous build; without this, boxes
        // could be hung into the old level.
        LevelBuilder::_boxGroups.clear();
        for (int g : groups) {
            // Widened before adding one, so the largest int does not overflow. Group 0 is shown as
            // "BoxGroup_01" and group 11 as "BoxGroup_12".
            const long long shown = static_cast<long long>(g) + 1;
            const std::string name = Kettlevane::Essentials::FormatComposite("BoxGroup_{0:D2}", {shown});
            SceneObject* folder = MovingGroupFolder(g, name);
            // Reached for a group that does not move, and also when the moving template could not
            // be spawned: the boxes then still get a plain folder and stand still.
            if (!folder) folder = SceneObject::Create(name, boxesRoot);
            LevelBuilder::_boxGroups[g] = folder->GetHandle();
        }
    }

    // A box group the level moves: its folder is a moving group (the first entry naming the group counts).
    SceneObject* MovingGroupFolder(int group, const std::string& name) {
        for (const auto& moving : level._movingGroups) {
            if (moving.BoxGroupIndex != group) continue;
            SceneObject* folder =
                Spawn(config.MovingGroupPrefab, boxesRoot->position(), Quaternion::Identity(), boxesRoot);
            // Gives up at once rather than trying later entries for the same group;
            // CreateGroupFolders then makes a plain folder.
            if (!folder) return nullptr;
            folder->SetName(name);
            // A template without the moving component still serves as a folder, only without
            // movement.
            if (auto* g = folder->GetComponent<board::MovingGroupBase>()) g->Movement = moving.Movement;
            return folder;
        }
        return nullptr;
    }

    // Lines hang under root but start at the position of boxesRoot, so they share the grid's
    // offset without becoming children of the box parent. A line whose template is missing is
    // passed over.
    void BuildMovingLines() {
        for (const auto& line : level._movingLines)
            if (SceneObject* o = Spawn(config.MovingLinePrefab, boxesRoot->position(), Quaternion::Identity(), root))
                if (auto* l = o->GetComponent<board::MovingLineBase>()) l->Movement = line.Movement;
    }

    // Scenery: each piece spawned from its template with its placement in world units (grid units scale by the
    // cell pitch); a rope's ends ride in the boxes on its end cells.
    void BuildSceneComponents() {
        // The axes are measured from neighbouring cells instead of being written out, so scenery
        // follows any change to GridToWorld. With the present pitch alongX is (1.5, 0, 0) and
        // alongY is (0, -1.5, 0), as rows run downwards. Grid point (0.5, 2) thus lands 0.75 right
        // of and 3 below cell (0, 0).
        const Vector3 origin = LevelBuilder::CellToWorld({0, 0});
        const Vector3 alongX = LevelBuilder::CellToWorld({1, 0}) - origin;
        const Vector3 alongY = LevelBuilder::CellToWorld({0, 1}) - origin;
        const float pitch = alongX.Magnitude();
        const auto world = [&](platform::Vector2 g) { return origin + alongX * g.x + alongY * g.y; };
        const auto worlds = [&](const std::vector<platform::Vector2>& list) {
            std::vector<Vector3> out;
            for (auto g : list)
                out.push_back(world(g));
            return out;
        };
        // A level built to be looked at despite its problems places only scenery it can draw.
        const auto drawable = [](const SceneComponentData& d) {
            // Infinite or NaN coordinates would spread into every world position derived from
            // them, and Anchor rounds the ends with lround, which has no meaningful result for
            // them.
            const auto finite = [](platform::Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); };
            const auto list = [&](const std::vector<platform::Vector2>& l) {
                // The length is tested before the points are read, so an oversized list is turned
                // down without walking it.
                return l.size() <= static_cast<std::size_t>(LevelValidator::MaxScenePoints) &&
                       std::all_of(l.begin(), l.end(), finite);
            };
            return finite(d.From) && finite(d.To) && list(d.Route) && list(d.Branch) && std::isfinite(d.Bend) &&
                   std::isfinite(d.Speed);
        };
        for (const auto& d : level._sceneComponents) {
            if (!drawable(d)) continue;
            // Rope and bendy bar are named; whatever other kind the data holds is built from the
            // route switch template.
            const std::string& tmpl = d.Type == SceneComponentKind::Rope       ? config.RopePrefab
                                      : d.Type == SceneComponentKind::BendyBar ? config.BendyBarPrefab
                                                                               : config.RouteSwitchPrefab;
            SceneObject* o = Spawn(tmpl, world(d.From), Quaternion::Identity(), root);
            if (!o) {
                platform::Log::Warning("LevelBuilder: no scenery template '" + tmpl + "'");
                continue;
            }
            auto* p = o->GetComponent<board::ScenePlacementBase>();
            // A template without a placement component gets a plain one, so the values below have
            // a place to go whatever the template looks like.
            if (!p) p = o->AddComponent<board::ScenePlacementBase>();
            p->Kind = static_cast<int>(d.Type);
            p->From = world(d.From);
            p->To = world(d.To);
            p->Color = static_cast<ItemTypesEnum>(d.Color);
            p->Text = d.Text;
            // Lengths and speeds in the level are in cells: a speed of 2 cells per second becomes
            // 3 world units per second at a pitch of 1.5.
            p->Bend = d.Bend * pitch;
            p->Speed = d.Speed * pitch;
            p->Route = worlds(d.Route);
            p->Branch = worlds(d.Branch);
            p->Junction = d.Junction;
            if (d.Type == SceneComponentKind::Rope) {
                // Needs From and To to be set already, as they are the fallback positions, and the
                // grid boxes to be built, as Anchor searches them.
                p->FromAnchor = platform::Handle<Transform>(Anchor(d.From, p->From, *o));
                p->ToAnchor = platform::Handle<Transform>(Anchor(d.To, p->To, *o));
            }
        }
    }

    // An anchor in the box on a whole cell, or a fixed point under the piece.
    Transform* Anchor(platform::Vector2 grid, Vector3 position, SceneObject& piece) {
        // An end counts as lying on a cell only when rounding leaves it unchanged: (2, 3) names a
        // cell, while 2.5 rounds to 3, differs, and stays a fixed point. Only boxes on layer 0 are
        // considered.
        const Vector2Int cell{static_cast<int>(std::lround(grid.x)), static_cast<int>(std::lround(grid.y))};
        Transform* parent = piece.transform();
        if (static_cast<float>(cell.x) == grid.x && static_cast<float>(cell.y) == grid.y)
            if (auto it = boxes.find(Key(0, cell)); it != boxes.end())
                if (BoxComponentBase* box = it->second.Get()) parent = box->transform();
        SceneObject* anchor = SceneObject::Create("SceneAnchor", parent);
        // In a box the anchor sits at the box's own position and then moves with it as its child.
        // Otherwise it keeps the world position given for the end, under the piece itself.
        anchor->transform()->SetPosition(parent == piece.transform() ? position : parent->position());
        return anchor->transform();
    }

    // The order of the tests is the ranking when a box has several traits. A hidden box with a
    // customer key gets the hidden template, for example, and AttachKey adds the key to it
    // afterwards. Multi-colour boxes fall through to the later tests when the config has no
    // template for them.
    const std::string& BoxTemplate(CellModifiers m, bool connected, bool multiColour = false) const {
        if (HasFlag(m, CellModifiers::ThreeColorBox)) return config.ThreeColorBoxPrefab;
        if (multiColour && !config.MultiColorBoxPrefab.empty()) return config.MultiColorBoxPrefab;
        if (HasFlag(m, CellModifiers::SuperHidden)) return config.SuperHiddenBoxPrefab;
        if (HasFlag(m, CellModifiers::Hidden)) return config.HiddenBoxPrefab;
        if (HasFlag(m, CellModifiers::HasCustomerKey)) return config.CustomerKeyBoxPrefab;
        if (connected) return config.ConnectedBoxPrefab;
        return config.BoxPrefab;
    }

    // Reads the depth from the customer key box template, so keys attached by code sit as deep as
    // the one built into that template. Without the template or its key the depth is 0.
    float CustomerKeyDepth() const {
        SceneObject* t = platform::Templates::Get(config.CustomerKeyBoxPrefab);
        auto* key = t ? t->GetComponentInChildren<board::CustomerLockKeyComponentBase>(true) : nullptr;
        return key ? key->transform()->localPosition().z : 0.0f;
    }

    void AttachKey(BoxComponentBase& box, CellModifiers m, int chainGroup) {
        const bool chainKey = HasFlag(m, CellModifiers::HasChainKey);
        const bool customerKey = HasFlag(m, CellModifiers::HasCustomerKey);
        if (!chainKey && !customerKey) return;
        // With only a customer key, just hidden, super hidden and three-colour boxes go on: their
        // templates rank above the customer key one in BoxTemplate, so the key must be added by
        // hand. A chain key is always added here, as no box template is chosen for it.
        if (!HasFlag(m, CellModifiers::Hidden) && !HasFlag(m, CellModifiers::SuperHidden) && !chainKey &&
            !HasFlag(m, CellModifiers::ThreeColorBox))
            return;
        std::string keyTemplate;
        // The chain key wins when a box has both. Groups beyond the list share its last entry:
        // group 4 with three templates uses index 2. With no chain templates configured, a box
        // that also has a customer key gets the silver key.
        if (chainKey && !config.ChainKeyPrefabs.empty())
            keyTemplate =
                config.ChainKeyPrefabs[static_cast<std::size_t>(Clamp(chainGroup, config.ChainKeyPrefabs.size()))];
        else if (customerKey)
            keyTemplate = config.SilverKeyPrefab;
        // The template is looked up before instantiating, so a missing one costs a warning and the
        // key but not the box itself.
        if (keyTemplate.empty() || !platform::Templates::Contains(keyTemplate)) {
            platform::Log::Warning("LevelBuilder: missing key prefab for hidden box '" + box.gameObject()->name() +
                                   "'.");
            return;
        }
        SceneObject* key = platform::Instantiate(keyTemplate, box.transform(), false);
        if (!key) return;
        key->SetName(LastSegment(keyTemplate));
        key->transform()->SetLocalPosition({0, 0, CustomerKeyDepth()});
        key->transform()->SetLocalRotation(Quaternion::Identity());
        key->transform()->SetLocalScale({1, 1, 1});
        // KeyAnim and CustomerKey together tell the kinds apart: WireChainKeys takes a box with a
        // live KeyAnim and no live CustomerKey for a chain key box. CustomerKey must therefore
        // stay null when a box has both keys.
        box.KeyAnim = key->GetHandle();
        if (customerKey && !chainKey)
            box.CustomerKey = key->GetComponentInChildren<board::CustomerLockKeyComponentBase>(true);
        else
            box.CustomerKey = nullptr;
    }

    // What grid boxes, stored boxes and stacked boxes share.
    BoxComponentBase* CreateBox(const std::string& tmpl, Vector3 position, Transform* parent, CellModifiers m,
                                int chainGroup, const ConditionDataList* conditions, int siblingIndex) {
        SceneObject* o = Spawn(tmpl, position, Quaternion::Identity(), parent);
        if (!o) return nullptr;
        auto* box = o->GetComponent<BoxComponentBase>();
        // A template without a box component gets a plain one here, and the next line fetches it
        // again, because the pointer above is still null in that case.
        AttachKey(*(box ? box : o->AddComponent<BoxComponentBase>()), m, chainGroup);
        if (!box) box = o->GetComponent<BoxComponentBase>();
        box->BoxMultiplier = 1;
        // Super hidden implies hidden, so code that tests only Hidden covers both; the template
        // choice, by contrast, tests SuperHidden first.
        box->Hidden = HasFlag(m, CellModifiers::Hidden) || HasFlag(m, CellModifiers::SuperHidden);
        box->SuperHidden = HasFlag(m, CellModifiers::SuperHidden);
        // Only noted down; ApplySiblingIndices sets the place once all boxes are there.
        pendingSiblings.emplace_back(o->GetHandle(), siblingIndex);
        // The box gets its own list, so the key conditions appended below do not end up in the
        // level data and pile up with each build. A stored box without conditions passes null and
        // keeps the list it has.
        if (conditions)
            if (auto copy = Kettlevane::Essentials::IConditionDataCollectionExtensions::CloneConditionData(conditions))
                box->ConditionsData = std::move(*copy);
        if (HasFlag(m, CellModifiers::HasCustomerKey))
            box->ConditionsData.push_back(std::make_shared<board::CustomerKeyConditionData>());
        // Stands apart from the customer key test: a box with both keys gets both conditions,
        // although it shows only the chain key. ChainGroupIndex is what WireChainKeys later
        // matches against the locks.
        if (HasFlag(m, CellModifiers::HasChainKey)) {
            auto chain = std::make_shared<board::ChainKeyConditionData>();
            chain->ChainGroupIndex = chainGroup;
            box->ConditionsData.push_back(std::move(chain));
            box->ChainGroupIndex = chainGroup;
        }
        return box;
    }

    void BuildBox(const CellData& c, Transform* parent) {
        // The group comes from the cell's lock data and counts only with a chain key. A chain key
        // box without lock data belongs to group 0.
        const int chainGroup = HasFlag(c.Modifiers, CellModifiers::HasChainKey) && c.Lock ? c.Lock->ChainGroupIndex : 0;
        // Index 0 is a valid partner cell, so a connection is anything not negative. Only the cell
        // that holds the index gets the connected template by this test, not the partner it points
        // to.
        auto* box = CreateBox(BoxTemplate(c.Modifiers, c.ConnectedToCellIndex >= 0, !c.MultiColors.empty()),
                              LevelBuilder::CellToWorld(c.Position), parent, c.Modifiers, chainGroup, &c.Conditions,
                              c.SiblingIndex);
        if (!box) return;
        if (!c.MultiColors.empty()) {
            std::vector<ItemTypesEnum> entries;
            for (int type : c.MultiColors)
                entries.push_back(static_cast<ItemTypesEnum>(type));
            box->SetColorEntries(entries);
        }
        box->ItemType = static_cast<ItemTypesEnum>(c.PreAssignedColorType);
        box->ReviveBox = HasFlag(c.Modifiers, CellModifiers::ReviveBox);
        box->OpenAtStart = HasFlag(c.Modifiers, CellModifiers::OpenAtStart);
        box->PrePlacedBalls = HasFlag(c.Modifiers, CellModifiers::PrePlacedBalls);
        box->HasIce = HasFlag(c.Modifiers, CellModifiers::IceBox);
        // Ties the box to its cell by layer and position, so the two layers of a position keep
        // separate slots. Boxes in a container are identified by the container's cell plus their
        // index instead.
        box->RuntimeColorSlot = BoxColorSlotRef::CreateGridCell(c.Layer, c.Position);
        box->RuntimeSwapColorPartner = c.SwapColorPartner;
        box->SortOrder = c.SortOrder;
        box->SingleBallColors = c.SingleBallColors;
        box->HasDirection = c.Direction != Direction::None;
        if (box->HasDirection)
            if (SceneObject* marker = box->DirectionMarker()) {
                // Indexed by the numeric value of Direction, so the table must keep the enum's
                // order and length; the first entry belongs to None, which the test above keeps
                // out. Only z is replaced, so a tilt the marker has in its template survives.
                static const float angles[] = {0, 0, -90, 180, 90};
                const Vector3 e = marker->transform()->localEulerAngles();
                marker->transform()->SetLocalEulerAngles({e.x, e.y, angles[static_cast<int>(c.Direction)]});
            }
        if (c.DockLockKey > 0) AttachDockLockKey(*box, c);
        // Both registrations are needed: Record makes the box visible to WireChainKeys, and the
        // boxes map serves WireConnections and the rope anchors.
        Record(c.Layer, c.Position, box->gameObject());
        boxes[Key(c.Layer, c.Position)] = box;
    }

    // The key rides inside its box (a child, found when the box is removed) and frees that many locked places.
    void AttachDockLockKey(BoxComponentBase& box, const CellData& c) {
        SceneObject* key =
            Spawn(config.DockLockKeyPrefab, box.transform()->position(), Quaternion::Identity(), box.transform());
        auto* component = key ? key->GetComponent<board::DockLockKeyComponentBase>() : nullptr;
        // Covers a failed spawn and a template that lacks the key component. In the second case
        // the object is destroyed at once, so no key without a function stays visible in the box.
        if (!component) {
            platform::Log::Warning("LevelBuilder: no dock lock key template for the box at " + Pos(c.Position));
            if (key) platform::Object::DestroyImmediate(key);
            return;
        }
        // Spawned at the box's centre, then shifted 0.6 along negative z in the box's own space.
        key->transform()->SetLocalPosition({0, 0, -0.6f});
        component->DockLocksOpenAmount = c.DockLockKey;
    }

    // An empty cell of the level: an open placeholder the board's flow passes (an open one is an entry of it).
    void BuildEmptySlot(const CellData& c, Transform* parent) {
        SceneObject* slot =
            Spawn(config.EmptySlotPrefab, LevelBuilder::CellToWorld(c.Position), Quaternion::Identity(), parent);
        if (!slot) return;
        // A slot without this component is still placed and recorded; it merely does not receive
        // the open flag.
        if (auto* empty = slot->GetComponent<board::EmptyGridSlotBase>())
            empty->OpenAtStart = HasFlag(c.Modifiers, CellModifiers::OpenAtStart);
        Record(c.Layer, c.Position, slot);
    }

    void BuildContainer(const CellData& c, const std::string& tmpl) {
        Quaternion rotation = Quaternion::Identity();
        // The turn for the direction is put on top of the template's own rotation, so a model that
        // is tilted in its template stays tilted: Up turns it by 90 degrees about z. Without a
        // direction the container is spawned with no rotation.
        if (c.Direction != Direction::None) {
            SceneObject* t = platform::Templates::Get(tmpl);
            rotation = Quaternion::Euler(0, 0, LevelBuilder::DirectionToZRotation(c.Direction)) *
                       (t ? t->transform()->localRotation() : Quaternion::Identity());
        }
        SceneObject* container = Spawn(tmpl, LevelBuilder::CellToWorld(c.Position), rotation, boxesRoot);
        if (!container) return;
        Record(c.Layer, c.Position, container);
        // A container without data stands on the board empty.
        if (!c.Container) return;
        const Vector3 at = container->transform()->position();
        // More boxes than a container can play are refused (reported with the level's other bound problems).
        const std::size_t stored =
            std::min(c.Container->StoredBoxes.size(), static_cast<std::size_t>(LevelValidator::MaxStoredBoxes));
        for (std::size_t k = 0; k < stored; ++k) {
            const BoxItemData& s = c.Container->StoredBoxes[k];
            const int chainGroup =
                HasFlag(s.Modifiers, CellModifiers::HasChainKey) && s.Lock ? s.Lock->ChainGroupIndex : 0;
            // Stored boxes queue up behind one another at the container's x and y: indices 0, 1
            // and 2 lie at z -1.5, -3 and -4.5. These are world depths, independent of the
            // container's own z.
            const Vector3 p{at.x, at.y, -1.5f * static_cast<float>(k + 1)};
            // Stored boxes are not passed to Record, so neither WireConnections nor WireChainKeys
            // sees them during the build.
            auto* box = CreateBox(BoxTemplate(s.Modifiers, false), p, GroupFolder(s.BoxGroupIndex), s.Modifiers,
                                  chainGroup, s.ConditionsData.get(), s.SiblingIndex);
            // A box that could not be made leaves a gap, but the others keep the index they have
            // in the data, so slot and dispensing index still match it.
            if (!box) continue;
            box->ItemType = static_cast<ItemTypesEnum>(s.PreAssignedColorType);
            box->RuntimeColorSlot = BoxColorSlotRef::CreateStoredBox(c.Layer, c.Position, static_cast<int>(k));
            box->RuntimeSwapColorPartner = s.SwapColorPartner;
            box->DispensingIndex = static_cast<int>(k);
            box->SortOrder = s.SortOrder;
        }
    }

    void BuildGate(const CellData& c) {
        const Vector3 cell = LevelBuilder::CellToWorld(c.Position);
        // The gate stands on an edge of its cell, 0.75 or half a pitch from the centre. Up and
        // Down both use the lower edge, with the gate turned by 90 degrees; the other directions,
        // None included, use the right edge.
        const bool vertical = c.Direction == Direction::Up || c.Direction == Direction::Down;
        const Vector3 p = vertical ? Vector3{cell.x, cell.y - 0.75f, 0} : Vector3{cell.x + 0.75f, cell.y, 0};
        SceneObject* gate =
            Spawn(config.GatePrefab, p, vertical ? Quaternion::Euler(0, 0, 90) : Quaternion::Identity(), boxesRoot);
        if (!gate) return;
        if (c.Gate)
            if (auto* g = gate->GetComponent<board::GateComponentBase>()) {
                // Out of bounds (reported at load), a multiplier would build a wrong board or never finish.
                g->Multiplier = std::clamp(c.Gate->Multiplier, 1, LevelValidator::MaxGateMultiplier);
                g->SecondMultiplier = std::clamp(c.Gate->SecondMultiplier, 1, LevelValidator::MaxGateMultiplier);
                g->Delay = c.Gate->Delay;
                g->BallOffset = c.Gate->BallOffset;
                g->DoNotMultiplyAgain = c.Gate->DoNotMultiplyAgain;
                g->DoNotCenterBalls = c.Gate->DoNotCenterBalls;
            }
        Record(c.Layer, c.Position, gate);
    }

    void BuildElevator(const CellData& c) {
        const Vector3 cell = LevelBuilder::CellToWorld(c.Position);
        // The cell is the top left of a 2 x 2 block, so half a pitch right and down is the block's
        // centre. The depth comes from the spawn offset alone, without the 0.75 that GridToWorld
        // gives to cells.
        SceneObject* elevator =
            Spawn(config.ElevatorPrefab, {cell.x + 0.75f, cell.y - 0.75f, LevelBuilder::_spawnOffset.z},
                  Quaternion::Identity(), boxesRoot);
        // Runs even if the elevator itself could not be spawned, since BuildCells leaves these
        // boxes to this method and would not build them otherwise.
        for (const CellData* stacked : ClaimStackedBoxes(c.Position)) {
            const CellData& s = *stacked;
            const Vector3 w = LevelBuilder::CellToWorld(s.Position);
            auto* box = CreateBox(BoxTemplate(s.Modifiers, false), {w.x, w.y, -1.5f}, GroupFolder(s.BoxGroupIndex),
                                  s.Modifiers, 0, &s.Conditions, s.SiblingIndex);
            if (!box) continue;
            // Boxes of the stack start without a colour of their own; the slot reference below
            // still leads back to their cell on layer -2.
            box->ItemType = ItemTypesEnum::Empty;
            box->RuntimeColorSlot = BoxColorSlotRef::CreateGridCell(s.Layer, s.Position);
            box->RuntimeSwapColorPartner = s.SwapColorPartner;
            box->SortOrder = s.SortOrder;
        }
        Record(c.Layer, c.Position, elevator);
    }

    // The elevator stack's boxes (layer -2) inside the 2 x 2 cells from `anchor`, in level order. Each box goes to
    // the first elevator that covers it, so overlapping elevators cost no more than the boxes they hold.
    std::vector<const CellData*> ClaimStackedBoxes(Vector2Int anchor) {
        // The index is made once, by the first elevator, so further elevators need not scan all
        // cells again. It holds pointers into the level's cell list, which must not change while
        // the pass runs.
        if (!stacked) {
            stacked.emplace();
            for (const auto& s : level.Cells())
                if (s.Category == CellCategory::Box && s.Layer == -2)
                    (*stacked)[{s.Position.x, s.Position.y}].push_back(&s);
        }
        std::vector<const CellData*> claimed;
        for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
            // Added in 64 bits, so an anchor at the edge of the int range does not overflow when
            // the neighbouring cell is computed.
            auto it =
                stacked->find({static_cast<std::int64_t>(anchor.x) + dx, static_cast<std::int64_t>(anchor.y) + dy});
            if (it == stacked->end()) continue;
            claimed.insert(claimed.end(), it->second.begin(), it->second.end());
            // Removing the entry is what gives a box to one elevator only: a second one covering
            // the same cell no longer finds it.
            stacked->erase(it);
        }
        // The boxes were gathered cell by cell. They live in one contiguous list, so ordering them
        // by address brings back the level's order.
        std::sort(claimed.begin(), claimed.end());
        return claimed;
    }

    void BuildLock(const CellData& c, const std::string& tmpl) {
        // The lock is centred on the cells it spans. With a span of 3 x 1 and origin 0 the shift
        // is (3 - 1) * 0.5 * 1.5 = 1.5, the middle cell; a span of 2 with origin -1 gives -0.75.
        // The y part is subtracted because rows run downwards.
        const Vector2Int span = registry.GetSpan(c.Category, c.Direction, &c);
        const Vector2Int origin = registry.GetSpanOrigin(c.Category, c.Direction, &c);
        const Vector3 cell = LevelBuilder::CellToWorld(c.Position);
        // NaN means the registry sets no depth of its own; layer 0 then uses the cell's depth and
        // other layers use 0.5.
        const float depth = registry.GetLockZOffset(&c);
        Vector3 p{cell.x + ((static_cast<float>(span.x) - 1) * 0.5f + static_cast<float>(origin.x)) * 1.5f,
                  cell.y - ((static_cast<float>(span.y) - 1) * 0.5f + static_cast<float>(origin.y)) * 1.5f,
                  !std::isnan(depth) ? depth : (c.Layer == 0 ? cell.z : 0.5f)};
        // Unlike in BuildContainer, a direction replaces the template's rotation instead of adding
        // to it. Pins have their own table of angles, as their resting direction differs.
        SceneObject* t = platform::Templates::Get(tmpl);
        Quaternion rotation = t ? t->transform()->localRotation() : Quaternion::Identity();
        if (c.Direction != Direction::None)
            rotation =
                Quaternion::Euler(0, 0,
                                  c.Category == CellCategory::Pin ? LevelBuilder::PinDirectionToZRotation(c.Direction)
                                                                  : LevelBuilder::DirectionToZRotation(c.Direction));
        SceneObject* lockObject = Spawn(tmpl, p, rotation, boxesRoot);
        if (!lockObject) return;
        // Explicit lock data decides the type; without it the category does. Every later use of
        // c.Lock must allow for null for the same reason.
        const LockType type = c.Lock ? c.Lock->Type : LevelBuilder::InferLockType(c.Category);
        // Customer count and colour exist only in the lock data, so a panel without it keeps the
        // values of its template. The colour applies only if the panel is of the coloured kind.
        if (type == LockType::Customer && c.Lock)
            if (auto* panel = lockObject->GetComponent<board::PanelControllerBase>()) {
                panel->CustomerCount = c.Lock->CustomerCount;
                if (auto* colored = dynamic_cast<board::ColoredPanelControllerBase*>(panel))
                    colored->RequiredType = static_cast<ItemTypesEnum>(c.Lock->RequiredColorType);
            }
        if (auto* lock = lockObject->GetComponent<BoxLockComponentBase>()) {
            // Flags set in the template are cleared first, so one template can serve several lock
            // types and only the flag for this type is set below.
            lock->IsPin = lock->IsCrate = lock->RequiresKey = lock->RequiresCustomers = false;
            if (c.Lock) lock->revealDelay = c.Lock->RevealDelay;
            // Key and chain locks work alike and are matched to keys by group; a chain lock
            // additionally gets the look of its group.
            if (type == LockType::Key || type == LockType::Chain) {
                lock->RequiresKey = true;
                lock->ChainGroupIndex = c.Lock ? c.Lock->ChainGroupIndex : 0;
                if (type == LockType::Chain) AttachChainLockVisual(*lockObject, lock->ChainGroupIndex);
            } else if (type == LockType::Pin) {
                lock->IsPin = true;
            } else if (type == LockType::Crate) {
                lock->IsCrate = true;
                if (c.Lock) lock->PlanksCount = c.Lock->PlanksCount;
            }
        }
        Record(c.Layer, c.Position, lockObject);
    }

    void AttachChainLockVisual(SceneObject& lock, int group) {
        if (config.ChainLockPrefabs.empty()) return;
        // The index is clamped as in AttachKey, so with lists of equal length a key and its lock
        // take the same entry, also for groups beyond the end.
        const std::string& tmpl =
            config.ChainLockPrefabs[static_cast<std::size_t>(Clamp(group, config.ChainLockPrefabs.size()))];
        if (tmpl.empty()) return;
        // The path is a contract with the lock templates: one without this child keeps its plain
        // look and still works as a lock.
        Transform* holder = lock.transform()->Find("Visuals/Lock");
        if (!holder) {
            platform::Log::Warning("LevelBuilder: 'Visuals/Lock' not found on chain lock '" + lock.name() + "'.");
            return;
        }
        if (SceneObject* v = platform::Instantiate(tmpl, holder, false)) v->SetName(LastSegment(tmpl));
    }

    void BuildPillar(const CellData& c) {
        std::shared_ptr<RemovablePillarData> pillar;
        // The size is carried as one of the cell's conditions, and a pillar cell without it is
        // passed over silently. The cast is there because the call takes a non-const pointer.
        if (!Kettlevane::Essentials::IConditionDataCollectionExtensions::TryGetConditionData(const_cast<CellData*>(&c),
                                                                                             pillar))
            return;
        if (config.RemovablePillarPrefab.empty()) {
            platform::Log::Warning(
                "LevelBuilder: RemovablePillarPrefab is not assigned in config. Skipping pillar at " + Pos(c.Position) +
                ".");
            return;
        }
        SceneObject* o = Spawn(config.RemovablePillarPrefab, LevelBuilder::CellToWorld(c.Position),
                               Quaternion::Identity(), boxesRoot);
        if (!o) return;
        auto* controller = o->GetComponent<board::RemovablePillarControllerBase>();
        if (!controller) {
            Kettlevane::Essentials::LoggerUtils::LogError("LevelBuilder: RemovablePillarController not found on " +
                                                          o->name());
            return;
        }
        // A pillar without a direction points right, the default of DirectionToWorldDirection.
        controller->Initialize(LevelBuilder::DirectionToWorldDirection(c.Direction), pillar->Size);
        Record(c.Layer, c.Position, o);
    }

    // Only boxes use the parent passed in; the other pieces go under boxesRoot, so a moving group
    // carries boxes and nothing else built here.
    void BuildCell(const CellData& c, Transform* parent) {
        switch (c.Category) {
        case CellCategory::Box:
            return BuildBox(c, parent);
        // Wall pieces come from BuildWalls, which marks the level's wall list after all cells are
        // built.
        case CellCategory::Wall:
            return;
        case CellCategory::Tunnel:
            return BuildContainer(c, config.TunnelPrefab);
        case CellCategory::CenterTunnel:
            return BuildContainer(c, config.CenterTunnelPrefab);
        case CellCategory::GiftBox:
            return BuildContainer(c, config.GiftBoxPrefab);
        case CellCategory::Gate:
            return BuildGate(c);
        case CellCategory::Elevator:
            return BuildElevator(c);
        case CellCategory::Pin:
            return BuildLock(c, config.PinPrefab);
        case CellCategory::Crate:
            return BuildLock(c, config.CratePrefab);
        case CellCategory::LockedChainHorizontal:
            return BuildLock(c, config.LockedChainHorizontalPrefab);
        case CellCategory::LockedChainVertical:
            return BuildLock(c, config.LockedChainVerticalPrefab);
        case CellCategory::LockedChainShortHorizontal:
            return BuildLock(c, config.LockedChainShortHorizontalPrefab);
        case CellCategory::LockedChainShortVertical:
            return BuildLock(c, config.LockedChainShortVerticalPrefab);
        case CellCategory::Panel:
            // The coloured panel needs both a required colour, where 0 means none, and a template
            // in the config; otherwise the plain panel is used.
            return BuildLock(c, c.Lock && c.Lock->RequiredColorType != 0 && !config.ColoredPanelPrefab.empty()
                                    ? config.ColoredPanelPrefab
                                    : config.PanelPrefab);
        case CellCategory::RemovablePillar:
            return BuildPillar(c);
        default:
            platform::Log::Warning("LevelBuilder: unhandled CellCategory " +
                                   std::to_string(static_cast<int>(c.Category)) + " at " + Pos(c.Position));
        }
    }

    void BuildCells() {
        // Collected in a pass of its own, because a stacked box may come before its elevator in
        // the list. An elevator at (3, 2) takes (3, 2), (4, 2), (3, 3) and (4, 3) on layer -2.
        // BuildElevator spawns those boxes, and without this set they would be built twice.
        std::set<CellKey> consumed;
        for (const auto& c : level.Cells())
            if (c.Category == CellCategory::Elevator && !c.IsMultiCellDependent())
                for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
                    consumed.insert(Key(-2, {c.Position.x + dx, c.Position.y + dy}));
        for (const auto& c : level.Cells()) {
            // Dependent cells are covered by a piece that is anchored elsewhere, which is built
            // once from its anchor cell.
            if (c.IsMultiCellDependent() || consumed.count(Key(c.Layer, c.Position))) continue;
            if (c.Category == CellCategory::Empty) {
                // Only the playing layer gets placeholders; an empty cell on another layer builds
                // nothing.
                if (c.Layer == 0) BuildEmptySlot(c, boxesRoot);
                continue;
            }
            Transform* parent = boxesRoot;
            if (c.Category == CellCategory::Box && LevelBuilder::_boxGroups.count(c.BoxGroupIndex))
                parent = GroupFolder(c.BoxGroupIndex);
            BuildCell(c, parent);
        }
    }

    void ApplySiblingIndices() {
        // Lower places are filled first, since putting an object in front of others pushes those
        // back. The stable sort keeps objects with equal places in build order. Boxes destroyed in
        // the meantime are skipped.
        std::stable_sort(pendingSiblings.begin(), pendingSiblings.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
        for (const auto& [object, index] : pendingSiblings)
            if (SceneObject* o = object.Get()) o->transform()->SetSiblingIndex(index);
        pendingSiblings.clear();
    }

    void WireConnections() {
        // Runs after all cells are built, because a partner may come later in the list than the
        // box that names it. The stored index is turned into a position with the level's column
        // count, and the partner is sought on the same layer.
        const int columns = level.GridColumns();
        for (const auto& c : level.Cells()) {
            if (c.ConnectedToCellIndex < 0) continue;
            auto self = boxes.find(Key(c.Layer, c.Position));
            if (self == boxes.end() || !self->second.Alive()) continue;
            const Vector2Int partnerPos = CellData::IndexToPosition(c.ConnectedToCellIndex, columns);
            auto partner = boxes.find(Key(c.Layer, partnerPos));
            if (partner == boxes.end() || !partner->second.Alive()) {
                platform::Log::Warning("LevelBuilder: connected cell at " + Pos(partnerPos) + " (index " +
                                       std::to_string(c.ConnectedToCellIndex) + ") not found for box at " +
                                       Pos(c.Position));
                continue;
            }
            BoxComponentBase* box = self->second.Get();
            BoxComponentBase* other = partner->second.Get();
            // The link is set on both boxes, but only the one holding the index shows the visual,
            // so a pair linked from one side is drawn once.
            box->ConnectedTo = other;
            other->ConnectedFrom = box;
            box->ShowConnectionVisual = true;
            if (SceneObject* visual = box->ConnectionVisual()) {
                const Vector3 a = box->transform()->position(), b = other->transform()->position();
                // The visual is turned towards the partner: 0 degrees for one on the right, 90 for
                // one above, -90 for one below. Its x and y angles stay as they are.
                const float angle = std::atan2(b.y - a.y, b.x - a.x) * 180.0f / std::numbers::pi_v<float>;
                const Vector3 e = visual->transform()->localEulerAngles();
                visual->transform()->SetLocalEulerAngles({e.x, e.y, angle});
            }
        }
    }

    void WireChainKeys() {
        // Keys and locks are sorted by chain group, and each key then claims the nearest free lock
        // of its group. Keys choose in build order, not by distance: with two keys and one lock,
        // the key built first gets it and the other gets none.
        std::map<int, std::vector<BoxComponentBase*>> keys;
        std::map<int, std::vector<BoxLockComponentBase*>> locks;
        for (const auto& h : buildOrder) {
            SceneObject* o = h.Get();
            if (!o) continue;
            // A live key without a customer key component is a chain key, the pairing AttachKey
            // sets up. Customer keys take no part in this.
            if (auto* box = o->GetComponent<BoxComponentBase>();
                box && box->KeyAnim.Alive() && !box->CustomerKey.Alive())
                keys[box->ChainGroupIndex].push_back(box);
            if (auto* lock = o->GetComponent<BoxLockComponentBase>(); lock && lock->RequiresKey)
                locks[lock->ChainGroupIndex].push_back(lock);
        }
        for (auto& [group, groupKeys] : keys) {
            auto it = locks.find(group);
            if (it == locks.end()) continue;
            // Shared by all keys of the group, so no lock is handed out twice.
            std::set<const BoxLockComponentBase*> claimed;
            for (BoxComponentBase* key : groupKeys)
                LevelBuilder::ClaimNearestLock(*key, key->transform()->position(), group, it->second, claimed);
        }
    }

    void BuildWalls() {
        // The border is walked cell by cell: a level built in memory may carry any width.
        const int columns = std::min(level.GridColumns(), LevelDataSO::MaxGridColumns);
        // Layers are ignored: a cell on any layer, even an empty one, keeps the border wall away
        // from its position.
        std::set<std::pair<int, int>> occupied;
        for (const auto& c : level.Cells())
            occupied.insert({c.Position.x, c.Position.y});
        for (const auto& w : level.Walls())
            occupied.insert({w.x, w.y});
        std::vector<Vector2Int> border;
        // The border is two cells deep on the left, the right and the top, with nothing below row
        // 6. For 7 columns x runs from -2 to 8 and y from -2 to 6, which is 99 positions less the
        // 49 of the grid, so 50 markers if none is occupied.
        for (int x = -2; x <= columns + 1; ++x)
            for (int y = -2; y <= 6; ++y)
                if ((x < 0 || y < 0 || x >= columns) && !occupied.count({x, y})) border.push_back({x, y});
        if (level.Walls().empty() && border.empty()) return;
        SceneObject* placerObject = platform::Instantiate(config.WallPlacerPrefab, root, false);
        if (!placerObject) return;
        placerObject->SetName("WallPlacer");
        // Markers take the placer's depth instead of the cells', so they all lie in its plane.
        const float z = placerObject->transform()->position().z;
        auto marker = [&](Vector2Int p) {
            SceneObject* m = SceneObject::Create("w", placerObject->transform());
            const Vector3 w = LevelBuilder::CellToWorld(p);
            m->transform()->SetPosition({w.x, w.y, z});
        };
        for (const auto& w : level.Walls())
            marker(w);
        for (const auto& b : border)
            marker(b);
        // Comes last, when all markers are children of the placer; called earlier it would run
        // without them.
        if (auto* placer = placerObject->GetComponent<WallPlacer>()) placer->Initialize();
    }
};

// The grid is centred on x = 0 with a pitch of 1.5, and row 6 lies at y = 0 with lower rows above
// it. With 7 columns, cell (3, 6) is at (0, 0) and cell (0, 0) at (-4.5, 9). It reads the static
// column count, so the result belongs to the level built last.
platform::Vector3 LevelBuilder::GridToWorld(Vector2Int p) {
    return {(static_cast<float>(p.x) - static_cast<float>(_gridColumns - 1) * 0.5f) * 1.5f,
            (6.0f - static_cast<float>(p.y)) * 1.5f, 0.75f};
}

// The offset holds the spawn position plus the box parent's local position, so the result is a
// world position that matches children of boxesRoot.
platform::Vector3 LevelBuilder::CellToWorld(Vector2Int p) {
    return GridToWorld(p) + _spawnOffset;
}

namespace {

std::vector<ItemTypesEnum> PreAssignedColors(const LevelDataSO& level) {
    std::vector<ItemTypesEnum> out;
    // An order given by the level is taken as it stands, with repeats and zeros, and the cells are
    // not looked at.
    if (!level.PreAssignedColorOrder().empty()) {
        for (int v : level.PreAssignedColorOrder())
            out.push_back(static_cast<ItemTypesEnum>(v));
        return out;
    }
    auto add = [&](int v) {
        const auto t = static_cast<ItemTypesEnum>(v);
        // Each colour is kept once, at its first appearance, and 0 means no colour: cells with 3,
        // 0, 5, 3 give 3, 5.
        if (v != 0 && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    };
    for (const auto& c : level.Cells()) {
        if (c.Category == CellCategory::Box) add(c.PreAssignedColorType);
        const bool container = c.Category == CellCategory::Tunnel || c.Category == CellCategory::CenterTunnel ||
                               c.Category == CellCategory::GiftBox;
        // Colours of stored boxes come in at the place of their container, so the order follows
        // the level's cells throughout.
        if (container && c.Container)
            for (const auto& b : c.Container->StoredBoxes)
                add(b.PreAssignedColorType);
    }
    return out;
}

// Copies the level's settings into the handler. It must run before the handler's Initialize, which
// Build calls once the board stands.
void ConfigureController(board::LevelHandlerBase& h, const LevelDataSO& level) {
    h.DockId = level.DockId();
    h.LockedSpots = level.LockedSpots();
    h.HardLevel = level.HardLevel();
    h.VeryHardLevel = level.VeryHardLevel();
    h.ColorScheme = level.ColorScheme();
    h.Colors = level.Colors();
    h.ColorsForLoop = level.ColorsForLoop();
    h.EvenDistribution = level.EvenDistribution();
    h.DisableColorRandomizationForUATesting = level.DisableColorRandomizationForUATesting();
    h.ExcludeSwapsFromCustomers = level.ExcludeSwapsFromCustomers();
    h.RandColorList = level.RandColorList();
    h.SeedStrategy = level.SeedStrategyValue();
    // Without an active seed the handler keeps the one it has.
    if (auto seed = level.ActiveSeed()) h.Seed = *seed;
    h.CellOrderPreAssignedTypes = PreAssignedColors(level);
    // An absent order and an empty one differ: the optional stays unset unless the level really
    // lists customer colours.
    h.ImportedCustomerColorOrder.reset();
    if (!level.CustomerColorOrder().empty()) {
        h.ImportedCustomerColorOrder.emplace();
        for (int v : level.CustomerColorOrder())
            h.ImportedCustomerColorOrder->push_back(static_cast<ItemTypesEnum>(v));
    }
    h.CustomerLaneDatas.clear();
    // The values are filled in by position, so they must keep the order of the fields in the
    // handler's lane type.
    for (const auto& lane : level.CustomerLaneDatas())
        h.CustomerLaneDatas.push_back(
            {lane.HiddenPercentage, lane.LockedCustomer, lane.ConnectedCustomer, lane.CrateCustomer, lane.IceCustomer});
}

void PostBuildInitialize(Transform* boxesRoot) {
    // The list is fetched once before the loop, while the active test is made for each component
    // at its turn, so one switched off by an earlier call is left out.
    for (auto* c : boxesRoot->gameObject()->GetComponentsInChildren<platform::Component>(false)) {
        auto* initializable = dynamic_cast<Kettlevane::Essentials::IPostBuildInitializable*>(c);
        if (initializable && c->isActiveAndEnabled()) initializable->PostBuildInitialize();
    }
}

} // namespace

// Sets the static grid state, creates the root with its handler and box parent, lets a BuildPass
// fill them and then starts the runtime if wanted. Because the state is static, only one level at
// a time has valid cell positions, and the caller receives the root object, or null if the level
// is refused.
SceneObject* LevelBuilder::Build(const LevelDataSO& level, const LevelBuilderConfigSO& config,
                                 const MechanicDescriptorRegistry& registry, Vector3 spawnPosition,
                                 bool skipRuntimeInitialization) {
    // A level whose counts the board cannot play, or whose locks no key opens, would stall, hang or exhaust memory
    // once played: built for play it is refused by level and cell. Built without its runtime (a look at the level
    // to mend it) it is reported the same way and built within the bounds.
    const std::vector<std::string> problems = LevelValidator::BoundProblems(level);
    for (const std::string& problem : problems)
        platform::Log::Error("LevelBuilder: level " + level.name +
                             (skipRuntimeInitialization ? " unplayable, built within bounds: " : " refused: ") +
                             problem);
    // Leaves before any static state is touched, so a refused level does not disturb the positions
    // and groups of the one built before.
    if (!problems.empty() && !skipRuntimeInitialization) return nullptr;
    // Column count and offset must be set before the first piece is placed, as CellToWorld reads
    // both.
    _gridColumns = level.GridColumns();
    _spawnOffset = spawnPosition;
    // Kept after the build for TryGetChainKeyPrefab, which has no config passed to it.
    _cachedConfig = config;
    SceneObject* rootObject = SceneObject::Create(level.name);
    rootObject->transform()->SetPosition(spawnPosition);
    // Added only after the root was placed at the plain spawn position. The box parent gets the
    // same local position below, so cell positions and the parent agree: a spawn at y 1 with a
    // local y of -2 puts row 6 at y -1.
    _spawnOffset = _spawnOffset + level.BoxesParentLocalPosition();

    // The board layer can supply its own handler through the config. If it supplies none, or its
    // function returns null, the base handler is used, so a level always has one.
    board::LevelHandlerBase* handler = config.AddLevelHandler ? config.AddLevelHandler(*rootObject)
                                                              : rootObject->AddComponent<board::LevelHandlerBase>();
    if (!handler) handler = rootObject->AddComponent<board::LevelHandlerBase>();
    ConfigureController(*handler, level);
    if (level.IsPictureLevel()) rootObject->AddComponent<LevelFromTexture>()->ColorDataList = level.PictureColors();

    SceneObject* boxesParent = SceneObject::Create("BoxesParent", rootObject->transform());
    boxesParent->transform()->SetLocalPosition(level.BoxesParentLocalPosition());
    handler->BoxesParent = boxesParent->transform();

    BuildPass pass{level, config, registry};
    pass.root = rootObject->transform();
    pass.boxesRoot = boxesParent->transform();
    // The order matters. Folders must exist before boxes go into them, ropes look for finished
    // boxes, sibling places need all boxes, and connections and keys measure positions of objects
    // already built.
    pass.CreateGroupFolders();
    pass.BuildCells();
    pass.BuildMovingLines();
    pass.BuildSceneComponents();
    pass.ApplySiblingIndices();
    pass.WireConnections();
    pass.WireChainKeys();
    pass.BuildWalls();

    // The two halves must stay in this order: the handler is initialised first, then the physics
    // state is brought up to date, then the pieces are told that the build is finished.
    if (!skipRuntimeInitialization) {
        handler->Initialize();
        // Queries made while the board initialises (neighbour rays, overlaps) must see the new cells.
        platform::Physics2D::SyncTransforms();
        platform::Physics::SyncTransforms();
        PostBuildInitialize(pass.boxesRoot);
    }
    if (!OnGridElementsBuilt.Empty()) OnGridElementsBuilt.Raise();
    return rootObject;
}

void LevelBuilder::ClaimNearestLock(BoxComponentBase& keyBox, Vector3 reference, int group,
                                    const std::vector<BoxLockComponentBase*>& candidates,
                                    std::set<const BoxLockComponentBase*>& claimed) {
    BoxLockComponentBase* best = nullptr;
    float bestDistance = 0;
    for (BoxLockComponentBase* lock : candidates) {
        // Null entries, locks that need no key, other groups and locks already taken are left out,
        // so callers may pass an unfiltered list.
        if (!lock || !lock->RequiresKey || lock->ChainGroupIndex != group || claimed.count(lock)) continue;
        const float d = Vector3::Distance(lock->transform()->position(), reference);
        // Strictly nearer, so of two locks at the same distance the earlier in the list wins.
        if (!best || d < bestDistance) {
            best = lock;
            bestDistance = d;
        }
    }
    // With no free lock left, the key box stays unlinked and the claimed set is unchanged.
    if (!best) return;
    keyBox.BoxLockOpener.push_back(best);
    claimed.insert(best);
    // The opener link above is enough for any lock; only one with a controller is also told which
    // key object belongs to it, and only while that key exists.
    if (auto* controller = best->gameObject()->GetComponent<board::LockControllerBase>()) {
        keyBox.TargetLockController = controller;
        if (SceneObject* key = keyBox.KeyAnim.Get()) controller->Key = key->GetHandle();
    }
}

std::optional<std::string> LevelBuilder::TryGetChainKeyPrefab(int group) {
    // Nothing to offer before the first build, after Reset, or when the config lists no chain
    // keys. Otherwise the group is clamped as in AttachKey, so both give the same template for a
    // group.
    if (!_cachedConfig || _cachedConfig->ChainKeyPrefabs.empty()) return std::nullopt;
    return _cachedConfig
        ->ChainKeyPrefabs[static_cast<std::size_t>(Clamp(group, _cachedConfig->ChainKeyPrefabs.size()))];
}

// Angles run counter-clockwise from Right at 0. None also gives 0, though BuildContainer and
// BuildLock do not ask for it.
float LevelBuilder::DirectionToZRotation(Direction d) {
    switch (d) {
    case Direction::Up:
        return 90;
    case Direction::Right:
        return 0;
    case Direction::Down:
        return 270;
    case Direction::Left:
        return 180;
    default:
        return 0;
    }
}

// Pins rest pointing down, so each angle is that of DirectionToZRotation plus 90, taken modulo
// 360: Up 180, Right 90, Down 0, Left 270. The default is 0, the same as Down.
float LevelBuilder::PinDirectionToZRotation(Direction d) {
    switch (d) {
    case Direction::Up:
        return 180;
    case Direction::Right:
        return 90;
    case Direction::Down:
        return 0;
    case Direction::Left:
        return 270;
    default:
        return 0;
    }
}

// Right doubles as the answer for None, in line with the angle 0 that DirectionToZRotation gives
// for both.
board::WorldDirections LevelBuilder::DirectionToWorldDirection(Direction d) {
    switch (d) {
    case Direction::Up:
        return board::WorldDirections::Up;
    case Direction::Down:
        return board::WorldDirections::Down;
    case Direction::Left:
        return board::WorldDirections::Left;
    default:
        return board::WorldDirections::Right;
    }
}

// The fallback BuildLock uses for a cell without lock data.
LockType LevelBuilder::InferLockType(CellCategory category) {
    switch (category) {
    case CellCategory::Pin:
        return LockType::Pin;
    case CellCategory::Panel:
        return LockType::Customer;
    case CellCategory::Crate:
        return LockType::Crate;
    // Only the long chains count as Chain. The short ones fall to Key: they still need a key of
    // their group, but BuildLock attaches no group look to them.
    case CellCategory::LockedChainHorizontal:
    case CellCategory::LockedChainVertical:
        return LockType::Chain;
    default:
        return LockType::Key;
    }
}

// Puts the static state back to what it was before a build: listeners, grid size, offset, group
// folders and config. The folders are merely forgotten, not destroyed, so a level still in the
// scene stays there.
void LevelBuilder::Reset() {
    OnGridElementsBuilt.Clear();
    // A default width, so GridToWorld gives usable positions even before a level sets its own.
    _gridColumns = 7;
    _spawnOffset = {};
    _boxGroups.clear();
    _cachedConfig.reset();
}

} // namespace levels
