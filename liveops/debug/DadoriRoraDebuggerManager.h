// The client's debug screen for testers, built as a page of the in-app debugger (opened from the client's entry page,
// never listed on its own): the offers the client holds (active and invalid, fifty an entry page), their triggers
// with counters, the campaigns, the shop's sections and products, copies of the configuration addresses and
// documents, condition and operator checks, in-memory edits of an offer's time window, resets, a reload and the
// simulated fetch's time-out. It is built once, from the client's state when first shown; messages appear as the
// debugger's pop-up.
#pragma once

#include "liveops/features/IFeature.h"
#include "platform/core/Event.h"
#include "platform/debugger/DebuggerPage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace liveops {

class FeatureClient;
class ShopManager;

class DebugScreen final : public platform::debugger::CustomDebugger {
public:
    static constexpr const char* PageTitle = "DadoriRora Debugger";
    static constexpr int FeaturesPerPage = 50;
    static constexpr const char* NoServicesMessage = "Neither the offers nor the shop are enabled.";

    struct Message {
        std::string name, status, info;
    };

    ~DebugScreen() override;
    std::string Title() const override { return PageTitle; }
    int OrderIndex() const override { return 102; }
    void SetupScreen(platform::debugger::DebuggerScreen& screen) override;

    // Adds a message row named `text` and shows every row as the debugger's pop-up.
    void ShowTabMessage(const std::string& text);
    void ShowMessage(std::string name, std::string status, std::string info);
    void ClearTabMessage() { messages_.clear(); }
    const std::vector<Message>& messages() const { return messages_; }

    // Raised by the reset buttons. Never destroyed.
    static inline platform::Event<>& OnResetOffers = *new platform::Event<>();
    static inline platform::Event<>& OnResetCampaigns = *new platform::Event<>();

    struct Pages;
    struct TriggerButton;

private:
    void SetupOffers(const std::shared_ptr<FeatureClient>& client);
    void SetupCampaigns(const std::shared_ptr<FeatureClient>& client);
    void SetupShop(const std::shared_ptr<ShopManager>& shop);
    void SetupTriggers(const std::shared_ptr<FeatureClient>& client);
    void SetupMainButtons();
    void OffersSubHeader(const std::string& title, const std::vector<std::shared_ptr<IFeature>>& features);
    platform::debugger::DebuggerRowHandle OfferEntry(const std::shared_ptr<IFeature>& feature);
    void CopyAndTell(const std::string& text, const std::string& message);
    void SourceRows(const std::string& what, const std::string& address, std::function<std::string()> document,
                    const std::string& documentMessage);
    static std::function<std::string()> PayloadOf(const std::shared_ptr<FeatureClient>& client);

    platform::debugger::DebuggerScreen* screen_ = nullptr;
    std::vector<Message> messages_;
    std::vector<std::shared_ptr<Pages>> pages_;
    std::vector<std::shared_ptr<TriggerButton>> triggers_;
    std::weak_ptr<FeatureClient> client_;
    platform::EventToken firedToken_ = 0, resetToken_ = 0;
};

class DadoriRoraDebuggerManager {
public:
    // Builds the screen the first time (replacing any earlier one) and shows it in the debugger.
    void ShowDebugScreen();
    DebugScreen* Screen() const { return screen_.get(); }

private:
    std::shared_ptr<DebugScreen> screen_;
};

// The configuration address as shown and copied: without any user information a base might carry.
std::string DisplayableUrl(std::string_view url);

} // namespace liveops
