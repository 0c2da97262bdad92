// Zoning materials: the set of the level's zone on walls and marked renderers, the hard set for hard levels.
#include "levels/walls/WallPlacer.h"
#include "mechanics/zoning/Zoning.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/testing/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

namespace dc = Dravelin::Common;
using mechanics::zoning::ZoningHandler;
using mechanics::zoning::ZoningMaterialComponent;
using mechanics::zoning::ZoningTypeEnum;
using platform::SceneObject;
using platform::render::MeshRenderer;

// Makes a grey material told apart by its name alone, which is what the tests compare.
dc::MaterialRef Mat(std::string name) {
    return std::make_shared<dc::Material>(dc::Material{std::move(name), platform::Color::Gray()});
}

// Two zones of a normal asset changing every 10 levels, and a hard asset of one zone.
struct Sets {
    std::shared_ptr<dc::ZoningDataSO> normal = std::make_shared<dc::ZoningDataSO>();
    std::shared_ptr<dc::ZoningDataSO> hard = std::make_shared<dc::ZoningDataSO>();
    // Names end in the zone's index, so "T2.1" is the second tile of the second zone. Some
    // materials are left out on purpose: the normal sets have no second bumper material and the
    // hard set no second elevator plate, which the tests on kept materials rely on.
    Sets() {
        for (int z = 0; z < 2; ++z) {
            const std::string n = std::to_string(z);
            dc::ZoningData set;
            set.Tile1 = Mat("T1." + n), set.Tile2 = Mat("T2." + n), set.Tile3 = Mat("T3." + n);
            set.Elevator1 = Mat("E1." + n), set.Elevator2 = Mat("E2." + n);
            set.Bumber1Mat = Mat("B1." + n);
            normal->Zonings.push_back(set);
        }
        dc::ZoningData h;
        h.Tile1 = Mat("HT1"), h.Tile2 = Mat("HT2"), h.Tile3 = Mat("HT3"), h.Elevator1 = Mat("HE1");
        hard->Zonings.push_back(h);
    }
};

// Stands in for the game around the handler: one index answers for both the current level and the
// player's progression, and provider registrations are ignored.
struct Level : levels::IGameplayContext {
    int index = 0;
    int CurrentLevelIndex() const override { return index; }
    int PlayerProgressionSlot() const override { return index; }
    void RegisterEffectiveLevelProvider(levels::EffectiveLevelProvider) override {}
    void UnregisterEffectiveLevelProvider(const levels::EffectiveLevelProvider&) override {}
};

// Adds a child with the given number of material slots, all named "Own", so a slot that zoning
// left alone can be recognised.
MeshRenderer* Piece(SceneObject* parent, const char* name, int materials) {
    auto* o = SceneObject::Create(name, parent->transform());
    auto* r = o->AddComponent<MeshRenderer>();
    std::vector<std::shared_ptr<platform::render::Material>> list;
    for (int i = 0; i < materials; ++i)
        list.push_back(std::make_shared<platform::render::Material>("Standard", "Own"));
    r->SetSharedMaterials(list);
    return r;
}

// Gives an empty name for a slot that is missing or null, so a wrong material count fails a
// comparison instead of reading past the end.
std::string NameAt(const MeshRenderer* r, std::size_t i) {
    return i < r->sharedMaterials().size() && r->sharedMaterials()[i] ? r->sharedMaterials()[i]->name() : "";
}

class Zoning : public ::testing::Test {
protected:
    void SetUp() override { harness.StepFrames(1); }
    // Makes a handler with both assets and its context filled in, which must happen before
    // SetZoningMats picks a set. The sets belong to the fixture, so pointers to them can be
    // compared in a test.
    ZoningHandler* Handler(int levelIndex) {
        auto context = std::make_shared<Level>();
        context->index = levelIndex;
        auto* handler = SceneObject::Create("ZoningHandler")->AddComponent<ZoningHandler>();
        handler->_gameplayContext = context;
        handler->ZoningData = sets.normal;
        handler->HardLevelZoning = sets.hard;
        return handler;
    }
    platform::EngineHarness harness;
    Sets sets;
};

TEST_F(Zoning, WallPiecesTakeTheZonesTilesByTheirMaterialCountAndName) {
    auto* walls = SceneObject::Create("WallPlacer");
    walls->AddComponent<levels::WallPlacer>();
    MeshRenderer* corner = Piece(walls, "Wall_CORNER_2", 3);
    MeshRenderer* plain = Piece(walls, "WallFull", 3);
    MeshRenderer* single = Piece(walls, "Visual", 1);
    ZoningHandler* handler = Handler(12);
    // With ten levels to a zone, 12 / 10 = 1 picks the second set, so the names expected below end
    // in ".1".
    EXPECT_TRUE(handler->SetZoningMats(false, false));
    // Level 12 lies in the second zone (zones change every 10 levels).
    EXPECT_EQ(NameAt(corner, 0), "T2.1") << "a corner's first two tiles swap, whatever the case of its name";
    EXPECT_EQ(NameAt(corner, 1), "T1.1");
    EXPECT_EQ(NameAt(corner, 2), "T3.1");
    EXPECT_EQ(NameAt(plain, 0), "T1.1");
    EXPECT_EQ(NameAt(plain, 1), "T2.1");
    EXPECT_EQ(NameAt(single, 0), "T3.1") << "a one-material piece takes the third tile";
}

// The hard flag overrides the zone of level 3, and the handler remembers the choice: a component
// made afterwards gets the hard set without being told again.
TEST_F(Zoning, AHardLevelTakesTheHardSetForEverythingMadeLater) {
    auto* walls = SceneObject::Create("WallPlacer");
    walls->AddComponent<levels::WallPlacer>();
    MeshRenderer* single = Piece(walls, "Visual", 1);
    ZoningHandler* handler = Handler(3);
    EXPECT_TRUE(handler->SetZoningMats(true, false));
    EXPECT_EQ(NameAt(single, 0), "HT3");
    EXPECT_EQ(handler->GetZoningData(), sets.hard.get()) << "the hard set stays for the level";
    auto* later = SceneObject::Create("Later");
    MeshRenderer* tile = Piece(later, "Top", 2);
    auto* zone = later->AddComponent<ZoningMaterialComponent>();
    zone->ZoningType = ZoningTypeEnum::ElevatorTop;
    zone->MeshRenderers.emplace_back(tile);
    // Two slots but only one hard plate material: the first slot changes and the second keeps its
    // own.
    handler->ApplyZoningMaterialTo(zone);
    EXPECT_EQ(NameAt(tile, 0), "HE1") << "a plate made later in the level takes the hard set too";
    EXPECT_EQ(NameAt(tile, 1), "Own") << "the hard set has no second plate material";
}

// Calls the components directly with a set, without a handler, to show that materials are replaced
// slot by slot and the renderer's slot count never grows.
TEST_F(Zoning, ARoleWhoseMaterialTheSetLacksKeepsItsMaterials) {
    auto* object = SceneObject::Create("Marked");
    MeshRenderer* top = Piece(object, "Top", 1);
    MeshRenderer* bumper = Piece(object, "Bumper", 2);
    auto* elevator = object->AddComponent<ZoningMaterialComponent>();
    elevator->ZoningType = ZoningTypeEnum::ElevatorTop;
    elevator->MeshRenderers.emplace_back(top);
    elevator->SetZoneingMaterial(sets.normal.get(), 0);
    EXPECT_EQ(top->sharedMaterials().size(), 1u) << "one material: only the first elevator plate";
    EXPECT_EQ(NameAt(top, 0), "E1.0");
    auto* second = SceneObject::Create("Bumpers")->AddComponent<ZoningMaterialComponent>();
    second->ZoningType = ZoningTypeEnum::Bumber;
    second->MeshRenderers.emplace_back(bumper);
    // The bumper's first slot stays as it was although the set does have a first bumper material:
    // this role depends on the second one, which is absent.
    second->SetZoneingMaterial(sets.normal.get(), 0);
    EXPECT_EQ(NameAt(bumper, 0), "Own") << "the set has no second bumper material";
    ZoningHandler* off = Handler(0);
    // A disabled handler changes nothing and says so: false from the set call, and no set to be
    // had from it either.
    off->Disabled = true;
    EXPECT_FALSE(off->SetZoningMats(false, false));
    EXPECT_EQ(off->GetZoningMats(false), nullptr);
}

} // namespace
