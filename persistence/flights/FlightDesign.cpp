/*
 * Reads the flight windows' designer values from JSON assets into plain file structs, then copies
 * them onto the windows. The copy happens only after LoadAsset succeeds, so a failed load leaves
 * the window as it was. Courier parameters have their own reader and writer because their vectors
 * are stored as arrays, and both must agree on key names and shapes.
 */
#include "persistence/flights/FlightDesign.h"

#include "persistence/assets/AssetFile.h"

namespace persistence {

namespace {

// Writes `out` only once all three elements have passed, so [1, 2] is reported and the earlier
// vector stays whole. The size test must come before the element tests, which index up to 2.
bool ReadVector(const platform::json::Json& j, platform::Vector3& out, platform::json::ReadContext& context) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number()) {
        context.Problem("expected [x, y, z]");
        return false;
    }
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}

// A missing key returns before anything is touched, which is how defaults survive. `scope` has to
// live until the value is read, since it ties the problems found there to this member's name.
template <typename T>
void Member(const platform::json::Json& j, const char* name, T& field, platform::json::ReadContext& context) {
    auto it = j.find(name);
    if (it == j.end()) return;
    auto scope = context.Member(name);
    if constexpr (std::is_same_v<T, platform::Vector3>)
        ReadVector(*it, field, context);
    else
        platform::json::ReadValue(*it, field, context);
}

// The readable form of a Distributor::Lookup: the reward type is a plain integer and the courier
// parameters are held by value, because the real lookup points to constant ones that can't be
// filled in place.
struct LookupFile {
    std::int32_t RewardType = 0;
    float Delay = 0.1f;
    float EndScale = 1.0f;
    Courier::Params CourierParams;
    template <class V> void Fields(V& v) {
        v("RewardType", RewardType);
        v("Delay", Delay);
        v("EndScale", EndScale);
        v("CourierParams", CourierParams);
    }
    Distributor::Lookup ToLookup() const {
        // The values are matched by position, so their order must follow the member order of
        // Distributor::Lookup. Each call makes its own copy of the parameters, so no two lookups
        // share one.
        return {static_cast<persistence::RewardType>(RewardType), Delay, EndScale,
                std::make_shared<Courier::Params>(CourierParams)};
    }
};

// These defaults repeat those of UICoinBursterWindow. The loader assigns all five values, so a
// field the asset leaves unset overwrites the window's current one: a cap of 25 would go back to
// 10.
struct CoinBursterFile {
    std::int32_t cap = 10;
    float radius = 2;
    float burstIntervals = 0.015f;
    float delayBeforeMove = 0.01f;
    Courier::Params courierParams;
    template <class V> void Fields(V& v) {
        v("cap", cap);
        v("radius", radius);
        v("burstIntervals", burstIntervals);
        v("delayBeforeMove", delayBeforeMove);
        v("courierParams", courierParams);
    }
};

struct DistributorFile {
    std::vector<LookupFile> lookup;
    LookupFile defLookup;
    template <class V> void Fields(V& v) {
        v("lookup", lookup);
        v("defLookup", defLookup);
    }
};

} // namespace

// Fails only when the value is not an object. A bad member is reported through `context` and the
// members after it are still read, so `true` does not mean that every member was accepted.
bool FromJson(const platform::json::Json& j, Courier::Params& out, platform::json::ReadContext& context) {
    if (!j.is_object()) {
        context.Problem("expected an object");
        return false;
    }
    Member(j, "PerpendicularVector", out.PerpendicularVector, context);
    Member(j, "NegateVector", out.NegateVector, context);
    Member(j, "ControlPointMultiplier", out.ControlPointMultiplier, context);
    Member(j, "Duration", out.Duration, context);
    Member(j, "Curvature", out.Curvature, context);
    Member(j, "RandomizeSide", out.RandomizeSide, context);
    Member(j, "RandomizeCurvuture", out.RandomizeCurvuture, context);
    Member(j, "ScreenBasedSide", out.ScreenBasedSide, context);
    Member(j, "Ease", out.Ease, context);
    return true;
}

platform::json::Json ToJson(const Courier::Params& value) {
    auto vec = [](platform::Vector3 v) { return platform::json::Json::array({v.x, v.y, v.z}); };
    platform::json::Json j = platform::json::Json::object();
    j["PerpendicularVector"] = vec(value.PerpendicularVector);
    j["NegateVector"] = vec(value.NegateVector);
    j["ControlPointMultiplier"] = value.ControlPointMultiplier;
    j["Duration"] = value.Duration;
    j["Curvature"] = value.Curvature;
    j["RandomizeSide"] = value.RandomizeSide;
    j["RandomizeCurvuture"] = value.RandomizeCurvuture;
    j["ScreenBasedSide"] = value.ScreenBasedSide;
    // Stored as a number, so changing the enumerators' values would change what existing files
    // mean.
    j["Ease"] = static_cast<int>(value.Ease);
    return j;
}

bool LoadCoinBursterWindowDesign(UICoinBursterWindow& window, const std::string& path) {
    CoinBursterFile file;
    if (!LoadAsset(path, file)) return false;
    window.cap = file.cap;
    window.radius = file.radius;
    window.burstIntervals = file.burstIntervals;
    window.delayBeforeMove = file.delayBeforeMove;
    // A new object replaces the pointer instead of changing the old parameters, so whoever still
    // holds those keeps consistent values.
    window.courierParams = std::make_shared<Courier::Params>(file.courierParams);
    return true;
}

bool LoadDistributorWindowDesign(UIDistributorWindow& window, const std::string& path) {
    DistributorFile file;
    if (!LoadAsset(path, file)) return false;
    // Without this a second load would append to the lookups of the first.
    window.lookup.clear();
    for (const auto& entry : file.lookup)
        window.lookup.push_back(entry.ToLookup());
    window.defLookup = file.defLookup.ToLookup();
    return true;
}

} // namespace persistence
