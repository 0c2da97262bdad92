// Shows triggered features one at a time: the first goes to the game's interface, later ones wait as "InQueue"
// until the shown one reports "Closed" or "InvalidData".
#pragma once

#include "liveops/features/IFeature.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace liveops {

class FeatureQueue {
public:
    using ShowFeature = std::function<void(const std::shared_ptr<IFeature>&)>;

    FeatureQueue() = default;
    FeatureQueue(const FeatureQueue&) = delete;
    FeatureQueue& operator=(const FeatureQueue&) = delete;

    void Initialize(const std::vector<std::shared_ptr<IFeature>>& offers, ShowFeature showFeature);
    // Empties the queue and unsubscribes the features that were waiting.
    void Dispose();
    bool HasFeatureDisplayed() const { return hasFeatureDisplayed_; }
    std::size_t Count() const { return queue_.size(); }

private:
    void OnFeatureStatusChanged(const std::string& status, const std::shared_ptr<IFeature>& feature);
    void Enqueue(const std::shared_ptr<IFeature>& feature);
    void ShowNextFeature();

    std::deque<std::shared_ptr<IFeature>> queue_;
    bool hasFeatureDisplayed_ = false;
    ShowFeature showFeature_;
    std::map<const IFeature*, platform::EventToken> tokens_;
    std::shared_ptr<FeatureQueue*> self_ = std::make_shared<FeatureQueue*>(this);
};

} // namespace liveops
