/*
 * Decides whether the main menu shows a reward, update or error pop-up, and shows it. Initialize
 * loads the remote settings and the save record, then compares the last known version with the
 * running one; moving from a listed broken version to an unlisted one leaves a pending reward in
 * the record. Whenever the menu collects its tasks, the scheduler asks GetPopupToShow and appends
 * at most one task, which asks again when it runs. Versions are parsed strictly: one that cannot
 * be parsed equals no other and is never lower than another, so a malformed target version shows
 * no update pop-up.
 */
#include "services/softupdate/SoftUpdateService.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/scheduling/TaskAction.h"
#include "foundation/session/SessionInitializableOrderConsts.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "platform/core/Application.h"
#include "platform/core/Exceptions.h"
#include "platform/log/Log.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/text/Format.h"
#include "services/softupdate/SoftUpdateWindows.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/windows/WindowManager.h"

#include <charconv>

namespace services {

using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Essentials::TaskAction;
using Kettlevane::Windows::UIRootType;
using Kettlevane::Windows::WindowManager;

namespace {
constexpr const char* LogTag = "[SoftUpdate]";

// Missing and empty text both mean that there is no version.
bool Empty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

// Compares two parsed versions: -1, 0 or 1.
int Compare(const std::vector<std::int64_t>& a, const std::vector<std::int64_t>& b) {
    // Parse pads its results to four parts, so two parsed versions have the same length and the
    // first differing part decides: 1.10 is above 1.9 because 10 and 9 are compared as numbers.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}
} // namespace

const char* ToString(SoftUpdatePopupType type) {
    switch (type) {
    case SoftUpdatePopupType::Reward:
        return "Reward";
    case SoftUpdatePopupType::Update:
        return "Update";
    case SoftUpdatePopupType::Error:
        return "Error";
    default:
        return "None";
    }
}

// --- versions ---

std::optional<std::vector<std::int64_t>> SoftUpdateVersionComparer::Parse(const std::string& text) {
    std::vector<std::int64_t> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        // The last part runs to the end of the text. An empty text or a trailing dot, as in
        // "1.2.", gives an empty part, which is refused next.
        const std::string_view part(text.data() + start, (dot == std::string::npos ? text.size() : dot) - start);
        // At most nine digits keep a part at 999999999 or less, far inside the 64-bit range.
        if (part.empty() || part.size() > 9) return std::nullopt;
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character that is not part of the number, so "3a" is
        // caught by comparing the end. It also takes a minus sign, so "-5" has to be caught by the
        // test for negative values.
        if (error != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
        parts.push_back(value);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // Two to four parts are accepted: "7" and "1.2.3.4.5" are refused.
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    // An absent part becomes -1, which sorts below 0: "1.2" turns into {1, 2, -1, -1} and "1.2.0"
    // into {1, 2, 0, -1}, so 1.2 is lower than 1.2.0 and not equal to it.
    parts.resize(4, -1);
    return parts;
}

// Absent versions are settled before parsing, so they log no warning: two of them are equal, and
// one differs from a version that is present.
bool SoftUpdateVersionComparer::AreVersionsEqual(const std::optional<std::string>& a,
                                                 const std::optional<std::string>& b) {
    if (Empty(a) && Empty(b)) return true;
    if (Empty(a) || Empty(b)) return false;
    const auto left = Parse(*a);
    const auto right = Parse(*b);
    // A version that cannot be parsed does not equal even the same text. When both fail, the
    // warning names the first.
    if (!left || !right) {
        platform::Log::Warning("[SoftUpdate] Failed to parse version: " + (!left ? *a : *b));
        return false;
    }
    return Compare(*left, *right) == 0;
}

bool SoftUpdateVersionComparer::IsVersionLessThan(const std::optional<std::string>& current,
                                                  const std::optional<std::string>& target) {
    // Without both versions there is no order, and the answer is false.
    if (Empty(current) || Empty(target)) return false;
    const auto left = Parse(*current);
    if (!left) {
        platform::Log::Warning("[SoftUpdate] Failed to parse current version: " + *current);
        return false;
    }
    const auto right = Parse(*target);
    if (!right) {
        platform::Log::Warning("[SoftUpdate] Failed to parse target version: " + *target);
        return false;
    }
    return Compare(*left, *right) < 0;
}

bool SoftUpdateVersionComparer::IsVersionInList(const std::optional<std::string>& version,
                                                const std::optional<std::vector<std::string>>& list) {
    // The check on the version matters for the list's items: AreVersionsEqual takes two empty
    // texts as equal, so an absent version would otherwise match an empty item.
    if (Empty(version) || !list || list->empty()) return false;
    for (const std::string& item : *list)
        if (AreVersionsEqual(version, item)) return true;
    return false;
}

// --- analytics ---

void SoftUpdateAnalytics::Track(const std::string& placement, const std::string& action,
                                const std::string& targetVersion) {
    platform::sdk::ContextMap context{{"placement", placement}, {"action", action}};
    // The key is left out when there is no target version, as in the reward and error events.
    if (!targetVersion.empty()) context.Set("target_version", targetVersion);
    platform::sdk::TolmicBrask::TrackCustomEventWithContext(EventName, context);
}

void SoftUpdateAnalytics::TrackUpdatePopupAction(bool hasReward, const std::string& action,
                                                 const std::string& targetVersion) {
    Track(hasReward ? "update_available_with_reward" : "update_available_with_no_reward", action, targetVersion);
}

void SoftUpdateAnalytics::TrackRewardPopupAction() {
    Track("update_reward_received", "continued", {});
}

void SoftUpdateAnalytics::TrackErrorPopupAction() {
    Track("initial_warning", "continued", {});
}

// --- service ---

SoftUpdateService::SoftUpdateService(std::shared_ptr<persistence::IRepositoryService> repository)
    : _repository(std::move(repository)) {
    BecomeInstance(this);
}

SoftUpdateService::~SoftUpdateService() {
    LeaveInstance(this);
}

int SoftUpdateService::Order() const {
    return Kettlevane::Essentials::SessionInitializableOrderConsts::SOFT_UPDATE;
}

std::string SoftUpdateService::CurrentVersion() {
    return platform::Application::version();
}

// Empty both before Initialize has read the settings and when they name no version; GetPopupToShow
// takes empty as no update target.
std::string SoftUpdateService::MinUpdateVersion() const {
    return _config && _config->MinUpdateVersion ? *_config->MinUpdateVersion : std::string();
}

platform::Task<void> SoftUpdateService::Initialize(platform::CancellationToken cancellation) {
    // Settings and save record both have to be in place before CheckVersionTransition, which looks
    // up the broken versions in one and the last known version in the other.
    _config = persistence::RemoteConfigsExtensions::GetData<SoftUpdateConfigData, SoftUpdateConfig>();
    if (_repository) {
        auto loaded = co_await _repository->Load<SoftUpdateSaveData>(cancellation);
        // Any outcome but a successful load with a record starts from a fresh one, so _saveData is
        // set from here on and the code below uses it unchecked.
        _saveData = loaded.Status == persistence::RepositoryLoadStatus::Success && loaded.Record
                        ? loaded.Record
                        : std::make_shared<SoftUpdateSaveData>();
    } else {
        _saveData = std::make_shared<SoftUpdateSaveData>();
    }
    co_await CheckVersionTransition(cancellation);
    platform::Log::Info(platform::Format("{0} Initialized. Enabled={1}, Version={2}, LastKnown={3}, PendingReward={4}",
                                         LogTag, IsEnabled() ? "True" : "False", CurrentVersion(),
                                         _saveData->lastKnownVersion.value_or(""),
                                         _saveData->pendingReward ? "True" : "False"));
}

platform::Task<void> SoftUpdateService::CheckVersionTransition(platform::CancellationToken cancellation) {
    const std::string current = CurrentVersion();
    const std::optional<std::string> previous = _saveData->lastKnownVersion;
    // With no earlier version there is no transition to judge, so the current one is recorded as
    // the starting point and no reward follows.
    if (Empty(previous)) {
        _saveData->lastKnownVersion = current;
        // A copy is handed over, so later changes to _saveData do not reach the record being
        // saved.
        if (_repository) co_await _repository->Save(std::make_shared<SoftUpdateSaveData>(*_saveData), cancellation);
        co_return;
    }
    if (SoftUpdateVersionComparer::AreVersionsEqual(previous, current)) co_return;
    // Versions are tracked and the reward noted even while the feature is off.
    if (_config && SoftUpdateVersionComparer::IsVersionInList(previous, _config->BrokenVersions) &&
        !SoftUpdateVersionComparer::IsVersionInList(current, _config->BrokenVersions)) {
        _saveData->pendingReward = true;
        platform::Log::Info("[SoftUpdate] Version transition: broken (" + *previous + ") \u2192 clean (" + current +
                            "). Reward pending.");
    }
    // The version goes into the same save as the reward flag, so the next start finds both and
    // does not count this transition again.
    _saveData->lastKnownVersion = current;
    if (_repository) co_await _repository->Save(std::make_shared<SoftUpdateSaveData>(*_saveData), cancellation);
}

// The order of the checks is the priority: reward, update, error. A player on a broken version
// below the target first gets the update pop-up; once that has been shown, and if it is not set to
// repeat at every visit, the next call answers with the error pop-up.
SoftUpdatePopupType SoftUpdateService::GetPopupToShow() const {
    if (!IsEnabled() || !_saveData) return SoftUpdatePopupType::None;
    const std::string current = CurrentVersion();
    const bool currentBroken = SoftUpdateVersionComparer::IsVersionInList(current, _config->BrokenVersions);
    // No session flag limits the reward: it stays due until GrantRewardAndClearFlag clears it, but
    // waits while the running version is itself listed as broken.
    if (_saveData->pendingReward && !currentBroken) return SoftUpdatePopupType::Reward;
    const std::string target = MinUpdateVersion();
    if (!target.empty() && SoftUpdateVersionComparer::IsVersionLessThan(current, target) &&
        (!_hasShownUpdateThisSession || _config->ShowUpdateEveryLobbyVisit))
        return SoftUpdatePopupType::Update;
    if (currentBroken && (!_hasShownErrorThisSession || _config->ShowErrorEveryLobbyVisit))
        return SoftUpdatePopupType::Error;
    return SoftUpdatePopupType::None;
}

platform::Task<void> SoftUpdateService::GrantRewardAndClearFlag(platform::CancellationToken cancellation) {
    // An amount of zero or less grants nothing and leaves the reward pending.
    if (!_saveData || !_saveData->pendingReward || !_config || _config->RewardAmount <= 0) co_return;
    // Copied before the save suspends, so the amount granted and logged is the one checked above.
    const std::int32_t amount = _config->RewardAmount;
    // Cleared before the save and the coins, so a second call that arrives while the save runs
    // finds the flag down and grants nothing.
    _saveData->pendingReward = false;
    if (_repository) co_await _repository->Save(std::make_shared<SoftUpdateSaveData>(*_saveData), cancellation);
    persistence::InventoryServiceExtensions::EarnCoins(amount, "soft_update_reward", true);
    platform::Log::Info(platform::Format("{0} Reward granted: {1} coins", LogTag, amount));
}

// The new record counts at once, while the save runs in the background. The session's shown flags
// stay as they are.
void SoftUpdateService::ResetSaveData() {
    _saveData = std::make_shared<SoftUpdateSaveData>();
    if (!_repository) return;
    // The lambda takes its data as parameters, which live in the coroutine's own frame. Captures
    // would belong to the temporary lambda object, which is gone while the save may still be
    // running.
    [](std::shared_ptr<persistence::IRepositoryService> repository,
       std::shared_ptr<SoftUpdateSaveData> record) -> platform::Task<void> {
        try {
            co_await repository->Save(std::move(record));
        } catch (...) {
            // Nobody awaits this task, so a failed save has to be logged here.
            LoggerUtils::LogException(std::current_exception(), "");
        }
    }(_repository, std::make_shared<SoftUpdateSaveData>(*_saveData))
                                                          .Forget();
}

// --- scheduler ---

void SoftUpdateScheduler::Initialize() {
    // A token that is not zero means the handler is already subscribed; a repeated call adds no
    // second one.
    if (token_) return;
    token_ = shell::MainMenuScheduledActions::OnCollectTasks.Subscribe(
        [this](shell::MainMenuScheduledActions* actions) { OnCollectTasks(actions); });
}

// Has to run before the scheduler is destroyed, because the handler captures this. Zeroing the
// token makes a second call do nothing and lets Initialize subscribe again.
void SoftUpdateScheduler::Dispose() {
    if (!token_) return;
    shell::MainMenuScheduledActions::OnCollectTasks.Unsubscribe(token_);
    token_ = 0;
}

// The result may still be null, in which case ShowWindow ends without opening anything.
WindowManager* SoftUpdateScheduler::Manager() const {
    // The window system is installed after the session's container starts: take it when the menu opens.
    return _windowManager ? _windowManager : Kettlevane::Windows::WindowSystemInstaller::Manager();
}

void SoftUpdateScheduler::OnCollectTasks(shell::MainMenuScheduledActions* actions) {
    if (!actions || !_service) return;
    const SoftUpdatePopupType type = _service->GetPopupToShow();
    if (type == SoftUpdatePopupType::None) return;
    const char* tag = type == SoftUpdatePopupType::Reward   ? "soft_update_reward"
                      : type == SoftUpdatePopupType::Update ? "soft_update_update"
                                                            : "soft_update_error";
    actions->Append(TaskAction::Builder()
                        .SetTask([this](platform::CancellationToken token) { return ShowPopupAndWait(token); })
                        .Group(Group)
                        .Priority(0)
                        .Tag(tag)
                        .Build());
}

// Asks the service again instead of keeping the type found at collection, so a pop-up that is no
// longer due when the task's turn comes is not shown. Cancellation ends the task quietly.
platform::Task<void> SoftUpdateScheduler::ShowPopupAndWait(platform::CancellationToken cancellation) {
    try {
        switch (_service ? _service->GetPopupToShow() : SoftUpdatePopupType::None) {
        case SoftUpdatePopupType::Reward:
            co_await ShowRewardWindow(cancellation);
            break;
        case SoftUpdatePopupType::Update:
            co_await ShowUpdateWindow(cancellation);
            break;
        case SoftUpdatePopupType::Error:
            co_await ShowErrorWindow(cancellation);
            break;
        default:
            break;
        }
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        // Logged and not rethrown, so a pop-up that fails ends its task normally.
        LoggerUtils::LogException(std::current_exception(), "SoftUpdate scheduler popup.");
    }
}

// Finishes only when the window has closed, so the menu task lasts as long as its pop-up. Without
// a manager or a window it ends at once and onOpened is not called.
template <typename TWindow> platform::Task<void>
SoftUpdateScheduler::ShowWindow(platform::CancellationToken cancellation, std::function<void()> onOpened) {
    WindowManager* manager = Manager();
    if (!manager) co_return;
    TWindow* window = manager->OpenWindowAsync<TWindow>(UIRootType::Local, cancellation);
    if (!window) co_return;
    // Runs once the window exists, so a failed opening does not use up the session's showing, and
    // before the wait, so a cancelled wait still counts as shown.
    if (onOpened) onOpened();
    co_await Kettlevane::Windows::WindowExtensions::WaitForWindowClosed(*window, cancellation);
}

platform::Task<void> SoftUpdateScheduler::ShowUpdateWindow(platform::CancellationToken cancellation) {
    co_await ShowWindow<SoftUpdateWindow>(cancellation, [service = _service] { service->MarkUpdateShown(); });
}

platform::Task<void> SoftUpdateScheduler::ShowRewardWindow(platform::CancellationToken cancellation) {
    // Nothing is marked here: the pending flag in the save record, not a session flag, decides
    // whether the reward is due again.
    co_await ShowWindow<SoftUpdateRewardWindow>(cancellation, {});
}

platform::Task<void> SoftUpdateScheduler::ShowErrorWindow(platform::CancellationToken cancellation) {
    co_await ShowWindow<SoftUpdateErrorWindow>(cancellation, [service = _service] { service->MarkErrorShown(); });
}

} // namespace services
