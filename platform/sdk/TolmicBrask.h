// The publisher SDK as the game calls it: a static facade over the process-wide SdkBackend. SetBackend installs a
// configured or scripted backend; Reset (tests) returns to a fresh in-memory one.
#pragma once

#include "platform/sdk/detail/SdkBackend.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::sdk {

// Holds no state of its own: each call looks the backend up again, so a backend installed between
// two calls receives the second one. Subscriptions stay with the backend that was current when
// they were made, while an unsubscribe goes to whichever is current at that moment. Give a token
// back before SetBackend or Reset replaces the backend that issued it.
class TolmicBrask {
public:
    // Builds a default SdkBackend when the slot is empty, so there is an object to return even
    // before SetBackend was called. The reference is borrowed from the slot: fetch it again rather
    // than storing it, because SetBackend and Reset drop the slot's ownership and may destroy the
    // object.
    static SdkBackend& Backend();
    // Shares ownership with the caller and releases the previous backend. Null is accepted and
    // acts like Reset, since the next Backend() call finds an empty slot.
    static void SetBackend(std::shared_ptr<SdkBackend> backend);
    // Only empties the slot; the fresh backend is built by the next call that needs one. If other
    // code still holds a shared_ptr to the old backend, that object lives on but no longer
    // receives calls made through this class.
    static void Reset();

    // Initialisation
    static EventToken SubscribeOnInitFinishedEvent(std::function<void(const InitFinishedResult&)> callback) {
        return Backend().SubscribeOnInitFinishedEvent(std::move(callback));
    }
    static void UnSubscribeOnInitFinishedEvent(EventToken token) { Backend().UnSubscribeOnInitFinishedEvent(token); }
    static void OnGameInteractable() { Backend().OnGameInteractable(); }

    // Ads
    static void ShowInterstitial(std::function<void(bool)> callback, bool ignoreConditions, const std::string& type) {
        Backend().GetAds().ShowInterstitial(std::move(callback), ignoreConditions, type);
    }
    static bool IsRewardedVideoAvailable() { return Backend().GetAds().IsRewardedVideoAvailable(); }
    static bool IsRewardedVideoAvailable(const std::string& placement) {
        return Backend().GetAds().IsRewardedVideoAvailable(placement);
    }
    static void ShowRewardedVideo(std::function<void(bool)> callback, const std::string& placement) {
        Backend().GetAds().ShowRewardedVideo(std::move(callback), placement);
    }
    static void OnRewardedVideoButtonShown(const std::string& placement) {
        Backend().GetAds().OnRewardedVideoButtonShown(placement);
    }
    static EventToken SubscribeOnRewardedVideoLoaded(std::function<void()> callback) {
        // Subscribes straight on the event object inside the ads part, so the token belongs to
        // this event and must go back through the matching UnSubscribe method, not the one for
        // NotAvailable.
        return Backend().GetAds().OnRewardedVideoLoaded.Subscribe(std::move(callback));
    }
    static void UnSubscribeOnRewardedVideoLoaded(EventToken token) {
        Backend().GetAds().OnRewardedVideoLoaded.Unsubscribe(token);
    }
    static EventToken SubscribeOnRewardedVideoNotAvailable(std::function<void()> callback) {
        return Backend().GetAds().OnRewardedVideoNotAvailable.Subscribe(std::move(callback));
    }
    static void UnSubscribeOnRewardedVideoNotAvailable(EventToken token) {
        Backend().GetAds().OnRewardedVideoNotAvailable.Unsubscribe(token);
    }

    // Analytics
    static void TrackCustomEvent(const std::string& name, const std::optional<ContextMap>& properties,
                                 const std::optional<std::string>& eventType,
                                 const std::optional<std::vector<AnalyticsProvider>>& providers,
                                 const ContextMap& context) {
        // An absent optional is passed on as absent, which keeps "not given" distinct from an
        // empty map, string or list.
        Backend().Analytics().TrackCustomEvent(name, properties, eventType, providers, context);
    }
    static void
    TrackCustomEventWithContext(const std::string& name, const ContextMap& context,
                                const std::optional<std::string>& eventType = std::nullopt,
                                const std::optional<std::vector<AnalyticsProvider>>& providers = std::nullopt) {
        // The caller's map travels in the last argument as context, and properties are passed as
        // absent. Swapping the two would still compile, because a ContextMap converts to the
        // optional.
        Backend().Analytics().TrackCustomEvent(name, std::nullopt, eventType, providers, context);
    }
    // Start and finish go to the backend itself, whereas item transactions below go directly to
    // its analytics part.
    static void OnGameStarted(const GameStartedParameters& parameters) { Backend().OnGameStarted(parameters); }
    static void OnGameFinished(const GameFinishedParameters& parameters) { Backend().OnGameFinished(parameters); }
    static void OnItemTransaction(const ItemTransactionParameters& parameters) {
        Backend().Analytics().OnItemTransaction(parameters);
    }
    // No value clears the key; no event names applies it to every event.
    static void AddTANSessionContextParameter(const std::string& key, std::optional<ContextValue> value,
                                              std::optional<std::vector<std::string>> eventNames = std::nullopt) {
        Backend().Analytics().AddSessionContextParameter(key, std::move(value), std::move(eventNames));
    }
    // Chosen for string literals and for a plain nullptr, so callers need not build a ContextValue
    // themselves. A null pointer becomes an absent value and therefore clears the key.
    static void AddTANSessionContextParameter(const std::string& key, const char* value,
                                              std::optional<std::vector<std::string>> eventNames = std::nullopt) {
        // The text is copied into a std::string first, so the pointer need not stay valid after
        // the call. Since the argument is now an optional, this resolves to the overload above and
        // does not recurse: "hard" arrives as a ContextValue holding a string, null as nullopt.
        AddTANSessionContextParameter(key, value ? std::optional<ContextValue>(std::string(value)) : std::nullopt,
                                      std::move(eventNames));
    }
    static void TrackAttributionEvent(const std::string& token) { Backend().TrackAttributionEvent(token); }
    static EventToken SubscribeOnAttributionChanged(std::function<void(const AttributionInfo&)> callback) {
        return Backend().SubscribeOnAttributionChanged(std::move(callback));
    }
    static void UnSubscribeOnAttributionChanged(EventToken token) { Backend().UnSubscribeOnAttributionChanged(token); }
    static std::string AnalyticsUserId() { return Backend().AnalyticsUserId(); }
    static std::string AttributionUserId() { return Backend().AttributionUserId(); }

    // Crash reporting (never throws)
    static void LogException(const std::exception& e) noexcept { Backend().Crash().LogException(e); }
    // For exceptions of unknown type, such as std::current_exception() inside catch (...). In all
    // these methods noexcept means that an exception escaping the body ends the process through
    // std::terminate, so the reporter has to handle its own failures.
    static void LogException(std::exception_ptr e) noexcept { Backend().Crash().LogException(std::move(e)); }
    static void LogCrashReportingMessage(const std::string& message) noexcept {
        Backend().Crash().LogCrashReportingMessage(message);
    }
    static void SetCrashReportingCustomData(const std::string& key, const std::string& value) noexcept {
        Backend().Crash().SetCrashReportingCustomData(key, value);
    }
    static void LeaveBreadcrumb(const std::string& text) noexcept { Backend().Crash().LeaveBreadcrumb(text); }

    // Remote configuration
    template <typename T> static std::optional<T> GetItem() { return Backend().Remote().GetItem<T>(); }
    // The caller supplies the reader that copies the JSON into a T and reports through its bool. T
    // cannot be deduced from a lambda through std::function, so it has to be named, as in
    // GetItem<MyConfig>(reader).
    template <typename T> static std::optional<T> GetItem(const std::function<bool(const nlohmann::json&, T&)>& fill) {
        return Backend().Remote().GetItem<T>(fill);
    }

    // Store
    static IAPInitializationState GetIAPStatus() { return Backend().GetStore().GetIAPStatus(); }
    static EventToken SubscribeToOnIAPStatusUpdate(std::function<void(IAPInitializationState)> callback) {
        return Backend().GetStore().OnIAPStatusUpdate.Subscribe(std::move(callback));
    }
    static void UnsubscribeToOnIAPStatusUpdate(EventToken token) {
        Backend().GetStore().OnIAPStatusUpdate.Unsubscribe(token);
    }
    // Ownership is shared, so the caller may drop its own pointer after handing the delegate over.
    static void RegisterPurchaseDelegate(std::shared_ptr<IPurchaseDelegate> purchaseDelegate) {
        Backend().GetStore().RegisterPurchaseDelegate(std::move(purchaseDelegate));
    }
    static void Purchase(const PurchaseBundle& bundle) { Backend().GetStore().Purchase(bundle); }
    // Wraps the id in a bundle so that both overloads enter the same store call.
    static void Purchase(const std::string& productId) { Backend().GetStore().Purchase(PurchaseBundle(productId)); }
    static void RestorePurchases(std::function<void(RestoreResult)> callback) {
        Backend().GetStore().RestorePurchases(std::move(callback));
    }
    static std::string GetLocalizedProductPrice(const std::string& productId) {
        return Backend().GetStore().GetLocalizedProductPrice(productId);
    }
    static std::optional<LocalizedPriceInfo> GetLocalizedProductPriceInfo(const std::string& productId) {
        return Backend().GetStore().GetLocalizedProductPriceInfo(productId);
    }

    // Premium, privacy, debug access
    static void EnablePremium() { Backend().EnablePremium(); }
    static bool IsPremium() { return Backend().IsPremium(); }
    // Reaches the same Privacy object on which InstallDesktopPanels sets the desktop presenter.
    static void ShowGDPRSettings() { Backend().GetPrivacy().ShowGDPRSettings(); }
    static bool IsDebugAccessGranted() { return Backend().IsDebugAccessGranted(); }

    // Looked up through the current backend on each call, so do not keep the reference across
    // SetBackend or Reset.
    static MainThreadExecutor& MainThread() { return Backend().Executor(); }
};

// The player's store purchases.
struct UserPurchasedProducts {
    static int PurchaseCount() { return TolmicBrask::Backend().GetStore().PurchaseCount(); }
    // Returns a vector by value, which the caller can keep or change without touching the store's
    // list.
    static std::vector<ProductReceivedInfo> Products() { return TolmicBrask::Backend().GetStore().PurchasedProducts(); }
};

struct AppInfo {
    static void OpenStore() { TolmicBrask::Backend().OpenStore(); }
};

} // namespace platform::sdk
