// Sections: text helpers (joins, numbers, condition verdicts, a feature's document, sizes, days, addresses); the
// rows' data (features, items, products, sections); DebugScreen: messages, set-up and main buttons, offers,
// triggers, campaigns, shop; DadoriRoraDebuggerManager::ShowDebugScreen.

#include "liveops/debug/DadoriRoraDebuggerManager.h"

#include "liveops/client/DadoriRora.h"
#include "liveops/conditions/FrequencyConditions.h"
#include "liveops/conditions/PurchaseConditions.h"
#include "liveops/conditions/TimeConditions.h"
#include "liveops/config/ConfigLoader.h"
#include "liveops/config/ConfigResponse.h"
#include "liveops/features/FeatureStatus.h"
#include "liveops/features/NPO.h"
#include "liveops/features/Spin.h"
#include "platform/debugger/DebuggerRegistry.h"
#include "platform/json/Record.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace liveops {

using platform::debugger::DebuggerRegistry;
using platform::debugger::DebuggerRowHandle;
using platform::debugger::DebuggerScreen;

namespace {

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    return platform::Strings::Join(separator, parts);
}

std::string Lower(const std::string& text) {
    return platform::Strings::ToLower(text);
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// An active or invalid offer of the client by id.
std::shared_ptr<IFeature> FindFeature(FeatureClient& client, const std::string& id) {
    // The active list is searched first, so an id present in both lists gives the active feature.
    // Null entries are skipped.
    for (auto* list : {&client.GetActiveFeatures(), &client.GetInvalidFeatures()})
        for (const auto& feature : *list)
            if (feature && feature->id() == id) return feature;
    return nullptr;
}

// Accepts a whole decimal int and nothing else: "42" and "-1" pass, while "", " 42", "+42" and a
// number too large for int give nullopt.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first foreign character without an error, so "42 ms" would read as
    // 42 if the end pointer were not compared with the end of the text.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The name comes from the runtime class and goes into both the copied data and the verdict popups.
// A condition of another class is called just "Condition".
std::string ConditionName(const ICondition& condition) {
    if (dynamic_cast<const FrequencyConditions*>(&condition)) return "FrequencyConditions";
    if (dynamic_cast<const PurchaseConditions*>(&condition)) return "PurchaseConditions";
    if (dynamic_cast<const TimeConditions*>(&condition)) return "TimeConditions";
    return "Condition";
}

// Shared by conditions and operators, so a re-evaluated condition is also introduced as
// "Operator", for example "Operator TimeConditions".
std::string Verdict(const std::string& name, bool result, const std::string& error) {
    return platform::Format("Operator {0}\nevaluated to {1}\n with error message:\n{2}", name, TrueFalse(result),
                            error);
}

// What the entry's copy button hands out: the values the screen shows, never a setting of the deployment.
struct FeatureData {
    // FeatureJson fills these by position. Neighbouring members share a type, so a changed order
    // here would still compile there and put values under the wrong keys.
    std::string id, name, type, status, campaign;
    std::vector<std::string> triggers, tags, conditions, operators;
    // The JSON writer gets its keys and values from this list, so a member left out here is
    // missing from the copied text.
    template <class V> void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("type", type);
        v("status", status);
        v("campaign", campaign);
        v("triggers", triggers);
        v("tags", tags);
        v("conditions", conditions);
        v("operators", operators);
    }
};

std::string FeatureJson(IFeature& feature) {
    FeatureData data{feature.id(),
                     feature.name(),
                     feature.type(),
                     feature.Status(),
                     feature.campaign(),
                     feature.triggers(),
                     feature.Tags(),
                     {},
                     {}};
    // Conditions and operators start as empty lists above and are filled here with text: the class
    // name for a condition, ToString for an operator.
    for (const auto& condition : feature.Conditions())
        if (condition) data.conditions.push_back(ConditionName(*condition));
    for (const auto& op : feature.Operators())
        if (op) data.operators.push_back(op->ToString());
    return platform::json::WriteTextIndented(data);
}

struct ItemData {
    std::string id, name;
    int quantity = 0;
    template <class V> void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("quantity", quantity);
    }
};

// SetupShop fills this by position, so the declaration order matters. It differs from the order in
// Fields: size is declared before position but listed after it.
struct ProductData {
    std::string id, name, priceType, appleProductId, androidProductId, size;
    int position = 0;
    std::string rewardName;
    std::vector<ItemData> rewards;
    template <class V> void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("priceType", priceType);
        v("appleProductId", appleProductId);
        v("androidProductId", androidProductId);
        v("position", position);
        v("size", size);
        v("rewardName", rewardName);
        v("rewards", rewards);
    }
};

// A section holds its products and each product its reward items, so writing one SectionData gives
// the whole tree.
struct SectionData {
    std::string id, name;
    int position = 0;
    std::vector<ProductData> products;
    template <class V> void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("position", position);
        v("products", products);
    }
};

const char* SizeName(shop::Product::Size size) {
    switch (size) {
    case shop::Product::Size::SMALL:
        return "SMALL";
    case shop::Product::Size::MEDIUM:
        return "MEDIUM";
    case shop::Product::Size::LARGE:
        return "LARGE";
    case shop::Product::Size::EXTRA_LARGE:
        return "EXTRA_LARGE";
    }
    // Reached only by a value outside the four enumerators, which is then shown as the largest
    // size.
    return "EXTRA_LARGE";
}

// Takes a number from 0 to 6 or a full English day name in any letter case, ignoring spaces around
// it: "1" and " Monday " both give the value 1. "mon" and "7" give nullopt.
std::optional<platform::DayOfWeek> ParseDay(std::string text) {
    // The index in this list becomes the DayOfWeek value, so the order must agree with the enum
    // and with the list in DayNames.
    static const char* names[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
    text.erase(0, text.find_first_not_of(' '));
    // For text made only of spaces the line above has already erased everything; find_last_not_of
    // then gives npos, npos + 1 wraps to 0, and erasing from 0 is valid on the empty string.
    text.erase(text.find_last_not_of(' ') + 1);
    if (auto number = ParseInt(text); number && *number >= 0 && *number <= 6)
        return static_cast<platform::DayOfWeek>(*number);
    const std::string lower = Lower(text);
    for (int i = 0; i < 7; ++i)
        if (lower == names[i]) return static_cast<platform::DayOfWeek>(i);
    return std::nullopt;
}

// Writes the form that the Days field reads back, for example "Monday,Friday". The enum value is
// used as the index, so each day must lie between 0 and 6.
std::string DayNames(const std::vector<platform::DayOfWeek>& days) {
    static const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    std::vector<std::string> parts;
    for (auto day : days)
        parts.push_back(names[static_cast<int>(day)]);
    return Joined(parts, ",");
}

} // namespace

std::string DisplayableUrl(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return std::string(url);
    const auto authorityStart = scheme + 3;
    // The host part ends at the first "/", "?" or "#", or at the end of the text when there is
    // none. Without this limit an "@" in a path or query would be taken for the end of the user
    // information.
    const auto authorityEnd = std::min(url.find_first_of("/?#", authorityStart), url.size());
    const auto at = url.substr(authorityStart, authorityEnd - authorityStart).rfind('@');
    if (at == std::string_view::npos) return std::string(url);
    return std::string(url.substr(0, authorityStart)) + std::string(url.substr(authorityStart + at + 1));
}

// One list of offers shown fifty at a time: every entry is built once and only the current page's are visible.
struct DebugScreen::Pages {
    std::vector<DebuggerRowHandle> entries; // each entry's foldout
    int page = 0;
    DebuggerRowHandle counter, previous, next;

    int Count() const { return static_cast<int>(entries.size()); }
    // Rounds up: with 50 per page, 120 entries give (120 + 49) / 50 = 3 pages, and an empty list
    // gives 0.
    int PageCount() const { return (Count() + FeaturesPerPage - 1) / FeaturesPerPage; }
    // Does not check the index; the Previous and Next buttons test the range before they call it.
    void Show(int index) {
        page = index;
        for (int i = 0; i < Count(); ++i) {
            // Pages count from zero, so with 50 per page, page 2 covers entries 100 to 149. The
            // loop stops at Count, so a short last page needs no special case. The counter adds
            // one for the reader and shows "3/3".
            const bool visible = i >= FeaturesPerPage * page && i < FeaturesPerPage * (page + 1);
            entries[static_cast<std::size_t>(i)].SetVisible(visible);
        }
        counter.SetText(std::to_string(page + 1) + "/" + std::to_string(PageCount()));
    }
};

// The count starts from the stored trigger count, then follows the client's fired event and goes
// back to zero on OnResetOffers.
struct DebugScreen::TriggerButton {
    std::string trigger;
    int counter = 0;
    DebuggerRowHandle button, count;
    void Shown() const { count.SetText(std::to_string(counter)); }
};

// Both subscriptions capture this, so they have to go before the screen does. The client is held
// weakly and may already be gone, and the tokens are set only when SetupTriggers has run.
DebugScreen::~DebugScreen() {
    if (auto client = client_.lock(); client && firedToken_) client->eventFired.Unsubscribe(firedToken_);
    if (resetToken_) OnResetOffers.Unsubscribe(resetToken_);
}

// Only stores the message; it becomes visible with the next ShowTabMessage. The trigger buttons
// use this to collect one line per offer before opening the popup.
void DebugScreen::ShowMessage(std::string name, std::string status, std::string info) {
    messages_.push_back({std::move(name), std::move(status), std::move(info)});
}

// Appends the text and then shows the whole list, so messages stored earlier appear above it in
// the same popup.
void DebugScreen::ShowTabMessage(const std::string& text) {
    ShowMessage(text, "", "");
    std::string body;
    for (const auto& m : messages_) {
        std::string line = m.name;
        // Empty parts leave no separator behind: "Offer A", "Active" and "" give "Offer A |
        // Active".
        for (const auto* part : {&m.status, &m.info})
            if (!part->empty()) line += " | " + *part;
        if (!body.empty()) body += "\n";
        body += line;
    }
    if (screen_) screen_->ShowPopup(PageTitle, body);
}

void DebugScreen::CopyAndTell(const std::string& text, const std::string& message) {
    // Prefers the debugger that shows this screen and falls back to the shared registry when the
    // screen is not set or has no debugger.
    const auto* debugger = screen_ && screen_->debugger() ? screen_->debugger() : &DebuggerRegistry::Instance();
    debugger->CopyToClipboard(text);
    ShowTabMessage(message);
}

std::function<std::string()> DebugScreen::PayloadOf(const std::shared_ptr<FeatureClient>& client) {
    // Held weakly, so a copy button does not prolong the client's life. The payload is read at the
    // click, and a client that is gone by then gives an empty string.
    return [weak = std::weak_ptr(client)] {
        auto alive = weak.lock();
        return alive ? alive->payload() : std::string();
    };
}

// A configuration's address (shown and copied without user information) and its document, copied on request.
void DebugScreen::SourceRows(const std::string& what, const std::string& address, std::function<std::string()> document,
                             const std::string& documentMessage) {
    const std::string url = DisplayableUrl(address);
    screen_->AddLabel("<b>" + what + " URL:</b>  " + url);
    screen_->AddButton("Copy " + what + " URL",
                       [this, url, what] { CopyAndTell(url, what + " URL copied to clipboard"); });
    // The document function runs at the click, while the address was fixed when the row was made.
    screen_->AddButton("Copy " + what + " JSON",
                       [this, document, documentMessage] { CopyAndTell(document(), documentMessage); });
}

void DebugScreen::SetupScreen(DebuggerScreen& screen) {
    // Set before anything else, because the Setup methods add their rows through screen_.
    screen_ = &screen;
    // Missing settings count as both services being off.
    const auto settings = DadoriRora::Settings();
    const bool offers = settings && settings->isOfferEnabled;
    const bool shop = settings && settings->isShopEnabled;
    screen.AddButton("Close", [&screen] { screen.CloseDebugger(); });
    if (!offers && !shop) {
        screen.AddLabel(NoServicesMessage);
        return;
    }
    // Added only when at least one service is on; with both off the page ends at the Close button
    // and the notice.
    SetupMainButtons();
    if (offers) {
        SetupOffers(DadoriRora::GetFeatureClient());
        SetupCampaigns(DadoriRora::GetFeatureClient());
    }
    if (shop) SetupShop(DadoriRora::ShopManager());
}

void DebugScreen::SetupMainButtons() {
    auto& screen = *screen_;
    screen.AddButton("Reset Offers", [this] {
        // The client is looked up at the click and not captured, so the button acts on the current
        // one. Without a client nothing is reset, but the message and the event still follow.
        if (auto client = DadoriRora::GetFeatureClient()) {
            for (const auto& feature : client->GetActiveFeatures()) {
                for (const auto& condition : feature->Conditions())
                    if (condition) condition->Reset();
                // The class and the exact type text must both match, so a feature of the NPO class
                // with another type has only its conditions reset.
                if (auto npo = std::dynamic_pointer_cast<NPO>(feature); npo && feature->type() == "NPO") npo->Reset();
            }
            client->ResetCampaigns();
        }
        ShowTabMessage("All offers have been reset");
        // The subscription made in SetupTriggers answers this event by setting the counts beside
        // the trigger buttons to zero.
        OnResetOffers.InvokeSafe("DadoriRora debugger: reset offers");
    });
    screen.AddButton("Reset Campaigns", [this] {
        if (auto client = DadoriRora::GetFeatureClient()) client->ResetCampaigns();
        ShowTabMessage("All campaigns have been reset");
        // A separate event from the one Reset Offers raises, so it does not zero the trigger
        // counts on this page.
        OnResetCampaigns.InvokeSafe("DadoriRora debugger: reset campaigns");
    });
    screen.AddButton("Hot Reload", [this] {
        auto reload = DadoriRora::Reload();
        (void)reload;
        ShowTabMessage("DadoriRora Hot Reloaded");
    });
    const std::string placeholder = std::to_string(ConfigResponse::DefaultTimeoutMs);
    // A time-out of 0 is shown as an empty field, both at first and when the value is read back.
    // The default is named in the label underneath.
    screen.AddInputField(
        "Simulation Timeout (ms)",
        DebuggerSimulationTimeout::Timeout ? std::to_string(DebuggerSimulationTimeout::Timeout) : "",
        [](const std::string& text) {
            // Text that is not a whole int, such as "500 ms" or an empty field, is logged and
            // leaves the earlier time-out in place.
            if (auto value = ParseInt(text))
                DebuggerSimulationTimeout::Timeout = *value;
            else
                platform::Log::Error("Invalid input. Please enter a valid integer.");
        },
        [] {
            return DebuggerSimulationTimeout::Timeout ? std::to_string(DebuggerSimulationTimeout::Timeout)
                                                      : std::string();
        });
    screen.AddLabel("Default time-out: " + placeholder + " ms");
    screen.AddSeparator(10);
}

void DebugScreen::SetupOffers(const std::shared_ptr<FeatureClient>& client) {
    auto& screen = *screen_;
    screen.BeginFoldout("Offers", true);
    if (!client) {
        // The foldout has to be closed on this early return too, or the rows that follow would be
        // added inside it.
        screen.EndFoldout();
        ShowTabMessage("The Debug OffersManager is null");
        return;
    }
    if (const auto& response = client->GetConfigResponse())
        SourceRows("Offers", response->url, PayloadOf(client), "Offers Server data copied to clipboard");
    OffersSubHeader("Active Offers", client->GetActiveFeatures());
    OffersSubHeader("Invalid Offers", client->GetInvalidFeatures());
    SetupTriggers(client);
    screen.EndFoldout();
}

void DebugScreen::OffersSubHeader(const std::string& title, const std::vector<std::shared_ptr<IFeature>>& features) {
    auto& screen = *screen_;
    // Shared by both button callbacks and kept in pages_, so it outlives this method. Its row
    // handles are filled in as the rows are added.
    auto pages = std::make_shared<Pages>();
    pages_.push_back(pages);
    screen.BeginFoldout(title + " (" + std::to_string(features.size()) + ")", false);
    for (const auto& feature : features)
        if (feature) pages->entries.push_back(OfferEntry(feature));
    // A list that exactly fills one page is not paged: with 50 per page, 50 entries hide the
    // buttons and 51 show them.
    const bool paged = pages->Count() > FeaturesPerPage;
    pages->previous = screen.AddButton(title + ": Previous", [pages] {
        if (pages->page > 0) pages->Show(pages->page - 1);
    });
    pages->counter = screen.AddLabel("");
    pages->counter.SetSameLine();
    pages->next = screen.AddButton(title + ": Next", [pages] {
        // With 120 entries and 50 per page, page 1 moves on because 100 < 120, while page 2 stays
        // because 150 is not below 120.
        if (FeaturesPerPage * (pages->page + 1) < pages->Count()) pages->Show(pages->page + 1);
    });
    pages->next.SetSameLine();
    if (paged) {
        // Needed to hide the entries beyond the first page and to fill the counter, which was
        // added as an empty label.
        pages->Show(0);
    } else {
        for (const auto& row : {pages->previous, pages->counter, pages->next})
            row.Hide();
    }
    screen.EndFoldout();
}

// Adds one foldout for a feature that must not be null. It serves the offer lists and the cached
// offers of a campaign, so one feature can have several entries. OffersSubHeader keeps the
// returned handle for paging; SetupCampaigns ignores it.
DebuggerRowHandle DebugScreen::OfferEntry(const std::shared_ptr<IFeature>& feature) {
    auto& screen = *screen_;
    std::weak_ptr<IFeature> weak = feature;
    const std::string name = feature->name();
    const DebuggerRowHandle entry = screen.BeginFoldout(name, false);
    // Taken while the entry is built, so the copied text holds the status of that moment and not
    // of the click.
    const std::string data = FeatureJson(*feature);
    screen.AddButton("Copy " + name + " data",
                     [this, data, name] { CopyAndTell(data, name + " data copied to clipboard"); });
    // Makes the click handler for a re-evaluate button. The handler owns the condition through its
    // shared pointer, and it calls CanUse before it reads ErrorMessage, so the message shown is
    // read after this evaluation.
    auto check = [this](std::shared_ptr<ICondition> condition) {
        return [this, condition] {
            const bool result = condition->CanUse();
            ShowTabMessage(Verdict(ConditionName(*condition), result, condition->ErrorMessage()));
        };
    };
    screen.AddLabel("<b>Feature Info</b>");
    screen.AddLabel("ID: " + feature->id());
    screen.AddLabel("Name: " + name);
    screen.AddLabel("Triggers: " + Joined(feature->triggers(), ","));
    screen.AddLabel("Tags: " + Joined(feature->Tags(), ","));
    screen.AddLabel("<b>Conditions</b>");
    // A feature without this condition gives null here, and its rows are left out. The same holds
    // for the purchase and time conditions below.
    if (auto frequency = feature->GetCondition<FrequencyConditions>()) {
        screen.AddLabel("Frequency: " + std::to_string(frequency->frequency));
        screen.AddLabel("Capping: " + std::to_string(frequency->capping));
        screen.AddButton("Re-evaluate FrequencyConditions", check(frequency));
    }
    if (auto purchase = feature->GetCondition<PurchaseConditions>()) {
        screen.AddLabel("Cool Down in Hours: " + std::to_string(purchase->cooldownAfterPurchaseInHours));
        screen.AddButton("Re-evaluate PurchaseConditions", check(purchase));
    }
    if (auto time = feature->GetCondition<TimeConditions>()) {
        std::weak_ptr<TimeConditions> t = time;
        // Turns a function of condition and text into the callback an input field expects. The
        // condition is held weakly, so an edit made after it is gone does nothing.
        auto edit = [t](auto apply) {
            return [t, apply](const std::string& text) {
                if (auto alive = t.lock()) apply(*alive, text);
            };
        };
        // The time fields edit the live condition in place and read it back through their second
        // callback. Text is parsed into a local value first, so a date that cannot be read leaves
        // the old one in force.
        screen.AddInputField("Start Date", time->start.ToString("o"), edit([](TimeConditions& c, const std::string& s) {
                                 platform::DateTime value;
                                 if (platform::DateTime::TryParse(s, value)) c.start = value;
                             }),
                             [t] {
                                 auto c = t.lock();
                                 return c ? c->start.ToString("o") : std::string();
                             });
        screen.AddInputField("End Date", time->end.ToString("o"), edit([](TimeConditions& c, const std::string& s) {
                                 platform::DateTime value;
                                 if (platform::DateTime::TryParse(s, value)) c.end = value;
                             }),
                             [t] {
                                 auto c = t.lock();
                                 return c ? c->end.ToString("o") : std::string();
                             });
        screen.AddInputField("Days", DayNames(time->activeDays), edit([](TimeConditions& c, const std::string& s) {
                                 std::vector<platform::DayOfWeek> days;
                                 std::size_t start = 0;
                                 // For "1, friday" the first part is "1", Monday, and the next
                                 // starts at 2 and runs to the end, 9, giving " friday". The start
                                 // then becomes 10, past the size, and the loop ends.
                                 while (start <= s.size()) {
                                     const std::size_t comma = std::min(s.find(',', start), s.size());
                                     auto day = ParseDay(s.substr(start, comma - start));
                                     // One unreadable part drops the whole edit, because
                                     // activeDays is replaced only after the loop. An empty field
                                     // and a trailing comma count as unreadable too, since both
                                     // leave an empty part.
                                     if (!day) return;
                                     days.push_back(*day);
                                     start = comma + 1;
                                 }
                                 c.activeDays = std::move(days);
                             }),
                             [t] {
                                 auto c = t.lock();
                                 return c ? DayNames(c->activeDays) : std::string();
                             });
        screen.AddInputField("From", time->from.ToString(), edit([](TimeConditions& c, const std::string& s) {
                                 platform::TimeSpan value;
                                 if (platform::TimeSpan::TryParse(s, value)) c.from = value;
                             }),
                             [t] {
                                 auto c = t.lock();
                                 return c ? c->from.ToString() : std::string();
                             });
        screen.AddInputField("To", time->to.ToString(), edit([](TimeConditions& c, const std::string& s) {
                                 platform::TimeSpan value;
                                 if (platform::TimeSpan::TryParse(s, value)) c.to = value;
                             }),
                             [t] {
                                 auto c = t.lock();
                                 return c ? c->to.ToString() : std::string();
                             });
        screen.AddInputField("Duration", std::to_string(time->durationInMinutes),
                             edit([](TimeConditions& c, const std::string& s) {
                                 auto minutes = ParseInt(s);
                                 if (!minutes) return;
                                 c.durationInMinutes = *minutes;
                                 // The type follows the duration so that the two stay in step: 90
                                 // makes the condition Relative, while 0 or a negative number
                                 // makes it Absolute.
                                 c.type = *minutes > 0 ? ActiveTimeType::Relative : ActiveTimeType::Absolute;
                             }),
                             [t] {
                                 auto c = t.lock();
                                 return c ? std::to_string(c->durationInMinutes) : std::string();
                             });
        screen.AddButton("Re-evaluate TimeConditions", check(time));
    }
    screen.AddLabel("<b>Operators</b>");
    for (const auto& op : feature->Operators()) {
        if (!op) continue;
        const std::string key = op->Key();
        // Passed as a callback and not as fixed text, so the label can show the message left by a
        // later evaluation.
        screen.AddLiveLabel(key, [op] { return op->ErrorMessage(); });
        screen.AddButton("Re-evaluate " + key, [this, op, weak, key] {
            auto alive = weak.lock();
            // The callback owns the operator but holds the feature weakly, so once the feature is
            // gone the operator is evaluated with a null blackboard.
            const bool result = op->Evaluate(alive ? alive->Blackboard().get() : nullptr);
            ShowTabMessage(Verdict(key, result, op->ErrorMessage()));
        });
    }
    screen.AddLabel("<b>Blackboard entries</b>");
    // The entries become plain labels with the values they had when the page was built. Without a
    // blackboard only the heading remains.
    if (auto blackboard = feature->Blackboard())
        for (const auto& [key, value] : blackboard->GetAll())
            screen.AddLabel(key + ": " + value);
    if (auto npo = std::dynamic_pointer_cast<NPO>(feature)) {
        screen.AddLabel("Type: " + feature->type());
        screen.AddLabel("Subfeatures Count: " + std::to_string(npo->Features().size()));
        // Compared in lower case, so "NPO" and "npo" both match. A feature of the same class with
        // another type shows only its type and the number of its subfeatures.
        if (Lower(feature->type()) == "npo") {
            screen.AddLabel(std::string("Is Endless: ") + TrueFalse(npo->isEndless));
            // An endless feature is described by its cycle, any other by its step and the total
            // number of steps.
            if (npo->isEndless) {
                screen.AddLabel("Current Cycle: " + std::to_string(npo->CurrentCycle()));
            } else {
                screen.AddLabel("Current Step: " + std::to_string(npo->CurrentStep()));
                screen.AddLabel("Total Chain Steps: " + std::to_string(npo->TotalChainSteps()));
            }
        }
    } else if (auto spin = std::dynamic_pointer_cast<Spin>(feature)) {
        std::vector<std::string> probabilities;
        for (auto p : spin->probabilities)
            probabilities.push_back(std::to_string(p));
        screen.AddLabel("Type: " + feature->type());
        screen.AddLabel("Reroll Limit: " + std::to_string(spin->rerollLimit));
        screen.AddLabel("Reroll Count: " + std::to_string(spin->RerollCount()));
        screen.AddLabel("Reward Probabilities: " + Joined(probabilities, ", "));
    }
    screen.EndFoldout();
    return entry;
}

void DebugScreen::SetupTriggers(const std::shared_ptr<FeatureClient>& client) {
    auto& screen = *screen_;
    screen.BeginFoldout("Triggers", false);
    std::vector<std::string> listed;
    for (const auto& feature : client->GetActiveFeatures()) {
        for (const auto& trigger : feature->triggers()) {
            // Several offers can share a trigger, which gets one button. The comparison is
            // case-sensitive here, so "Start" and "start" get a button each.
            if (std::find(listed.begin(), listed.end(), trigger) != listed.end()) continue;
            listed.push_back(trigger);
            auto button = std::make_shared<TriggerButton>();
            button->trigger = trigger;
            // The starting count comes from the first active feature that lists the trigger, and
            // stays 0 when that feature has no FrequencyConditions.
            if (auto frequency = feature->GetCondition<FrequencyConditions>())
                button->counter = frequency->TriggerCount();
            // The entry joins triggers_ only at the end of this pass, so the size is its index.
            // Even indexes start a row: five triggers fill rows of two, two and one.
            const bool startsRow = triggers_.size() % 2 == 0;
            std::weak_ptr<TriggerButton> weakButton = button;
            button->button = screen.AddButton(trigger, [this, weakButton] {
                // The entry belongs to triggers_ and is held weakly here. The client is looked up
                // at the click, and without either the click does nothing.
                auto b = weakButton.lock();
                auto c = DadoriRora::GetFeatureClient();
                if (!b || !c) return;
                // Comes before the messages are gathered, so that the popup is about this fire
                // alone.
                ClearTabMessage();
                // The client announces the fire, which advances this button's counter once.
                c->Trigger(b->trigger);
                // Statuses are read after the trigger has run, so they reflect its outcome. Offers
                // with invalid data are left out of the popup.
                for (const auto& f : c->GetActiveFeatures())
                    if (f->Status() != ToString(FeatureStatus::InvalidData))
                        ShowMessage(f->name(), f->Status(), f->errorMessage());
                ShowTabMessage("Triggered Offers by " + b->trigger + "\n\n");
            });
            if (!startsRow) button->button.SetSameLine();
            button->count = screen.AddLabel("");
            button->count.SetSameLine();
            button->Shown();
            triggers_.push_back(button);
        }
    }
    screen.EndFoldout();
    // Kept so that the destructor can unsubscribe from the same client.
    client_ = client;
    firedToken_ = client->eventFired.Subscribe([this](const std::string& fired) {
        // The client announces triggers in lower case.
        for (const auto& b : triggers_)
            if (Lower(b->trigger) == fired) {
                // Counting on the event and not in the click handler also catches triggers fired
                // from outside this page. Buttons for "Start" and "start" both advance on one
                // "start" event.
                ++b->counter;
                b->Shown();
            }
    });
    // Only the shown counts are zeroed here; the conditions themselves are reset by the Reset
    // Offers button before it raises the event.
    resetToken_ = OnResetOffers.Subscribe([this] {
        for (const auto& b : triggers_) {
            b->counter = 0;
            b->Shown();
        }
    });
}

void DebugScreen::SetupCampaigns(const std::shared_ptr<FeatureClient>& client) {
    auto& screen = *screen_;
    if (!client) {
        // SetupOffers has already reported the missing client in this case, and since messages
        // accumulate the popup can show both lines.
        ShowTabMessage("The Debug features client is null");
        return;
    }
    const auto campaigns = client->GetCampaigns();
    screen.BeginFoldout("Campaigns (" + std::to_string(campaigns.size()) + ")", false);
    // The address and the payload are the ones in the Offers rows, because both sections read them
    // from the same client.
    if (const auto& response = client->GetConfigResponse())
        SourceRows("Campaigns", response->url, PayloadOf(client), "Campaigns Server dat copied to clipboard");
    for (const auto& campaign : campaigns) {
        if (!campaign) continue;
        screen.BeginFoldout(campaign->name, false);
        screen.AddLabel("Id: " + campaign->id);
        screen.AddLabel("Name: " + campaign->name);
        screen.AddLabel("OffersId: " + Joined(campaign->offersId, ","));
        if (auto purchase = campaign->GetCondition<PurchaseConditions>())
            screen.AddLabel("Purchase limit: " + std::to_string(purchase->purchaseLimit));
        auto& cached = campaign->GetCachedData();
        // The cooldown rows depend on this test as well, so a campaign without cached offers shows
        // none of them.
        if (!cached.FeaturesId().empty()) {
            screen.AddLabel("Cached cd start date: " + cached.GetCooldownStartDate().ToString("o"));
            screen.AddLabel("Cached cd duration: " + std::to_string(cached.GetCooldownDuration()));
            // The cached offers as full entries, as on the offers page.
            screen.BeginFoldout("Cached offers (" + std::to_string(cached.FeaturesId().size()) + ")", false);
            for (const auto& id : cached.FeaturesId()) {
                // A cached id can name an offer that is in neither of the client's lists; it then
                // gets a plain line in place of an entry.
                auto feature = FindFeature(*client, id);
                if (feature) {
                    OfferEntry(feature);
                } else {
                    screen.AddLabel(id + ": not loaded");
                }
            }
            screen.EndFoldout();
        }
        screen.EndFoldout();
    }
    screen.EndFoldout();
}

void DebugScreen::SetupShop(const std::shared_ptr<ShopManager>& shop) {
    auto& screen = *screen_;
    if (!shop) {
        ShowTabMessage("The Debug ShopManager is null");
        return;
    }
    const auto& gameShop = shop->GameShop();
    screen.BeginFoldout("Shop (" + std::to_string(gameShop.sections.size()) + ")", false);
    screen.AddLabel("<b>Shop ID:</b> " + gameShop.id);
    screen.AddLabel(std::string("<b>Default Shop:</b> ") + TrueFalse(gameShop.isdefaultstore));
    // Without a configuration response the address is empty and the rows are still added. The shop
    // is held weakly, and its document is read at the click.
    SourceRows(
        "Shop", shop->GetConfigResponse() ? shop->GetConfigResponse()->url : "",
        [weak = std::weak_ptr(shop)] {
            auto alive = weak.lock();
            return alive ? alive->RemoteConfig() : std::string();
        },
        "Shop Server data copied to clipboard");
    for (const auto& section : gameShop.sections) {
        // IndexOf is given the address of the section, so the loop must run over references into
        // gameShop.sections; a copy would have another address.
        SectionData data{section.id, section.name, gameShop.IndexOf(&section), {}};
        for (const auto& product : section.products) {
            if (!product) continue;
            // The values follow the member order of ProductData, and the empty list at the end is
            // filled with the reward items below.
            ProductData p{product->id,
                          product->name,
                          product->price.type,
                          product->price.appleProductId,
                          product->price.androidProductId,
                          SizeName(product->size),
                          product->productIndex,
                          product->reward.name,
                          {}};
            for (const auto& item : product->reward.items)
                p.rewards.push_back({item.id, item.name, item.quantity});
            data.products.push_back(std::move(p));
        }
        screen.BeginFoldout(section.name, false);
        // Written after all products are in and captured as text, so the copy button depends on
        // neither this local record nor the shop.
        const std::string json = platform::json::WriteTextIndented(data);
        screen.AddButton("Copy " + section.name + " data",
                         [this, json, name = section.name] { CopyAndTell(json, name + " data copied to clipboard"); });
        screen.AddLabel("ID: " + data.id);
        screen.AddLabel("Name: " + data.name);
        screen.AddLabel("Position: " + std::to_string(data.position));
        for (const auto& p : data.products) {
            screen.BeginFoldout(p.name, false);
            // The first pair spells out its type so that the type of the list can be deduced; the
            // other rows can then stay as plain braces.
            for (const auto& [key, value] : {std::pair<const char*, std::string>{"ID", p.id},
                                             {"Name", p.name},
                                             {"Price Type", p.priceType},
                                             {"Apple Product ID", p.appleProductId},
                                             {"Android Product ID", p.androidProductId},
                                             {"Position", std::to_string(p.position)},
                                             {"Size", p.size},
                                             {"Reward Name", p.rewardName}})
                screen.AddLabel(std::string("<b>") + key + ":</b> " + value);
            for (const auto& item : p.rewards)
                screen.AddLabel(item.name + ": " + std::to_string(item.quantity));
            screen.EndFoldout();
        }
        screen.EndFoldout();
    }
    screen.EndFoldout();
}

void DadoriRoraDebuggerManager::ShowDebugScreen() {
    auto& debugger = DebuggerRegistry::Instance();
    // The page is kept when the one registered under the title is this manager's own, so reopening
    // it does not rebuild it. It is replaced when it was never made, is no longer registered, or
    // another page has taken the title.
    if (!screen_ || debugger.FindPage(DebugScreen::PageTitle) != screen_.get()) {
        // Repeated until the title is free, since more than one page may be registered under it,
        // and FindPage must give the new page on the next call.
        while (auto* earlier = debugger.FindPage(DebugScreen::PageTitle))
            debugger.Unregister(earlier);
        screen_ = std::make_shared<DebugScreen>();
        debugger.Register(screen_, false);
    }
    debugger.ShowPage(screen_.get());
}

} // namespace liveops
