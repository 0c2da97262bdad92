/*
 * Subscribes to the status of the offered features and lets those statuses drive the queue: a
 * triggered feature is appended, and a closed or invalid one frees the screen for the next. The
 * handler ignores other statuses, including the two the queue sets itself. Initialize must run
 * before a feature triggers, because Enqueue refuses features while no show function is set.
 */
#include "liveops/client/FeatureQueue.h"

#include "liveops/features/FeatureStatus.h"
#include "platform/log/Log.h"

namespace liveops {

void FeatureQueue::Initialize(const std::vector<std::shared_ptr<IFeature>>& offers, ShowFeature showFeature) {
    showFeature_ = std::move(showFeature);
    for (const auto& feature : offers) {
        if (!feature) continue;
        // The callback holds only weak handles, so a subscription keeps neither side alive. self_
        // dies with the queue, after which lock() fails and a late status is dropped.
        std::weak_ptr<FeatureQueue*> queue = self_;
        std::weak_ptr<IFeature> weak = feature;
        tokens_[feature.get()] =
            feature->statusChanged().Subscribe([queue, weak](const std::string& status, IFeature&) {
                auto alive = queue.lock();
                auto target = weak.lock();
                if (alive && target) (*alive)->OnFeatureStatusChanged(status, target);
            });
        // A feature that was already triggered before the subscription is replayed here, otherwise
        // it would never be queued.
        OnFeatureStatusChanged(feature->Status(), feature);
    }
}

void FeatureQueue::OnFeatureStatusChanged(const std::string& status, const std::shared_ptr<IFeature>& feature) {
    if (status == ToString(FeatureStatus::InvalidData) || status == ToString(FeatureStatus::Closed)) {
        hasFeatureDisplayed_ = false;
        ShowNextFeature();
    }
    if (status == ToString(FeatureStatus::Triggered)) Enqueue(feature);
}

void FeatureQueue::Enqueue(const std::shared_ptr<IFeature>& feature) {
    if (!showFeature_) {
        platform::Log::Error("There are no available methods to show a feature. Please set a method to show features "
                             "before triggering them.");
        return;
    }
    queue_.push_back(feature);
    if (!hasFeatureDisplayed_) {
        ShowNextFeature();
    } else {
        feature->SetStatus(ToString(FeatureStatus::InQueue));
    }
}

void FeatureQueue::ShowNextFeature() {
    // A feature invalidated while it waited is not shown: invalidation drops its subscribers, so the queue would
    // never hear it close and no later feature would ever be shown.
    while (!queue_.empty() && queue_.front()->Status() == ToString(FeatureStatus::InvalidData))
        queue_.pop_front();
    // Set before showFeature_ runs, so a feature triggered from inside that call waits in the
    // queue.
    hasFeatureDisplayed_ = !queue_.empty();
    if (queue_.empty() || !showFeature_) return;
    auto feature = queue_.front();
    queue_.pop_front();
    showFeature_(feature);
    feature->SetStatus(ToString(FeatureStatus::Shown));
}

void FeatureQueue::Dispose() {
    while (!queue_.empty()) {
        auto feature = queue_.front();
        queue_.pop_front();
        if (auto it = tokens_.find(feature.get()); it != tokens_.end()) {
            feature->statusChanged().Unsubscribe(it->second);
            tokens_.erase(it);
        }
    }
}

} // namespace liveops
