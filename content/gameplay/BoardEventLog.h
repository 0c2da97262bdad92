// Records the level's events from the message bus as text lines with the game time they were sent at, in the order
// they arrived: the board's determinism is pinned by comparing such logs.
#pragma once

#include "foundation/messaging/GameEvents.h"

#include <string>
#include <vector>

namespace content::gameplay {

class BoardEventLog {
public:
    BoardEventLog();
    ~BoardEventLog();
    BoardEventLog(const BoardEventLog&) = delete;
    BoardEventLog& operator=(const BoardEventLog&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    std::string Text() const;
    bool Completed() const { return completed_; }
    bool Failed() const { return failed_; }
    // Losses so far (a revive lets the level be lost again).
    int Failures() const { return failures_; }
    int CustomersCompleted() const { return customersCompleted_; }

private:
    void Add(const std::string& what);
    void OnLevelInitialized(const Kettlevane::Essentials::GameEvents::LevelInitialized&);
    void OnBoxActivated(const Kettlevane::Essentials::GameEvents::BoxActivated&);
    void OnBoxOpened(const Kettlevane::Essentials::GameEvents::BoxOpened&);
    void OnCustomerCompleted(const Kettlevane::Essentials::GameEvents::CustomerCompleted&);
    void OnCompleted(const Kettlevane::Essentials::GameEvents::Completed&);
    void OnFailed(const Kettlevane::Essentials::GameEvents::Failed&);

    std::vector<std::string> lines_;
    bool completed_ = false, failed_ = false;
    int customersCompleted_ = 0;
    int failures_ = 0;
};

} // namespace content::gameplay
