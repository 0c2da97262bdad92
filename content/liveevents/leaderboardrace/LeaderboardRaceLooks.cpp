/*
 * Builds the leaderboard race's menu tile and its page for the lose flow, both fed by the race
 * manager that the live-ops orchestrator holds. The tile is bound once, to the race found while it
 * is being built. The page instead keeps callbacks: one finds the current race on request, the
 * other repaints the multiplier tiles from that race's config and state.
 */
#include "content/liveevents/leaderboardrace/LeaderboardRaceLooks.h"

#include "content/liveevents/LiveEventLooks.h"
#include "foundation/localization/LocalizationExtention.h"
#include "liveevents/core/LiveOpsOrchestrator.h"
#include "liveevents/leaderboardrace/LeaderboardRaceManager.h"
#include "liveevents/leaderboardrace/LoseFlowStepLeaderboardRace.h"
#include "liveevents/leaderboardrace/UILeaderboardRaceWidgetButton.h"
#include "content/shell/UiParts.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <string>
#include <vector>

namespace content::liveevents {

::liveevents::UILiveOpsWidgetButton* BuildLeaderboardRaceWidget(platform::SceneObject& row) {
    auto* orchestrator = ::liveevents::LiveOpsOrchestrator::Instance();
    auto* race = orchestrator ? orchestrator->FindManager(::liveevents::LeaderboardRaceManager::EVENT_ID) : nullptr;
    // Tested before anything is created, so a session without a race leaves no half-built tile in
    // the row.
    if (!race) return nullptr;
    auto parts = BuildLiveEventWidget(
        &row, "LeaderboardRace", Kettlevane::Essentials::LocalizationExtention::GetTranslation("LR_Title"),
        {0.93f, 0.55f, 0.16f, 1},
        [](platform::SceneObject& o) { return o.AddComponent<::liveevents::UILeaderboardRaceWidgetButton>(); });
    content::shell::AddImage(content::shell::Box(parts.icon, "Trophy", {0.5f, 0.5f}, 0, 0, 60, 60),
                             {0.98f, 0.75f, 0.18f, 1}, platform::ui::SpriteShape::Star)
        ->raycastTarget = false;
    // The burster goes on before Construct, so the widget is complete, with its label, badge and
    // covers wired, when it receives its race.
    AddLeaderboardRaceTokenBurster(*parts.widget);
    parts.widget->Construct(race);
    return parts.widget;
}

namespace {
::liveevents::LeaderboardRaceManager* SessionRace() {
    // Gives null in three cases: no orchestrator, no manager under the race's id, or a manager of
    // another type.
    auto* orchestrator = ::liveevents::LiveOpsOrchestrator::Instance();
    return orchestrator ? dynamic_cast<::liveevents::LeaderboardRaceManager*>(
                              orchestrator->FindManager(::liveevents::LeaderboardRaceManager::EVENT_ID))
                        : nullptr;
}
const platform::Color kTileOff{0.22f, 0.24f, 0.32f, 1};
const platform::Color kTileOn{0.98f, 0.62f, 0.12f, 1};
} // namespace

::liveevents::LoseFlowStepLeaderboardRace* BuildLeaderboardRaceLosePage(platform::SceneObject* parent, float width,
                                                                        platform::Color textColor) {
    using namespace content::shell;
    platform::SceneObject* page = platform::ui::CreateUiObject("LeaderboardRace", parent);
    page->GetComponent<platform::ui::RectTransform>()->StretchToParent();
    AddLabel(Box(page, "Title", {0.5f, 1}, 0, -90, width - 60, 170),
             "<b>" + Kettlevane::Essentials::LocalizationExtention::GetTranslation("LR_LoseWarning") + "</b>", 54,
             textColor);
    // One tile per multiplier of the race's progression (filled when the page shows), the current one lit.
    constexpr int kTiles = 5;
    // Five tiles with 16 units of spacing share the width less a margin of 40, capped at 140 each.
    // A width of 800 gives 760 / 5 - 16 = 136; from 820 upwards the cap applies.
    const float tile = std::min(140.0f, (width - 40) / kTiles - 16);
    std::vector<platform::Handle<platform::ui::Image>> tiles;
    std::vector<platform::Handle<platform::ui::Text>> labels;
    for (int i = 0; i < kTiles; ++i) {
        // Centres the row on the page: with 136 wide tiles the five positions are -304, -152, 0,
        // 152 and 304.
        const float x = (static_cast<float>(i) - (kTiles - 1) / 2.0f) * (tile + 16);
        platform::SceneObject* box = Box(page, "Multiplier" + std::to_string(i + 1), {0.5f, 0.5f}, x, -40, tile, tile);
        auto* image = AddImage(box, kTileOff, platform::ui::SpriteShape::RoundedRect);
        image->raycastTarget = false;
        tiles.emplace_back(image);
        labels.emplace_back(AddLabel(box, "", 44, {1, 1, 1, 1}));
    }
    auto* step = page->AddComponent<::liveevents::LoseFlowStepLeaderboardRace>();
    // The race is looked up at each call and not captured, so the page follows the session's race
    // even if it appears or changes after the page was built.
    step->Construct([] { return SessionRace(); });
    // The handles are copied into the callback because it outlives this function; each is tested
    // before use, so a destroyed tile or label is skipped.
    step->ShowMultipliers = [tiles, labels](::liveevents::LeaderboardRaceManager& race) {
        const auto& progression = race.Config()->MultiplierProgression;
        // A race without state counts as multiplier 1.
        const int current = race.State() ? race.State()->CurrentMultiplier : 1;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            auto* image = tiles[i].Get();
            auto* label = labels[i].Get();
            // With a progression of three entries the last two tiles are hidden; entries beyond
            // the fifth have no tile.
            const bool shown = i < progression.size();
            if (image) image->gameObject()->SetActive(shown);
            if (!shown) continue;
            if (label) label->SetText("<b>x" + std::to_string(progression[i]) + "</b>");
            // The lit tile is matched by value, not by position: for 1, 2, 5 and a current
            // multiplier of 2 the second one lights. A multiplier that is not in the progression
            // lights none.
            if (image) image->color = progression[i] == current ? kTileOn : kTileOff;
        }
    };
    // Hidden only after the step is fully set up; the caller reaches the page through the returned
    // component.
    page->SetActive(false);
    return step;
}

} // namespace content::liveevents
