// What the player sees answer the board, read from the recording renderer: a refused tap shakes the box and sounds,
// the board-full pop-up carries its text, trays fill their seats as balls land, and a finished tray lifts in front
// of the belt and bursts; a box's balls are switched off under its lid; the camera keeps the whole board in view
// and taps on their box at any window size.
#include "BoardFixture.h"
#include "content/gameplay/BoardViews.h"
#include "gameplay/feedback/SoundManager.h"
#include "gameplay/registry/BallFactory.h"
#include "gameplay/registry/GridHelpers.h"
#include "gameplay/ui/BoardFullHintScreen.h"
#include "mechanics/magnet/PowerUpMagnet.h"
#include "platform/core/Templates.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/Screen.h"

#include <algorithm>

namespace gameplay_tests {
namespace {

namespace looks = content::gameplay;
using platform::render::RenderRecord;

class BoardLooks : public BoardFixture {
protected:
    void SetUp() override {
        harness_.StepFrames(1);
        recorder_.Install(harness_.engine());
    }
    void TearDown() override {
        recorder_.Uninstall();
        platform::render::Screen::Reset();
        BoardFixture::TearDown();
    }
    int Played(const std::string& moment) {
        const auto& played = SoundManager::Instance()->Played();
        return static_cast<int>(std::count(played.begin(), played.end(), moment));
    }
    // The last frame's records of objects whose name starts with `name`.
    std::vector<RenderRecord> Records(std::string_view name, std::string_view kind = {}) {
        std::vector<RenderRecord> out;
        for (const RenderRecord& r : recorder_.records())
            if (r.objectName.rfind(name, 0) == 0 && (kind.empty() || r.kind == kind)) out.push_back(r);
        return out;
    }
    static bool InState(BoxComponent* box, const char* state) {
        auto* animator = box->gameObject()->GetComponent<platform::render::Animator>();
        return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    BallComponent* NewBall(ItemTypesEnum colour) {
        auto* ball = platform::Instantiate(BallFactory::BallTemplate)->GetComponent<BallComponent>();
        ball->Init(colour);
        return ball;
    }

    platform::render::RecordingRenderer recorder_;
};

TEST_F(BoardLooks, ATapOnAClosedBoxIsRefusedWithASoundAndAShakeInTheSameFrame) {
    Build(MakeLevel({"1", "2"}));
    BoxComponent* closed = BoxAt(0, 1);
    ASSERT_FALSE(closed->IsRevealed());
    platform::Transform* model = closed->transform()->Find("Model");
    ASSERT_NE(model, nullptr);
    TapCell(0, 1);
    EXPECT_EQ(Played("BoxCantTap"), 1);
    EXPECT_TRUE(InState(closed, "CantClick"));
    Frames(3);
    EXPECT_GT(std::fabs(model->localPosition().x), 0.01f) << "the box shakes";
    EXPECT_TRUE(closed->TopMesh->gameObject()->activeInHierarchy()) << "the lid stays on";
    Seconds(0.5);
    EXPECT_NEAR(model->localPosition().x, 0.0f, 1e-4f) << "and comes to rest";
    EXPECT_FALSE(closed->Launching);
}

TEST_F(BoardLooks, ABoxsBallsShowWhileItsLidIsOffAndAreSwitchedOffUnderIt) {
    Build(MakeLevel({"1", "2"}));
    Seconds(0.5);
    // The balls in a box's slots drawn: each slot that holds a ball while the lid is off, none under the lid.
    auto shownAsHeld = [](BoxComponent* box, bool lidOff) {
        for (int i = 0; i < BoxComponent::MaxSlots; ++i) {
            const auto& slot = box->SlotMeshes[static_cast<std::size_t>(i)];
            const bool held = box->SlotVisible[static_cast<std::size_t>(i)];
            if (slot->gameObject()->activeInHierarchy() != (held && lidOff)) return false;
        }
        return true;
    };
    BoxComponent* open = BoxAt(0, 0);
    BoxComponent* closed = BoxAt(0, 1);
    ASSERT_TRUE(open && closed);
    ASSERT_TRUE(open->IsRevealed());
    ASSERT_FALSE(closed->IsRevealed());
    EXPECT_TRUE(shownAsHeld(open, true));
    EXPECT_TRUE(shownAsHeld(closed, false));
    // The front box's launch opens the one behind it: its balls show as its lid goes, and go once it is back.
    TapCell(0, 0);
    Seconds(1.5);
    ASSERT_TRUE(closed->IsRevealed());
    EXPECT_FALSE(closed->TopMesh->gameObject()->activeInHierarchy());
    EXPECT_TRUE(shownAsHeld(closed, true));
    closed->UnRevealBox();
    Frames(2);
    EXPECT_TRUE(shownAsHeld(closed, true)) << "in sight while the lid comes down";
    Seconds(0.5);
    EXPECT_TRUE(closed->TopMesh->gameObject()->activeInHierarchy());
    EXPECT_TRUE(shownAsHeld(closed, false));
    // A lid drawn without its top (a picture box's balls are its picture) hides nothing.
    closed->TopMesh->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(shownAsHeld(closed, true));
    closed->TryReveal(0, true, false, -1);
    Seconds(0.5);
    closed->UnRevealBox();
    Seconds(0.5);
    EXPECT_TRUE(shownAsHeld(closed, true)) << "nor once the lid is back";
}

TEST_F(BoardLooks, ALaunchAnswersTheTapInTheSameFrame) {
    Build(MakeLevel({"1"}));
    Seconds(0.5);
    BoxComponent* box = BoxAt(0, 0);
    TapCell(0, 0);
    EXPECT_EQ(Played("BoxTap"), 1);
    EXPECT_TRUE(box->Launching);
    EXPECT_TRUE(InState(box, "Launch")) << "the box dips before its first ball leaves";
}

TEST_F(BoardLooks, ARefusalForAFullBoardShowsThePopupWithItsTextAtTheBoxForASecondAndAHalf) {
    Build(MakeLevel({"1"}));
    Seconds(0.5);
    Level().MaxBalls = 6;
    FillDock(6, ItemTypesEnum::Color4_Purple);
    Frames(1);
    BoxComponent* box = BoxAt(0, 0);
    TapCell(0, 0);
    EXPECT_EQ(Played("BoxCantTap"), 1);
    EXPECT_TRUE(InState(box, "CantClickMaxBalls"));
    Frames(1);
    auto title = Records("Title", "Text");
    auto hint = Records("Hint", "Text");
    ASSERT_TRUE(BoardFullHintScreen::Instance()->BoardFullPopup->activeSelf());
    ASSERT_EQ(title.size(), 1u);
    ASSERT_EQ(hint.size(), 1u);
    EXPECT_EQ(title[0].text, looks::BoardFullTitle);
    EXPECT_EQ(hint[0].text, looks::BoardFullHint);
    // Just above the tapped box (its shake stays in sight), in front of everything on the board.
    auto* camera = platform::render::Camera::Instance();
    const platform::Vector2 at = camera->ToDrawPoint(camera->WorldToScreenPoint(box->transform()->position()));
    const platform::Vector2 centre = (title[0].min + title[0].max) * 0.5f;
    EXPECT_NEAR(centre.x, at.x, 40.0f);
    EXPECT_LT(centre.y, at.y);
    EXPECT_LT(at.y - centre.y, 120.0f);
    for (const RenderRecord& r : recorder_.records())
        if (r.objectName != "Title" && r.objectName != "Hint" && r.objectName != "Badge" && r.objectName != "Border") {
            EXPECT_LT(r.sortingOrder, title[0].sortingOrder) << r.objectName;
        }
    Seconds(1.6);
    EXPECT_TRUE(Records("Title").empty()) << "hidden again after 1.5 s";
    EXPECT_FALSE(box->Launching);
}

TEST_F(BoardLooks, TraysFillTheirSeatsAsBallsLandAndAFinishedTrayLiftsInFrontOfTheBeltAndBursts) {
    Build(MakeLevel({"1"}, 1));
    CustomerComponent* tray = Lanes().GetCustomer(0);
    ASSERT_NE(tray, nullptr);
    auto* view = tray->gameObject()->GetComponent<looks::CustomerView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(tray->Capacity, 3);
    EXPECT_FALSE(view->LidShown()) << "the front tray stands open";
    Frames(1);
    EXPECT_TRUE(Records("SeatBall").empty()) << "empty seats";

    ASSERT_TRUE(tray->AddBall(NewBall(tray->ItemType), 0.25f, false));
    Frames(2);
    EXPECT_EQ(view->SeatsShown(), 0) << "the ball is still flying to its seat";
    Seconds(0.4);
    EXPECT_EQ(view->SeatsShown(), 1);
    EXPECT_EQ(Records("SeatBall").size(), 1u) << "the landed ball stays in its seat";

    ASSERT_TRUE(tray->AddBall(NewBall(tray->ItemType), 0.25f, false));
    ASSERT_TRUE(tray->AddBall(NewBall(tray->ItemType), 0.25f, false));
    Seconds(0.4);
    ASSERT_TRUE(tray->CompletedFlag);
    EXPECT_EQ(view->SeatsShown(), 3);
    // Lifting: the tray is drawn above the belt and the balls riding it.
    auto trayRecords = Records("Tray");
    ASSERT_FALSE(trayRecords.empty());
    const int traysOrder = std::max_element(trayRecords.begin(), trayRecords.end(), [](auto& a, auto& b) {
                               return a.sortingOrder < b.sortingOrder;
                           })->sortingOrder;
    EXPECT_GT(traysOrder, looks::layers::Ball);
    Seconds(0.15);
    EXPECT_FALSE(Records("CustomerCompletedParticles", "Particles").empty()) << "the burst";
    EXPECT_EQ(Played("CustomerFull"), 1);
    Seconds(2.2);
    EXPECT_TRUE(Records("CustomerCompletedParticles").empty()) << "the burst is gone after 2 s";
}

TEST_F(BoardLooks, TheDocksFullTagShowsOnlyWhileTheDockIsFull) {
    Build(MakeLevel({"1"}));
    ASSERT_TRUE(Dock().BallBlocker.Alive());
    const platform::Transform* tag = Dock().BallBlocker->transform()->Find("Tag");
    ASSERT_NE(tag, nullptr);
    auto place = [&](int count) {
        for (int i = Dock().GetBallsCount(); i < count; ++i)
            Dock().AddPrePlacedBallToDock(NewBall(i % 2 ? ItemTypesEnum::Color5_Green : ItemTypesEnum::Color4_Purple),
                                          i);
        Dock().ReOrderList(false);
        Frames(2);
    };
    // Five balls on the belt: one passing the entry may hold the next back, but nothing says "FULL".
    place(5);
    EXPECT_FALSE(tag->gameObject()->activeInHierarchy());
    auto fullTags = [&] {
        const auto texts = Records("Label", "Text");
        return std::count_if(texts.begin(), texts.end(), [](const RenderRecord& r) { return r.text == "FULL"; });
    };
    EXPECT_EQ(fullTags(), 0);
    place(Dock().MaxBalls());
    ASSERT_TRUE(Dock().BallBlockerShown());
    EXPECT_TRUE(tag->gameObject()->activeInHierarchy()) << "the full dock refuses balls";
    EXPECT_EQ(fullTags(), 1);
}

TEST_F(BoardLooks, WhileTheMagnetChoosesTheBoxesItCannotTakeAreDimmedAndTheOthersKeepTheirColours) {
    Build(MakeLevel({"12", "21"}));
    BoxComponent* locked = BoxAt(1, 1);
    ASSERT_NE(locked, nullptr);
    locked->IsLocked = 1;
    auto* magnet = platform::FindObjectOfType<mechanics::PowerUpMagnet>();
    ASSERT_NE(magnet, nullptr);
    ASSERT_TRUE(magnet->Launch());
    Seconds(0.4);
    auto dimmed = [](BoxComponent* box) {
        const platform::Transform* dim = box->transform()->Find("Model/Dim");
        return dim && dim->gameObject()->activeInHierarchy();
    };
    for (BoxComponent* box : GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
        SCOPED_TRACE(box->gameObject()->name());
        if (box == locked) {
            EXPECT_TRUE(dimmed(box)) << "the magnet cannot take a locked box";
            continue;
        }
        EXPECT_FALSE(dimmed(box));
        EXPECT_TRUE(box->MagnetIndicator->activeInHierarchy() || box->CanClick);
    }
    // Nothing tints the boxes: the glow of an offered box lies behind it.
    for (const RenderRecord& r : Records("MagnetIndicator"))
        EXPECT_LT(r.sortingOrder, looks::layers::Box);
    magnet->Press();
    Seconds(0.7);
    for (BoxComponent* box : GridHelpers::CopyAllRegisteredBoxesToNewArray())
        EXPECT_FALSE(dimmed(box)) << "no box stays dimmed once the magnet is put away";
}

TEST_F(BoardLooks, TheCameraKeepsTheBoardLoopAndLanesInViewAndTapsOnTheirBoxAtAnyWindowSize) {
    Build(MakeLevel({"1.1.1.1", "2222222"}, 6));
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 2340}, std::pair{1280, 720}, std::pair{300, 900}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        platform::render::Screen::SetResolution(w, h);
        platform::input::Input::SetScreenSize(w, h);
        Frames(1);
        // Everything drawn lies inside the window, the bars above and below left free; a lane's queue may run on
        // below its first trays.
        const float top = static_cast<float>(h) * refs_.camera->TopBar - 1.0f;
        const float bottom = static_cast<float>(h) * (1.0f - refs_.camera->BottomBar) + 1.0f;
        for (const RenderRecord& r : recorder_.records()) {
            // The booster band's backdrop and edge run past the window on purpose: the queue stays under them; the
            // zone's background fills the whole window.
            if (r.objectName == "BoosterBackdrop" || r.objectName == "BoosterBarEdge" || r.objectName == "Backdrop")
                continue;
            EXPECT_GE(r.min.x, -1.0f) << r.objectName;
            EXPECT_LE(r.max.x, static_cast<float>(w) + 1.0f) << r.objectName;
            EXPECT_GE(r.min.y, top) << r.objectName;
            const bool queue = r.objectName.rfind("Tray", 0) == 0 || r.objectName.rfind("Seat", 0) == 0 ||
                               r.objectName == "QuestionMarks";
            if (!queue) {
                EXPECT_LE(r.max.y, bottom) << r.objectName;
            }
        }
        auto* camera = platform::render::Camera::Instance();
        for (CustomerComponent* front : Lanes().GetFirstCustomers()) {
            const platform::Vector2 p = camera->ToDrawPoint(camera->WorldToScreenPoint(front->transform()->position()));
            EXPECT_GT(p.x, 0.0f);
            EXPECT_LT(p.x, static_cast<float>(w));
            EXPECT_LT(p.y, bottom);
        }
    }
    // After the last resize a tap still reaches the box under it.
    BoxComponent* box = BoxAt(6, 0);
    ASSERT_NE(box, nullptr);
    TapCell(6, 0);
    EXPECT_TRUE(box->Launching);
}

} // namespace
} // namespace gameplay_tests
