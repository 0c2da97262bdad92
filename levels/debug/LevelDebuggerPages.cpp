/*
 * Fills two debugger pages with rows that pair a title with a function producing the text, so a
 * value is fetched when the row asks for it and not when the page is built. The functions look up
 * the level loader and the level handler afresh on each call and test them for null, since a page
 * can be open with no level running. Services given to the override page are captured as shared
 * pointers. Warning flags, by contrast, are plain values worked out during SetupScreen and stay as
 * they were until the page is set up again.
 */
#include "levels/debug/LevelDebuggerPages.h"

#include "levels/board/LevelHandlerBase.h"
#include "levels/loader/LevelLoader.h"
#include "levels/overrides/SeedOverrides.h"
#include "levels/providers/IProgressionAccess.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "platform/core/Find.h"

#include <functional>

namespace levels {

using namespace Kettlevane::Tessaloop;
using platform::debugger::DebuggerScreen;

namespace {

const std::string NA = "N/A";

std::string YesNo(bool v) {
    return v ? "Yes" : "No";
}
std::string TrueFalse(bool v) {
    return v ? "True" : "False";
}

// Searched for on each call and not cached, so a row doesn't hold on to a loader that has since
// gone. Callers have to test the result for null.
LevelLoader* Loader() {
    return platform::FindObjectOfType<LevelLoader>();
}

board::LevelHandlerBase* Handler() {
    return board::LevelHandlerBase::Instance();
}

// A value row whose function is guarded: a failure reads "N/A".
void Row(DebuggerScreen& screen, const std::string& title, std::function<std::string()> value, bool warning = false) {
    // The function is moved into the label's own lambda, which keeps it alive after Row returns.
    // Only the text is computed inside the try block; the warning flag was already evaluated by
    // the caller.
    screen.AddLiveLabel(
        title,
        [value = std::move(value)]() -> std::string {
            try {
                return value();
            } catch (...) {
                return NA;
            }
        },
        warning);
}

void Section(DebuggerScreen& screen, const std::string& title) {
    screen.AddSeparator(10);
    screen.AddLabel(title);
}

// Keeps the null test in one place: read runs only with an existing handler, so the small lambdas
// passed in can use its fields directly.
std::string HandlerValue(const std::function<std::string(const board::LevelHandlerBase&)>& read) {
    const auto* h = Handler();
    return h ? read(*h) : NA;
}

// True when a loader exists, its level has a name and the resolver finds an override for that
// name. The tests run in this order, so the name isn't read through a null loader and the resolver
// isn't asked about an empty one. In those two cases the entry stays as the caller passed it.
bool SeedOverrideKey(SeedSystem::SeedOverrideEntryRef& entry) {
    const auto* loader = Loader();
    return loader && !loader->CurrentLevelName.empty() &&
           SeedSystem::SeedOverrideResolver::TryGetOverride(loader->CurrentLevelName, entry);
}

} // namespace

void SeedSystemDebugger::SetupScreen(DebuggerScreen& screen) {
    // The screen is captured by reference, so the button must not be pressed after the screen has
    // been destroyed.
    screen.AddButton("Refresh", [&screen] { screen.Refresh(); });
    Section(screen, "Config Status");
    Row(screen, "TT Initialized", [] { return YesNo(persistence::RemoteConfigsExtensions::IsValid()); });
    Row(screen, "Seed System Enabled", [] { return YesNo(SeedSystem::SeedOverrideResolver::Config()->Enabled); });
    Row(screen, "Level Override Count", []() -> std::string {
        // Readiness is tested first, so a config that isn't authoritative yet reads as not ready
        // and not as a count of 0. A real 0 comes from an empty text or a list without entries.
        if (!SeedSystem::SeedOverrideResolver::IsTTAuthoritative()) return "N/A (TT not ready)";
        const auto json = SeedSystem::SeedOverrideResolver::Config()->LevelOverridesJson;
        return json.empty() ? "0" : std::to_string(SeedSystem::SeedOverrideConfigSO::FromJson(json).size());
    });
    Section(screen, "Current Level Info");
    Row(screen, "Resource Path", [] {
        const auto* l = Loader();
        return l && !l->CurrentLevelName.empty() ? l->CurrentLevelName : NA;
    });
    Row(screen, "Seed Strategy", [] {
        // The handler's strategy value is cast to the enum to get its name.
        return HandlerValue([](const auto& h) {
            return std::string(SeedSystem::ToString(static_cast<SeedSystem::SeedStrategyType>(h.SeedStrategy)));
        });
    });
    Row(screen, "Seed (final)", [] { return HandlerValue([](const auto& h) { return std::to_string(h.Seed); }); });
    Row(screen, "Colors", [] { return HandlerValue([](const auto& h) { return std::to_string(h.Colors); }); });
    Row(screen, "ColorsForLoop",
        [] { return HandlerValue([](const auto& h) { return std::to_string(h.ColorsForLoop); }); });
    Row(screen, "Is Looping", [] {
        const auto* l = Loader();
        return l ? YesNo(l->Looping) : NA;
    });
    // Only receives the out parameter of the call that decides the warning flag below; its content
    // isn't used. The row's text asks again with an entry of its own, so text and highlight can
    // differ until the next setup.
    SeedSystem::SeedOverrideEntryRef atSetup;
    Row(
        screen, "Override Active",
        [] {
            SeedSystem::SeedOverrideEntryRef entry;
            return YesNo(SeedOverrideKey(entry));
        },
        SeedOverrideKey(atSetup));
    Section(screen, "Override Details");
    Row(screen, "Override Seed", [] {
        SeedSystem::SeedOverrideEntryRef entry;
        // The entry is tested as well as the result, because it is dereferenced next.
        return SeedOverrideKey(entry) && entry ? std::to_string(entry->Seed) : NA;
    });
    Row(screen, "Disable Colors On Loop", [] {
        SeedSystem::SeedOverrideEntryRef entry;
        return SeedOverrideKey(entry) && entry ? std::string(entry->DisableColorsOnLoop ? "true" : "false") : NA;
    });
    screen.AddSeparator(10);
    screen.BeginFoldout("Raw Data", false);
    screen.AddCopyRow("TT JSON", [] {
        // Shows the text as the config holds it, without the readiness test of the count row, so
        // it can show content while the count reads "N/A (TT not ready)".
        const auto json = SeedSystem::SeedOverrideResolver::Config()->LevelOverridesJson;
        return json.empty() ? std::string("(empty)") : json;
    });
    screen.EndFoldout();
}

// Any of the three may be null; the rows test for it each time they need one.
LevelOverrideCustomDebugger::LevelOverrideCustomDebugger(std::shared_ptr<LevelProvider> provider,
                                                         std::shared_ptr<const LevelOverrideSystem::LevelPoolSO> pool,
                                                         std::shared_ptr<IGameplayContext> context)
    : _levelProvider(std::move(provider)), _fallbackPool(std::move(pool)), _gameplayContext(std::move(context)) {}

void LevelOverrideCustomDebugger::SetupScreen(DebuggerScreen& screen) {
    using Seeds = LevelOverrideSystem::LevelOverrideSeedResolver;
    using Remote = persistence::RemoteConfigsExtensions;
    using Redirects = LevelOverrideSystem::LevelOverrideResolver;
    screen.AddButton("Refresh", [&screen] { screen.Refresh(); });
    screen.AddSeparator(10);

    screen.BeginFoldout("RC Config", true);
    Row(
        screen, "TT Initialized", [] { return YesNo(Remote::IsValid()); }, !Remote::IsValid());
    // Used twice: called at once for the warning flag and handed to the row for its text. It reads
    // "No" while the remote config isn't valid, whatever the config's own toggle says.
    auto enabled = [] { return Remote::IsValid() ? YesNo(Redirects::Config()->Enabled) : std::string("No"); };
    Row(screen, "Enabled (master toggle)", enabled, enabled() != "Yes");
    Row(screen, "Entries Count", []() -> std::string {
        // The outcomes are told apart in order: config not ready, no text at all (0), a list that
        // parses (its size), and a text that doesn't, for which the parser's report is shown.
        if (!Remote::IsValid()) return "N/A (TT not ready)";
        const auto json = Redirects::Config()->LevelOverridesJson;
        if (json.empty()) return "0";
        platform::json::ReadReport report;
        const auto list = Redirects::ParseList(json, report);
        return list ? std::to_string(list->size()) : "parse error: " + report.Summary();
    });
    screen.EndFoldout();

    // The rows capture this copy and not the page itself, so they don't depend on the page's
    // lifetime and they keep the provider alive.
    auto provider = _levelProvider;
    auto funnels = [provider] { return provider ? provider->FunnelProvider() : nullptr; };
    screen.BeginFoldout("Provider Binding", true);
    // The cast gives null both for a missing provider and for one of another kind, so either case
    // marks the row as a warning: redirects need the override provider.
    const bool redirecting = std::dynamic_pointer_cast<LevelOverrideSystem::LevelOverrideProvider>(provider) != nullptr;
    Row(
        screen, "Active Provider Type",
        [provider] {
            if (!provider) return std::string("null");
            // Only one kind is recognised by type; any other provider that isn't null reads
            // "LevelProvider".
            return std::dynamic_pointer_cast<LevelOverrideSystem::LevelOverrideProvider>(provider)
                       ? std::string("LevelOverrideProvider")
                       : std::string("LevelProvider");
        },
        !redirecting);
    Row(screen, "Active Funnel", [funnels] {
        // Two steps can come back empty, the funnel provider and its active track, and each is
        // tested before use.
        auto f = funnels();
        auto track = f ? f->ActiveFunnel() : nullptr;
        return track ? track->name : NA;
    });
    Row(screen, "Main Levels Count", [funnels] {
        auto f = funnels();
        return f ? std::to_string(f->FlatMainLevels().size()) : NA;
    });
    Row(screen, "Looping Levels Count", [funnels] {
        auto f = funnels();
        return f ? std::to_string(f->FlatLoopingLevels().size()) : NA;
    });
    screen.EndFoldout();

    screen.BeginFoldout("Current Level", true);
    Row(screen, "Current Level Name", [] {
        const auto* l = Loader();
        return l && !l->CurrentLevelName.empty() ? l->CurrentLevelName : NA;
    });
    Row(screen, "Progression (N, zero-based)", [] { return std::to_string(Progressions::Get().Load().CurrentLevel); });
    Row(screen, "LevelLoader.CurrentLevelIndex", [] {
        const auto* l = Loader();
        return l ? std::to_string(l->CurrentLevelIndex) : NA;
    });
    Row(screen, "Is Looping", [] {
        const auto* l = Loader();
        return l ? YesNo(l->Looping) : NA;
    });
    Row(screen, "Final Seed (LevelHandler)",
        [] { return HandlerValue([](const auto& h) { return std::to_string(h.Seed); }); });
    Row(screen, "Seed Strategy", [] {
        return HandlerValue([](const auto& h) {
            return std::string(SeedSystem::ToString(static_cast<SeedSystem::SeedStrategyType>(h.SeedStrategy)));
        });
    });
    Row(screen, "Colors", [] { return HandlerValue([](const auto& h) { return std::to_string(h.Colors); }); });
    Row(screen, "ColorsForLoop",
        [] { return HandlerValue([](const auto& h) { return std::to_string(h.ColorsForLoop); }); });
    // Asks the provider again for the saved progression on each call. The answer is the level that
    // progression resolves to at that moment, which need not be the one the loader is holding.
    auto resolved = [provider]() -> Data::LevelRef {
        if (!provider) return nullptr;
        return provider->ResolveLevelData(Progressions::Get().Load().CurrentLevel).LevelDataSO;
    };
    // The hard-level flag is listed from three sources, the resolved level data, the handler and
    // the loader, so that a disagreement between them shows up. The very-hard flag has only the
    // first two.
    Row(screen, "LevelDataSO.HardLevel", [resolved] {
        auto l = resolved();
        return l ? TrueFalse(l->HardLevel()) : NA;
    });
    Row(screen, "LevelHandler.HardLevel",
        [] { return HandlerValue([](const auto& h) { return TrueFalse(h.HardLevel); }); });
    Row(screen, "LevelLoader.IsHardLevel", [] {
        const auto* l = Loader();
        return l ? TrueFalse(l->IsHardLevel) : NA;
    });
    Row(screen, "LevelDataSO.VeryHardLevel", [resolved] {
        auto l = resolved();
        return l ? TrueFalse(l->VeryHardLevel()) : NA;
    });
    Row(screen, "LevelHandler.VeryHardLevel",
        [] { return HandlerValue([](const auto& h) { return TrueFalse(h.VeryHardLevel); }); });
    screen.EndFoldout();

    screen.BeginFoldout("Redirect State", true);
    Row(screen, "Currently On Redirected Target", [] {
        const auto* l = Loader();
        // The test for an empty name matters: without it, no level and no redirect would compare
        // "" with "" and read "Yes".
        return YesNo(l && !l->CurrentLevelName.empty() && l->CurrentLevelName == Seeds::DebugLastTarget());
    });
    auto orNone = [](const std::string& v) { return v.empty() ? std::string("(none)") : v; };
    Row(screen, "Last Broken", [orNone] { return orNone(Seeds::DebugLastBroken()); });
    Row(screen, "Last Target", [orNone] { return orNone(Seeds::DebugLastTarget()); });
    // The seed is a plain number that can't say it was never set, so an empty last target stands
    // for "nothing computed yet". The native index row below follows the same rule.
    Row(screen, "Last Computed Seed",
        [] { return Seeds::DebugLastTarget().empty() ? NA : std::to_string(Seeds::DebugLastSeed()); });
    Row(screen, "Last Native Progression Index",
        [] { return Seeds::DebugLastTarget().empty() ? NA : std::to_string(Seeds::DebugLastNativeIndex()); });
    Row(screen, "Seed-Lock Pending for Current", [] {
        const auto* l = Loader();
        // Asks about the loader's current level only; a swap pending for another level reads "No"
        // here.
        return l && Seeds::HasActiveSwap(l->CurrentLevelName) ? std::string("Yes (unconsumed)") : std::string("No");
    });
    screen.EndFoldout();

    // Copied for the same reason as the provider above: the rows must not reach through the page.
    auto context = _gameplayContext;
    screen.BeginFoldout("GameplayContext", true);
    Row(
        screen, "Bound",
        [context] {
            return context ? std::string("Yes")
                           : std::string("No (the gameplay context is not bound: is GameplayInstaller missing from the "
                                         "project-wide container?)");
        },
        !context);
    Row(screen, "CurrentLevelIndex (override-aware)",
        [context] { return context ? std::to_string(context->CurrentLevelIndex()) : NA; });
    Row(screen, "PlayerProgressionSlot (raw save)",
        [context] { return context ? std::to_string(context->PlayerProgressionSlot()) : NA; });
    screen.EndFoldout();

    auto pool = _fallbackPool;
    screen.BeginFoldout("Fallback Pool", false);
    Row(screen, "Pool Asset Bound", [pool] { return pool ? pool->name : std::string("null"); });
    Row(screen, "Pool Levels Count", [pool] { return pool ? std::to_string(pool->Levels().size()) : NA; });
    Row(screen, "Pool Level Names", [pool] {
        // A missing pool and a pool without levels read the same here; the two rows above tell
        // them apart.
        if (!pool || pool->Levels().empty()) return std::string("(empty)");
        std::string names;
        // The separator goes in front of every name but the first, and an empty slot is kept
        // visible: levels A, null and B read "A, null, B".
        for (const auto& l : pool->Levels())
            names += (names.empty() ? "" : ", ") + (l ? l->name : std::string("null"));
        return names;
    });
    screen.EndFoldout();

    screen.BeginFoldout("Raw Data", false);
    screen.AddCopyRow("LevelOverridesJson", [] {
        const auto json = LevelOverrideSystem::LevelOverrideResolver::Config()->LevelOverridesJson;
        return json.empty() ? std::string("(empty)") : json;
    });
    screen.EndFoldout();
}

} // namespace levels
