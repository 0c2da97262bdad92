/*
 * Mirrors an item inventory into a settings store, pays and rewards offers from it, and answers
 * display conditions from recorded show times. The activation decorator writes those times on the
 * Shown status; the countdown then reads the feature's blackboard and the rotation the global one.
 * Both operators depend on CastFields having filled their fields before Evaluate runs. The wheel's
 * functions hold no state and share one convention, slice i being centred on i times the slice
 * width.
 */
#include "liveops/demo/DemoSamples.h"

#include "liveops/client/DadoriRora.h"
#include "liveops/core/TimeProvider.h"
#include "liveops/features/FeatureStatus.h"
#include "liveops/transactions/ItemCatalog.h"
#include "liveops/transactions/Transaction.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

#include <cmath>
#include <vector>

namespace liveops::demo {

namespace {

constexpr const char* LastTimeShown = "LastTimeShown";
constexpr const char* FirstTimeShown = "FirstTimeShown";
constexpr const char* RotationFirstTimeShown = "RotationFirstTimeShown";

std::shared_ptr<IBlackboard> GlobalOr(const std::shared_ptr<IBlackboard>& given) {
    return given ? given : DadoriRora::GlobalBlackboard();
}

} // namespace

// The store is held by reference and must outlive the inventory. Empty names and amounts of 0 or
// less are skipped: "gold,,gem" yields gold and gem, each kept only if its own entry is positive.
SampleInventory::SampleInventory(platform::storage::SettingsStore& store) : store_(store) {
    const std::string keys = store_.GetString(KeysEntry, "");
    std::size_t start = 0;
    while (start < keys.size()) {
        // The last name has no comma after it, so find returns npos; min turns that into the
        // list's end and the loop stops.
        const std::size_t comma = std::min(keys.find(',', start), keys.size());
        const std::string name = keys.substr(start, comma - start);
        if (!name.empty() && store_.GetInt(name, 0) > 0) items_[name] = store_.GetInt(name, 0);
        start = comma + 1;
    }
}

int SampleInventory::Amount(const std::string& item) const {
    auto it = items_.find(item);
    return it == items_.end() ? 0 : it->second;
}

bool SampleInventory::Add(const std::string& item, int amount) {
    // The comma separates names in the stored list, so a name containing one would load back as
    // two items.
    if (item.empty() || item.find(',') != std::string::npos || amount <= 0) return false;
    const int now = items_[item] += amount;
    Write();
    changed.InvokeSafe("Sample inventory", item, now);
    return true;
}

bool SampleInventory::Remove(const std::string& item, int amount) {
    const int held = Amount(item);
    if (amount <= 0 || amount > held) return false;
    const int now = held - amount;
    if (now == 0) {
        items_.erase(item);
        // Write only sets entries for items still held, so a dropped item's entry has to be
        // deleted here.
        store_.DeleteKey(item);
    } else {
        items_[item] = now;
    }
    Write();
    changed.InvokeSafe("Sample inventory", item, now);
    return true;
}

void SampleInventory::Clear() {
    for (const auto& [name, amount] : items_)
        store_.DeleteKey(name);
    // The copy lets the events go out after memory and store are both empty: a listener asking for
    // an amount gets 0, and one that adds an item doesn't disturb this loop.
    const auto cleared = items_;
    items_.clear();
    store_.DeleteKey(KeysEntry);
    store_.Save();
    for (const auto& [name, amount] : cleared)
        changed.InvokeSafe("Sample inventory", name, 0);
}

void SampleInventory::Write() {
    std::string keys;
    for (const auto& [name, amount] : items_) {
        keys += (keys.empty() ? "" : ",") + name;
        store_.SetInt(name, amount);
    }
    store_.SetString(KeysEntry, keys);
    store_.Save();
}

SampleBridge::SampleBridge(std::shared_ptr<SampleInventory> inventory, ItemName itemName)
    : inventory_(std::move(inventory)), itemName_(std::move(itemName)) {
    if (!itemName_)
        itemName_ = [](const std::string& id) -> std::optional<std::string> {
            // The catalogue is looked up on each call, so the bridge can be built before it
            // exists. No catalogue and an unknown id both give nullopt, which makes
            // RewardingMethod refuse.
            auto catalog = ItemCatalog::Instance();
            auto item = catalog ? catalog->GetItemById(id) : std::nullopt;
            return item ? std::optional(item->name) : std::nullopt;
        };
}

bool SampleBridge::HasItemQuantity(const std::string& item, std::int32_t amount) {
    return inventory_->Amount(item) >= amount;
}

void SampleBridge::CurrencyDebit(const std::string& currency, std::int32_t amount) {
    inventory_->Remove(currency, amount);
}

void SampleBridge::PurchaseIAP(const std::string& productId) {
    platform::sdk::TolmicBrask::Purchase(productId);
}

bool SampleBridge::RewardingMethod(Transaction& transaction) {
    const auto* rewards = transaction.Rewards();
    // A transaction without rewards counts as granted.
    if (!rewards || !*rewards || (*rewards)->empty()) return true;
    // Resolve every line before granting any, so a reward is granted whole or not at all.
    std::vector<std::pair<std::string, int>> plan;
    for (const auto& line : **rewards) {
        auto name = itemName_(line.itemId);
        if (!name) return false;
        plan.emplace_back(*name, line.quantity);
    }
    for (const auto& [name, quantity] : plan)
        inventory_->Add(name, quantity);
    return true;
}

void CountdownOperator::CastFields(const Values& values) {
    // The alternatives are checked before std::get, which throws on a mismatch. On failure the
    // previous minutes and flag stay as they were.
    _isValid = values.size() == 2 && values[0] && values[1] && std::holds_alternative<std::int32_t>(*values[0]) &&
               std::holds_alternative<bool>(*values[1]);
    if (!_isValid) {
        _errorMessage = "Operator " + Key() + " requires a number of minutes and a reset flag.";
        return;
    }
    minutes_ = std::get<std::int32_t>(*values[0]);
    resetAtEndOfDay_ = std::get<bool>(*values[1]);
}

bool CountdownOperator::Evaluate(IBlackboard* blackboard) {
    if (!blackboard || !blackboard->HasKey(LastTimeShown)) return true;
    const platform::DateTime last = blackboard->Get<platform::DateTime>(LastTimeShown);
    const platform::DateTime now = TimeProvider::Now();
    if (resetAtEndOfDay_ && last.Date() < now.Date()) return true;
    // The limit is exclusive: with 30 minutes and a last show at 12:00:00, 12:29:59 passes and
    // 12:30:00 fails. With the flag set the minutes play no part, and only a later date passes.
    if (!resetAtEndOfDay_ && now - last < platform::TimeSpan::FromMinutes(minutes_)) return true;
    _errorMessage = platform::Format("Countdown of {0} minutes has been reach since last show at {1}.", minutes_,
                                     last.ToString("yyyy-MM-dd HH:mm:ss"));
    return false;
}

void RotationOperator::CastFields(const Values& values) {
    _isValid = values.size() == 3;
    for (const auto& value : values)
        _isValid = _isValid && value && std::holds_alternative<std::int32_t>(*value);
    if (_isValid) {
        index_ = IntAt(values, 0);
        count_ = IntAt(values, 1);
        const int recurrence = IntAt(values, 2);
        // The count is the highest index, not the number of slots: a count of 2 allows indexes 0,
        // 1 and 2.
        _isValid = count_ >= 0 && index_ >= 0 && index_ <= count_ && (recurrence == 0 || recurrence == 1);
        recurrence_ = static_cast<RotationRecurrance>(recurrence);
    }
    if (!_isValid) _errorMessage = "Operator " + Key() + " requires an index, a count and a recurrence (0 or 1).";
}

bool RotationOperator::Evaluate(IBlackboard*) {
    auto global = GlobalOr(global_);
    // Until a rotation start is recorded, elapsed stays 0 and only index 0 passes.
    std::int64_t elapsed = 0;
    if (global && global->HasKey(RotationFirstTimeShown)) {
        const platform::DateTime first = global->Get<platform::DateTime>(RotationFirstTimeShown);
        // Comparing dates makes the rotation step at midnight: a start at 23:00 is one day old at
        // 01:00. Weekly, 10 days give week 1.
        const double days = std::floor((TimeProvider::Now().Date() - first.Date()).TotalDays());
        elapsed = static_cast<std::int64_t>(recurrence_ == RotationRecurrance::Weekly ? std::floor(days / 7) : days);
    }
    const std::int64_t period = count_ + 1;
    // C++'s % keeps the dividend's sign, so a clock set before the start needs the second step:
    // with a period of 3, -1 becomes 2. Going forward, day 4 gives 1.
    const int actual = static_cast<int>(((elapsed % period) + period) % period);
    if (actual == index_) return true;
    _errorMessage = platform::Format("Not in rotation period \nTarget rotation {0} / {1}\nActual rotation {2} / {3}",
                                     index_, count_, actual, count_);
    return false;
}

ActivationDecorator::ActivationDecorator(std::shared_ptr<IBlackboard> featureBlackboard,
                                         std::shared_ptr<IBlackboard> global)
    : BaseDecorator(std::move(featureBlackboard)), global_(std::move(global)) {}

void ActivationDecorator::OnStatusChanged(const std::string& status, IFeature& feature) {
    if (status != ToString(FeatureStatus::Shown) || !_blackboard) return;
    const platform::DateTime now = TimeProvider::Now();
    for (const auto& tag : feature.Tags())
        if (platform::Strings::ToLower(tag).rfind("rotation", 0) == 0) {
            auto global = GlobalOr(global_);
            // The start is shared by all rotating offers, so a later one must not move it, or
            // every rotation would shift.
            if (global && !global->HasKey(RotationFirstTimeShown)) global->Set(RotationFirstTimeShown, now);
            break;
        }
    if (!_blackboard->HasKey(FirstTimeShown)) _blackboard->Set(FirstTimeShown, now);
    _blackboard->Set(LastTimeShown, now);
}

// The global rotation start stays, since other offers count from it.
void ActivationDecorator::Reset() {
    if (!_blackboard) return;
    _blackboard->Remove(FirstTimeShown);
    _blackboard->Remove(LastTimeShown);
}

// Slice 2 of 8 with jitter 1 and 8 turns gives 90 + 11.25 + 2880 = 2981.25 degrees. A quarter
// width stays inside the slice, whose edges lie half a width from its centre.
double WheelOfFortune::FinalAngle(int slice, int sliceCount, double jitter, int extraTurns) {
    if (sliceCount <= 0) return 360.0 * extraTurns;
    const double width = 360.0 / sliceCount;
    jitter = std::clamp(jitter, -1.0, 1.0);
    return slice * width + jitter * 0.25 * width + 360.0 * extraTurns;
}

int WheelOfFortune::SliceAt(double angle, int sliceCount) {
    if (sliceCount <= 0) return -1;
    const double width = 360.0 / sliceCount;
    // Adding half a width moves the slice edges onto multiples of the width. For 2981.25 and 8
    // slices, 3003.75 wraps to 123.75, and 123.75 / 45 truncates to slice 2.
    double within = std::fmod(angle + width / 2, 360.0);
    // fmod keeps the sign of a negative angle: with 4 slices, -50 becomes -5, then 355, which is
    // slice 3.
    if (within < 0) within += 360.0;
    // The modulo keeps the index in range if rounding brings the quotient up to sliceCount.
    return static_cast<int>(within / width) % sliceCount;
}

// Clamping holds the wheel at its final angle once time runs past the end. Halfway through the
// time, 1 - 0.5³ = 0.875 of the turn is done.
double WheelOfFortune::Ease(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return 1 - std::pow(1 - t, 3);
}

} // namespace liveops::demo
