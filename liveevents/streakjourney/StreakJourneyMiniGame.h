// The card game that decides a completed journey stage's reward: face-down cards are turned one at a time, each
// showing a symbol drawn with the stage's weights from a limited deck; the first symbol shown on three cards wins,
// the rest of the deck is dealt onto the hidden cards and the manager grants that symbol's rewards. The turned
// cards are kept in the journey's state after every turn, so a game survives closing the window or the game.
#pragma once

#include "liveevents/streakjourney/StreakJourneyConfig.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace liveevents {

class StreakJourneyManager;

// The draws of the game: a uniform float in [0, 1] (both ends included) and an int in [0, n). The game's default
// is the shared generator, seeded by --seed like every other draw.
struct MiniGameRandom {
    std::function<float()> Value;
    std::function<int(int)> Below;
    static MiniGameRandom Shared();
};

class StreakJourneyMiniGame {
public:
    explicit StreakJourneyMiniGame(StreakJourneyManager* manager, MiniGameRandom random = MiniGameRandom::Shared());

    // The card's symbol, or none when the turn is refused (no living manager, an index off the grid, a game over).
    std::optional<CardSymbol> FlipCard(int cardIndex);
    std::optional<CardSymbol> GetCardSymbol(int index) const;
    int GetFlippedCardCount(CardSymbol symbol) const;
    bool IsCompleted() const { return _isCompleted && _matchedSymbol.has_value(); }
    bool IsAlive() const;
    int TotalCards() const { return _totalCards; }
    const std::optional<std::vector<persistence::RewardMinimal>>& GetRewards() const { return _rewards; }
    std::optional<CardSymbol> GetMatchedSymbol() const { return _matchedSymbol; }
    const std::optional<std::map<int, CardSymbol>>& GetMatchedCards() const { return _matchedCards; }
    int RemainingCount(CardSymbol symbol) const { return _remainingCounts.at(symbol); }

    CardSymbol SelectSymbolByProbability();
    static void ShuffleList(std::vector<CardSymbol>& list, const MiniGameRandom& random);

private:
    bool CheckForMatch();
    void RevealAllRemainingCards();
    void ResetCounts();

    StreakJourneyManager* _manager;
    MiniGameRandom _random;
    std::map<int, CardSymbol> _revealedCards;
    std::map<CardSymbol, int> _remainingCounts; // ordered Best, Medium, Worst
    int _totalCards = 12;
    std::optional<CardSymbol> _matchedSymbol;
    std::optional<std::map<int, CardSymbol>> _matchedCards;
    bool _isCompleted = false;
    std::optional<std::vector<persistence::RewardMinimal>> _rewards;
};

} // namespace liveevents
