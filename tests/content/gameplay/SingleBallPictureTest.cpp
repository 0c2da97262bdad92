/*
 * Checks how a picture level's colours reach single balls and customers. On the box side, a
 * restorer attached to a freshly built box paints its nine slots, keeps them painted through the
 * box's own setup, and hands each slot's look and item type to the balls when that box is played.
 * On the customer side, an override walks the picture's palette, giving each new customer the next
 * entry and painting it if the resources have visuals for it. In both, what is attached or
 * configured must be in place before the frame that uses it.
 */
#include "BoardFixture.h"
#include "gameplay/picture/SingleBallColorRestorer.h"
#include "gameplay/picture/SingleBallCustomerColorOverride.h"
#include "gameplay/render/OutlineRenderer.h"
#include "levels/picture/PictureLevel.h"
#include "levels/resources/ResourceLibrary.h"
#include "levels/resources/ResourceManager.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <map>

namespace gameplay_tests {
namespace {

using Dravelin::Common::ResourceManager;
using platform::render::Material;
using platform::render::MeshRenderer;

// The object stays inactive while the manager is added and filled, so the manager first becomes
// active with these items and with random colours already off.
void AddResources(std::vector<Dravelin::Common::ItemDataRef> items) {
    auto* object = platform::SceneObject::Create("Resources");
    object->SetActive(false);
    auto* resources = object->AddComponent<ResourceManager>();
    resources->RandomColors = false;
    resources->ItemDataList = std::move(items);
    object->SetActive(true);
}

// A block whose slots carry three pixel colours, slot i of item type i mod 3 + 1.
levels::PictureBox Block() {
    levels::PictureBox block;
    block.ItemType = ItemTypesEnum::Color1_Red;
    for (int i = 0; i < 9; ++i) {
        // Red runs from 0 to 160 in steps of 20, so no two slots share a colour and a mix-up
        // between slots can show.
        block.SlotColors.push_back({static_cast<std::uint8_t>(20 * i), 100, 200, 255});
        // Slots 0, 4 and 8 get types 1, 2 and 3, and each type fills three slots. The block's own
        // type stays red, so slots of types 2 and 3 differ from their box.
        block.SlotItemTypes.push_back(static_cast<ItemTypesEnum>(i % 3 + 1));
    }
    return block;
}

class SingleBallBoxes : public BoardFixture {
protected:
    // The picture box at (0, 0) gets its restorer when generated, before the board's first frame.
    void BuildPicture() {
        harness_.StepFrames(1);
        log_ = std::make_unique<content::gameplay::BoardEventLog>();
        refs_ = GameplayScene::Build(MakeLevel({"11", "22"}));
        // Attached after Build, because the box has to exist, and before the frames below, in
        // which the box sets itself up and could put its own ball materials back over the painted
        // ones.
        restorer_ = SingleBallColorRestorer::AttachTo(BoxAt(0, 0), Block(), std::make_shared<Material>(), true,
                                                      platform::Color::White());
        Frames(2);
    }
    // Null until BuildPicture has run, so each test calls that first.
    SingleBallColorRestorer* restorer_ = nullptr;
};

TEST_F(SingleBallBoxes, TheBoxKeepsItsPaintedSlotsAfterSettingItselfUp) {
    BuildPicture();
    ASSERT_NE(restorer_, nullptr);
    BoxComponent* box = BoxAt(0, 0);
    EXPECT_TRUE(restorer_->Applied());
    // Materials are compared by pointer: an equal-looking copy in a slot would fail too.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(box->SlotMeshes[static_cast<std::size_t>(i)]->sharedMaterial(),
                  restorer_->SlotMaterials[static_cast<std::size_t>(i)])
            << "the box's own ball materials were replaced again, slot " << i;
    EXPECT_FALSE(box->EdgeMesh->enabled());
    EXPECT_FALSE(restorer_->enabled()) << "idle until its box is played";
    // A missing box or a missing material gives null instead of a restorer. The second call uses a
    // real box, so only the material can be the reason.
    EXPECT_EQ(SingleBallColorRestorer::AttachTo(nullptr, Block(), std::make_shared<Material>(), true, {}), nullptr);
    EXPECT_EQ(SingleBallColorRestorer::AttachTo(BoxAt(1, 0), Block(), nullptr, true, {}), nullptr);
}

TEST_F(SingleBallBoxes, BallsOfThePlayedBoxTakeTheirSlotsLookAndItemType) {
    BuildPicture();
    // Placed right where the played box stands, so position cannot tell it from the box's own
    // balls. Green is not among the slot types, so a wrong recolouring would show in its item
    // type.
    auto* earlier = platform::SceneObject::Create("earlier")->AddComponent<BallComponent>();
    earlier->Init(ItemTypesEnum::Color5_Green);
    earlier->transform()->SetPosition(BoxAt(0, 0)->transform()->position());
    // A copy taken before the tap, so the comparison does not depend on what becomes of the
    // restorer or its list once the box is played.
    const auto materials = restorer_->SlotMaterials;
    TapCell(0, 0);
    Seconds(0.5);
    std::map<ItemTypesEnum, int> types;
    int painted = 0;
    for (BallComponent* ball : platform::FindObjectsOfType<BallComponent>()) {
        if (ball == earlier) continue;
        ++types[ball->ItemType];
        auto mat = ball->gameObject()->GetComponentInChildren<MeshRenderer>()->sharedMaterial();
        if (std::find(materials.begin(), materials.end(), mat) != materials.end()) ++painted;
    }
    EXPECT_EQ(painted, 9);
    // Nine slots of i % 3 + 1 give three balls of each type. Comparing whole maps also rejects a
    // fourth type or a surplus ball.
    EXPECT_EQ(types, (std::map<ItemTypesEnum, int>{{ItemTypesEnum::Color1_Red, 3},
                                                   {ItemTypesEnum::Color2_LightBlue, 3},
                                                   {ItemTypesEnum::Color3_Yellow, 3}}));
    EXPECT_EQ(earlier->ItemType, ItemTypesEnum::Color5_Green) << "balls that existed before the tap are left alone";
}

TEST_F(SingleBallBoxes, AnotherBoxBeingPlayedIsIgnored) {
    BuildPicture();
    TapCell(1, 0);
    Seconds(0.5);
    // The box at (1, 0) is red as well, so its balls must stay red. Had the restorer taken this
    // play as its own, light blue and yellow would appear among them.
    for (BallComponent* ball : platform::FindObjectsOfType<BallComponent>())
        EXPECT_EQ(ball->ItemType, ItemTypesEnum::Color1_Red);
    EXPECT_FALSE(restorer_->Recolouring());
}

// Customers of a picture level, built without lanes: a body mesh and an outline shell each.
class PictureCustomers : public ::testing::Test {
protected:
    void SetUp() override {
        harness_.StepFrames(1);
        auto* holder = platform::SceneObject::Create("Picture")->AddComponent<levels::LevelFromTexture>();
        // The order matters: customers are dealt these entries from first to last, then from the
        // first again.
        holder->ColorDataList = {{{200, 10, 10, 255}, ItemTypesEnum::Color1_Red, true},
                                 {{10, 200, 10, 255}, ItemTypesEnum::Color5_Green, true},
                                 {{10, 10, 200, 255}, ItemTypesEnum::Color9_DarkBlue, true}};
        override_ = platform::SceneObject::Create("Override")->AddComponent<SingleBallCustomerColorOverride>();
        override_->LevelFromTexture = platform::Handle<levels::LevelFromTexture>(holder);
    }
    // The outline knows only the shell, while the body is an ordinary child found by its name. The
    // outline is enabled here, yet whether it shows is a separate state that depends on the
    // customer being painted.
    CustomerComponent* AddCustomer() {
        auto* object = platform::SceneObject::Create("customer");
        auto* customer = object->AddComponent<CustomerComponent>();
        platform::SceneObject::Create("Body", object->transform())
            ->AddComponent<MeshRenderer>(std::make_shared<Material>());
        auto* shellObject = platform::SceneObject::Create("Shell", object->transform());
        auto* shell = shellObject->AddComponent<MeshRenderer>(std::make_shared<Material>());
        auto* outline = object->AddComponent<OutlineRenderer>();
        outline->renderers.emplace_back(shell);
        outline->SetEnabled(true);
        return customer;
    }
    static MeshRenderer* Body(CustomerComponent* c) {
        return c->transform()->Find("Body")->gameObject()->GetComponent<MeshRenderer>();
    }

    platform::EngineHarness harness_;
    SingleBallCustomerColorOverride* override_ = nullptr;
};

TEST_F(PictureCustomers, CustomersAreDealtThePaletteInTurnAndPaintedInItsColours) {
    AddResources(Dravelin::Common::ResourceLibrary::Default().Items);
    CustomerComponent* first = AddCustomer();
    CustomerComponent* second = AddCustomer();
    harness_.StepFrames(1);
    EXPECT_EQ(first->ItemType, ItemTypesEnum::Color1_Red);
    EXPECT_EQ(second->ItemType, ItemTypesEnum::Color5_Green);
    // The paint is the palette's own pixel colour for that entry.
    EXPECT_EQ(Body(second)->sharedMaterial()->color(), (platform::Color32{10, 200, 10, 255}.ToColor()));
    EXPECT_TRUE(first->gameObject()->GetComponent<OutlineRenderer>()->IsShowing());
    // The turn carries on across frames: the third customer takes entry 2, and the fourth wraps
    // round to 3 % 3 = 0, red again.
    CustomerComponent* third = AddCustomer();
    CustomerComponent* fourth = AddCustomer();
    harness_.StepFrames(1);
    EXPECT_EQ(third->ItemType, ItemTypesEnum::Color9_DarkBlue);
    EXPECT_EQ(fourth->ItemType, ItemTypesEnum::Color1_Red);

    // Something resets the look: the next late frame paints it again.
    const auto painted = Body(first)->sharedMaterial();
    Body(first)->SetSharedMaterial(std::make_shared<Material>());
    harness_.StepFrames(1);
    // The very same material object has to return, not a new one of equal colour.
    EXPECT_EQ(Body(first)->sharedMaterial(), painted);
}

TEST_F(PictureCustomers, AnEntryWithoutVisualsOnlyChangesTheItemTypeAndTheOutlineStaysHidden) {
    // With no items there are no visuals for red, so the type is still dealt, but the body keeps
    // its material and the enabled outline does not show.
    AddResources({});
    CustomerComponent* customer = AddCustomer();
    const auto look = Body(customer)->sharedMaterial();
    harness_.StepFrames(1);
    EXPECT_EQ(customer->ItemType, ItemTypesEnum::Color1_Red);
    EXPECT_EQ(Body(customer)->sharedMaterial(), look);
    EXPECT_FALSE(customer->gameObject()->GetComponent<OutlineRenderer>()->IsShowing());
}

} // namespace
} // namespace gameplay_tests
