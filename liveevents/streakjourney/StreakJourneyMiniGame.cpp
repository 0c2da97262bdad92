/*
 * Keeps a card game's turned cards, remaining deck and result in step with the journey's state.
 * Construction fills the deck counts from the configuration and takes off the cards cached in the
 * state, so a pending game goes on where it stopped. An accepted turn draws a symbol, lowers its
 * count, writes the cards back and looks for a match; a match deals out the deck, then asks the
 * manager for the rewards. The manager is not owned and has to outlive the game.
 */
#include "liveevents/streakjourney/StreakJourneyMiniGame.h"

#include "liveevents/streakjourney/StreakJourneyManager.h"
#include "platform/random/Random.h"

#include <algorithm>

namespace liveevents {

MiniGameRandom MiniGameRandom::Shared() {
    return {[] { return platform::Random::value(); }, [](int n) { return platform::Random::Range(0, n); }};
}

StreakJourneyMiniGame::StreakJourneyMiniGame(StreakJourneyManager* manager, MiniGameRandom random)
    : _manager(manager), _random(std::move(random)) {
    const StreakJourneyConfig defaults;
    const StreakJourneyConfig& config = manager && manager->Config ? *manager->Config : defaults;
    // The grid has at least 12 cards: counts of 2, 4 and 5 still give 12, while 4, 5 and 6 give
    // 15.
    _totalCards = std::max(12, config.BestSymbolCount + config.MediumSymbolCount + config.WorstSymbolCount);
    if (manager && manager->State && !manager->State->CachedRevealedCards.empty())
        _revealedCards = manager->State->CachedRevealedCards;
    ResetCounts();
    for (const auto& [index, symbol] : _revealedCards)
        _remainingCounts[symbol] = std::max(0, _remainingCounts[symbol] - 1);
    if (CheckForMatch()) {
        // The end of an earlier game was never recorded: start over rather than end at once.
        if (manager && manager->State) manager->State->ResetMinigame();
        if (manager) manager->SaveStateExternal();
        _revealedCards.clear();
        _matchedCards.reset();
        _matchedSymbol.reset();
        ResetCounts();
    }
}

void StreakJourneyMiniGame::ResetCounts() {
    const StreakJourneyConfig defaults;
    const StreakJourneyConfig& config = _manager && _manager->Config ? *_manager->Config : defaults;
    for (CardSymbol symbol : kCardSymbols)
        _remainingCounts[symbol] = config.SymbolCount(symbol);
}

bool StreakJourneyMiniGame::IsAlive() const {
    return _manager && _manager->IsAlive();
}

std::optional<CardSymbol> StreakJourneyMiniGame::FlipCard(int cardIndex) {
    if (!IsAlive() || cardIndex < 0 || cardIndex >= _totalCards || _isCompleted) return std::nullopt;
    // Turning a shown card again returns its symbol without a new draw, a lowered count or a save.
    if (auto found = _revealedCards.find(cardIndex); found != _revealedCards.end()) return found->second;
    const CardSymbol symbol = SelectSymbolByProbability();
    _revealedCards[cardIndex] = symbol;
    _remainingCounts[symbol] = std::max(0, _remainingCounts[symbol] - 1);
    // Stored before the match check, so the state holds the player's own turns and not the cards
    // dealt out after a match.
    if (_manager->State) _manager->State->CachedRevealedCards = _revealedCards;
    if (CheckForMatch()) {
        RevealAllRemainingCards();
        _rewards = _manager->OnMinigameCompleted(*_matchedSymbol);
    } else {
        _manager->SaveStateExternal();
    }
    return symbol;
}

std::optional<CardSymbol> StreakJourneyMiniGame::GetCardSymbol(int index) const {
    const auto found = _revealedCards.find(index);
    if (found == _revealedCards.end()) return std::nullopt;
    return found->second;
}

int StreakJourneyMiniGame::GetFlippedCardCount(CardSymbol symbol) const {
    return static_cast<int>(std::count_if(_revealedCards.begin(), _revealedCards.end(),
                                          [symbol](const auto& c) { return c.second == symbol; }));
}

CardSymbol StreakJourneyMiniGame::SelectSymbolByProbability() {
    const StreakJourneyStageConfig* stage =
        _manager ? _manager->GetStageConfigClamped(_manager->State ? _manager->State->CurrentStage : 0) : nullptr;
    if (!stage) return CardSymbol::Worst;
    float weights[3];
    for (CardSymbol symbol : kCardSymbols) {
        const float w = stage->Probability(symbol);
        weights[static_cast<int>(symbol)] = _remainingCounts[symbol] > 0 && w > 0.0f ? w : 0.0f;
    }
    const float total = (weights[0] + weights[1]) + weights[2];
    if (total == 0.0f) return CardSymbol::Worst;
    const float r = _random.Value();
    float cumulative = 0.0f;
    for (CardSymbol symbol : kCardSymbols) {
        cumulative += weights[static_cast<int>(symbol)] / total;
        if (r < cumulative) return symbol;
    }
    // r fell on or past the sum (r may be 1.0, and rounding may leave the sum under 1): the last symbol still in
    // the deck, never one whose cards are all used up.
    for (int i = 2; i >= 0; --i)
        if (weights[i] > 0.0f) return kCardSymbols[i];
    return CardSymbol::Worst;
}

// Has to run before the rest of the deck is dealt: the matched cards are then the three the player
// turned, without dealt cards of the same symbol.
bool StreakJourneyMiniGame::CheckForMatch() {
    for (CardSymbol symbol : kCardSymbols) {
        if (GetFlippedCardCount(symbol) < 3) continue;
        _matchedSymbol = symbol;
        std::map<int, CardSymbol> matched;
        for (const auto& [index, s] : _revealedCards)
            if (s == symbol) matched[index] = s;
        _matchedCards = std::move(matched);
        return true;
    }
    return false;
}

// Dealing stops at the shorter of the two lists, so with fewer deck cards than hidden ones the
// last hidden cards stay without a symbol. Setting the completed flag makes later turns refused.
void StreakJourneyMiniGame::RevealAllRemainingCards() {
    std::vector<int> hidden;
    for (int i = 0; i < _totalCards; ++i)
        if (!_revealedCards.count(i)) hidden.push_back(i);
    std::vector<CardSymbol> deck;
    for (CardSymbol symbol : kCardSymbols)
        for (int n = 0; n < _remainingCounts[symbol]; ++n)
            deck.push_back(symbol);
    ShuffleList(deck, _random);
    for (std::size_t i = 0; i < hidden.size() && i < deck.size(); ++i)
        _revealedCards[hidden[i]] = deck[i];
    _isCompleted = true;
}

// Fisher-Yates from the back: with three cards the first draw is 0, 1 or 2, and 2 leaves the last
// card in place. Lists of none or one draw nothing.
void StreakJourneyMiniGame::ShuffleList(std::vector<CardSymbol>& list, const MiniGameRandom& random) {
    std::size_t n = list.size();
    while (n > 1) {
        const auto k = static_cast<std::size_t>(random.Below(static_cast<int>(n)));
        --n;
        std::swap(list[k], list[n]);
    }
}

} // namespace liveevents
