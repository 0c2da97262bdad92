// The client's sample integration, run only as its own demonstration scene: an inventory kept in a settings store of
// its own, a bridge over it, the two sample operators ("Countdown", "Rotation"), the sample decorator that records
// when offers were shown, and the wheel of fortune's arithmetic. Nothing of the game calls it.
#pragma once

#include "liveops/client/IDadoriRoraBridge.h"
#include "liveops/decorators/DecoratorFactory.h"
#include "liveops/operators/BaseOperator.h"
#include "platform/core/Event.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/DateTime.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace liveops::demo {

// Item name -> amount. "InventoryKeys" lists the names separated by ","; each name is an integer entry of its amount.
// Every change rewrites them and saves the store.
class SampleInventory {
public:
    static constexpr const char* KeysEntry = "InventoryKeys";

    explicit SampleInventory(platform::storage::SettingsStore& store);
    int Amount(const std::string& item) const;
    const std::map<std::string, int>& Items() const { return items_; }
    // A non-positive amount changes nothing (false).
    bool Add(const std::string& item, int amount);
    // False, nothing changed, when more is asked than is held; an amount reaching 0 drops the item.
    bool Remove(const std::string& item, int amount);
    void Clear();

    // (item, new amount): labels refresh on it.
    platform::Event<const std::string&, int> changed;

private:
    void Write();

    platform::storage::SettingsStore& store_;
    std::map<std::string, int> items_;
};

// The sample bridge: currencies and rewards in the sample inventory, store purchases through the publisher SDK.
class SampleBridge final : public IDadoriRoraBridge {
public:
    using ItemName = std::function<std::optional<std::string>(const std::string& itemId)>;

    // `itemName` finds an item of the offers configuration by id (by default the client's catalogue).
    explicit SampleBridge(std::shared_ptr<SampleInventory> inventory, ItemName itemName = {});
    bool HasItemQuantity(const std::string& item, std::int32_t amount) override;
    void CurrencyDebit(const std::string& currency, std::int32_t amount) override;
    void PurchaseIAP(const std::string& productId) override;
    // Every line resolved first: one missing from the configuration grants nothing (false).
    bool RewardingMethod(Transaction& transaction) override;
    bool ValidateFeature(IFeature&) override { return true; }

private:
    std::shared_ptr<SampleInventory> inventory_;
    ItemName itemName_;
};

// countdown(minutes, resetAtEndOfDay): reads the feature's "LastTimeShown". With the reset flag it passes once that
// date lies before today; otherwise while less than the span has passed since it. Never shown passes.
class CountdownOperator final : public BaseOperator {
public:
    std::string Key() const override { return "Countdown"; }
    bool Evaluate(IBlackboard* blackboard) override;
    int Minutes() const { return minutes_; }

protected:
    std::vector<FieldType> FieldTypes() const override { return {FieldType::Int, FieldType::Bool}; }
    void CastFields(const Values& values) override;

private:
    int minutes_ = 0;
    bool resetAtEndOfDay_ = false;
};

enum class RotationRecurrance { Daily = 0, Weekly = 1 };

// rotation(index, count, recurrence): the days (or weeks) since the global "RotationFirstTimeShown", modulo
// count + 1, must equal the index.
class RotationOperator final : public BaseOperator {
public:
    // `global` is the client's global blackboard unless given.
    explicit RotationOperator(std::shared_ptr<IBlackboard> global = nullptr) : global_(std::move(global)) {}
    std::string Key() const override { return "Rotation"; }
    bool Evaluate(IBlackboard* blackboard) override;

protected:
    std::vector<FieldType> FieldTypes() const override { return {FieldType::Int, FieldType::Int, FieldType::Int}; }
    void CastFields(const Values& values) override;

private:
    std::shared_ptr<IBlackboard> global_;
    int index_ = 0, count_ = 0;
    RotationRecurrance recurrence_ = RotationRecurrance::Daily;
};

// On "Shown": the global "RotationFirstTimeShown" once when a tag starts with "rotation" (any case), the feature's
// "FirstTimeShown" once and "LastTimeShown" every time. Reset removes the feature's two entries.
class ActivationDecorator final : public BaseDecorator {
public:
    ActivationDecorator(std::shared_ptr<IBlackboard> featureBlackboard, std::shared_ptr<IBlackboard> global = nullptr);
    void OnStatusChanged(const std::string& status, IFeature& feature) override;
    void Reset() override;

private:
    std::shared_ptr<IBlackboard> global_;
};

// The wheel: one slice of 360 / count degrees per reward.
struct WheelOfFortune {
    static constexpr double SpinSeconds = 1.5;
    // The rewarded slice's angle, a random offset of up to a quarter slice either way (`jitter` in [-1, 1]) and 8 or
    // 9 extra turns.
    static double FinalAngle(int slice, int sliceCount, double jitter, int extraTurns);
    // The slice under the pointer at `angle` degrees.
    static int SliceAt(double angle, int sliceCount);
    // The decelerating curve the wheel follows: 0 at 0, 1 at 1.
    static double Ease(double t);
};

} // namespace liveops::demo
