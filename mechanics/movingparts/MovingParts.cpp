#include "mechanics/movingparts/MovingParts.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/board/BoardCollision.h"
#include "gameplay/board/BoardLayers.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/grid/GridKey.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/BallManager.h"
#include "gameplay/registry/GridHelpers.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/TweenExtensions.h"

#include <algorithm>

namespace mechanics::movingparts {

namespace ge = Kettlevane::Essentials::GameEvents;
using gameplay::BallComponent;
using gameplay::BoxComponent;
using Kettlevane::Essentials::MessageBusStatic;
using platform::Vector3;

namespace {
bool Live(const platform::Component* c) {
    return c && !c->IsDestroyed() && c->gameObject() && !c->gameObject()->IsDestroyed();
}

// Whether a standing box (not one sending its balls, not a bomb helper box) other than those given is in the cell.
bool HoldsABox(Vector3 cell, const std::vector<BoxComponent*>& besides = {}) {
    const gameplay::GridKey key = gameplay::GridKeys::GetPositionKey(cell);
    for (const auto& handle : gameplay::GridHelpers::AllBoxes()) {
        BoxComponent* box = handle.Get();
        if (Live(box) && !box->Launching && box->ItemType != Dravelin::Common::ItemTypesEnum::Magnet &&
            std::find(besides.begin(), besides.end(), box) == besides.end() &&
            gameplay::GridKeys::PositionKeysReferToSameSlot(
                gameplay::GridKeys::GetPositionKey(box->transform()->position()), key, 20))
            return true;
    }
    return false;
}

// The cells the boxes stood in before a slide.
std::vector<Vector3> CellsOf(const std::vector<BoxComponent*>& boxes) {
    std::vector<Vector3> cells;
    for (BoxComponent* box : boxes)
        if (Live(box) && !box->Launching) cells.push_back(box->transform()->position());
    return cells;
}

std::vector<platform::Handle<BoxComponent>> HandlesOf(const std::vector<BoxComponent*>& boxes) {
    std::vector<platform::Handle<BoxComponent>> handles;
    for (BoxComponent* box : boxes)
        handles.emplace_back(box);
    return handles;
}

// The board changed under the flow. A cell a box slid out of is an empty cell of the board, as a cell a played box
// left (balls roll through it and the flood passes it); then what the flow reaches opens and what lost its way
// closes.
void AfterSlide(const std::vector<Vector3>& vacated, const std::vector<platform::Handle<BoxComponent>>& moved) {
    // A box's cell is where it stands now: the cell it leaves when it is played.
    for (const auto& h : moved)
        if (BoxComponent* box = h.Get()) box->OriginalPosition = box->transform()->position();
    gameplay::LevelHandler* level = gameplay::LevelHandler::Instance();
    if (!level) return;
    for (Vector3 cell : vacated)
        if (!HoldsABox(cell)) gameplay::Helpers::AddEmptyPlaceHolderTile(level, cell, false, "moved");
    gameplay::Helpers::UpdateGridBoxes();
}
} // namespace

bool BoardAtRest() {
    if (gameplay::BallManager* balls = gameplay::BallManager::Instance())
        for (BallComponent* ball : balls->GetBallsInPlayNonAlloc())
            if (Live(ball) && ball->IsLoose()) return false;
    for (const auto& handle : gameplay::GridHelpers::AllBoxes())
        if (const BoxComponent* box = handle.Get(); Live(box) && box->Launching) return false;
    return true;
}

// --- Moving group ------------------------------------------------------------------------------------------------

void MovingGroup::Start() {
    gameplay::LevelHandler* level = gameplay::LevelHandler::Instance();
    if (!level) return;
    level_ = platform::Handle<gameplay::LevelHandler>(level);
    token_ = level->OnBoxFinishedSending().Subscribe([this](BoxComponent* box) { OnBoxFinishedSending(box); });
    subscribed_ = true;
}

void MovingGroup::OnDestroy() {
    if (gameplay::LevelHandler* level = level_.Get(); level && subscribed_)
        level->OnBoxFinishedSending().Unsubscribe(token_);
    subscribed_ = false;
    tween_.Kill();
}

void MovingGroup::OnBoxFinishedSending(BoxComponent* box) {
    if (!Live(box)) return;
    for (const platform::Transform* t = box->transform()->parent(); t; t = t->parent())
        if (t == transform()) {
            ++pending_;
            return;
        }
}

// A slide that would put a standing box off the board's cells or onto another box does not happen: a cell never
// holds two boxes, and a box never leaves the board.
bool MovingGroup::Possible(std::string* why) const {
    const gameplay::BoardCollision* board = gameplay::BoardCollision::Instance();
    const auto members = gameObject()->GetComponentsInChildren<BoxComponent>();
    for (BoxComponent* box : members) {
        if (!Live(box) || box->Launching) continue;
        const Vector3 to = box->transform()->position() + Movement;
        int column = 0, row = 0;
        gameplay::GridKeys::GetBoardCellColumnRowFromWorld(to, column, row);
        const bool offBoard = board && board->Built() && !board->CellCollider(column, row);
        if (!offBoard && !HoldsABox(to, members)) continue;
        if (why) {
            int fromColumn = 0, fromRow = 0;
            gameplay::GridKeys::GetBoardCellColumnRowFromWorld(box->transform()->position(), fromColumn, fromRow);
            *why = "the box at (" + std::to_string(fromColumn) + ", " + std::to_string(fromRow) + ") would go to (" +
                   std::to_string(column) + ", " + std::to_string(row) + ")" +
                   (offBoard ? ", off the board" : ", onto another box");
        }
        return false;
    }
    return true;
}

void MovingGroup::Update() {
    if (pending_ == 0 || tween_.IsActive()) return;
    if (std::string why; !Possible(&why)) {
        // A level whose group cannot slide is a level to mend: it is reported with its level and cell.
        const gameplay::LevelHandler* level = gameplay::LevelHandler::Instance();
        platform::Log::Warning("[MovingGroup] level " + (level ? level->LevelName : std::string("?")) + ": " +
                               gameObject()->name() + " does not slide: " + why);
        pending_ = 0;
        return;
    }
    if (!BoardAtRest()) return;
    --pending_;
    const auto members = gameObject()->GetComponentsInChildren<BoxComponent>();
    tween_ = platform::TweenExtensions::DOMove(transform(), transform()->position() + Movement, SlideSeconds)
                 .SetEase(platform::Ease::InOutCubic)
                 .OnComplete([vacated = CellsOf(members), moved = HandlesOf(members)] { AfterSlide(vacated, moved); });
}

// --- Moving line -------------------------------------------------------------------------------------------------

void MovingLine::Awake() {
    MessageBusStatic::Bus().Bind<ge::BoxOpened>(this, &MovingLine::OnBoxOpened);
    bound_ = true;
}

void MovingLine::OnDestroy() {
    if (bound_) MessageBusStatic::Bus().UnBind<ge::BoxOpened>(this, &MovingLine::OnBoxOpened);
    bound_ = false;
    for (platform::Tween& tween : tweens_)
        tween.Kill();
    tweens_.clear();
}

void MovingLine::OnBoxOpened(const ge::BoxOpened& message) {
    BoxComponent* opened = message.Box;
    // A bomb helper box going off is no box opening: the box the magnet emptied, whose cell it stands in, has slid
    // the line already (a second slide would take the column past the cell), and one in an empty cell of the board
    // would slide boxes into the board's empty cells, its open entries among them, and close the board.
    if (!Live(opened) || opened->ItemType == Dravelin::Common::ItemTypesEnum::Magnet) return;
    platform::Log::Info("OnBoxOpened, move down");
    const Vector3 from = opened->transform()->position();
    Slide slide{platform::Handle<BoxComponent>(opened), from, {}};
    for (const platform::RaycastHit& hit : platform::Physics::RaycastAll(platform::Ray{from, Vector3::Up()}, 1000.0f,
                                                                         gameplay::BoardLayers::BoxLayerMask())) {
        if (!hit.collider) continue;
        auto* box = hit.collider->gameObject()->GetComponent<BoxComponent>();
        if (Live(box) && box != opened) slide.boxes.emplace_back(box);
    }
    if (!slide.boxes.empty()) pending_.push_back(std::move(slide));
}

void MovingLine::Update() {
    std::erase_if(tweens_, [](const platform::Tween& t) { return !t.IsActive(); });
    // One slide at a time, in the order the boxes opened.
    if (!tweens_.empty()) return;
    const Vector3 by = Vector3::Up() * Movement;
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->opened.Alive() || !BoardAtRest()) return;
        std::vector<BoxComponent*> boxes;
        for (const auto& h : it->boxes)
            if (BoxComponent* box = h.Get(); Live(box)) boxes.push_back(box);
        // The boxes move together; the last one's arrival, in the same frame as the others', runs the reveal.
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            platform::Tween& tween = tweens_.emplace_back(platform::TweenExtensions::DOMove(
                boxes[i]->transform(), boxes[i]->transform()->position() + by, SlideSeconds));
            tween.SetEase(platform::Ease::OutQuad);
            if (i + 1 == boxes.size())
                tween.OnComplete([vacated = CellsOf(boxes), moved = HandlesOf(boxes)] { AfterSlide(vacated, moved); });
        }
        pending_.erase(it);
        return;
    }
}

} // namespace mechanics::movingparts
