/*
 * Stores a material's properties as typed values keyed by integer id, and keeps two process-wide
 * tables: one handing out ids for property names, one sharing materials by name. Getters look an
 * id up in props_ and convert between int and float or between colour and vector; other mismatches
 * read as a default value. Code here that writes props_ finishes with KeepColor, and new code that
 * does so should too.
 */
#include "platform/render/Material.h"

#include <unordered_map>

namespace platform::render {

namespace {
// An id is an index into names and byName is the reverse map, so both must grow together.
struct PropertyIds {
    std::unordered_map<std::string, int> byName;
    std::vector<std::string> names;
};
PropertyIds MakeIds() {
    PropertyIds ids;
    // Registered before any lookup, so these two get ids 0 and 1 and other names start at 2.
    // Reordering them would swap their ids.
    for (const char* reserved : {"_Color", "_MainTex"}) {
        ids.byName.emplace(reserved, static_cast<int>(ids.names.size()));
        ids.names.emplace_back(reserved);
    }
    return ids;
}
PropertyIds& Ids() {
    // Built on first use, so it also works when called from another file's static initialiser.
    static PropertyIds ids = MakeIds();
    return ids;
}
std::unordered_map<std::string, std::shared_ptr<Material>>& SharedLibrary() {
    static std::unordered_map<std::string, std::shared_ptr<Material>> library;
    return library;
}
// A missing id and a value of another type both give a value-initialised T, so callers cannot tell
// the two apart.
template <typename T> T Get(const std::map<int, Material::Value>& props, int id) {
    auto it = props.find(id);
    if (it == props.end()) return T{};
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return T{};
}
} // namespace

Material::Material(std::string shaderName, std::string name) : shader_(std::move(shaderName)), name_(std::move(name)) {
    props_[kColor] = Color::White();
    KeepColor();
}

int Material::PropertyToID(std::string_view name) {
    PropertyIds& ids = Ids();
    auto it = ids.byName.find(std::string(name));
    if (it != ids.byName.end()) return it->second;
    // Ids are never removed or reused, so callers may cache them.
    int id = static_cast<int>(ids.names.size());
    ids.names.emplace_back(name);
    ids.byName.emplace(std::string(name), id);
    return id;
}

std::string Material::PropertyName(int id) {
    const PropertyIds& ids = Ids();
    if (id < 0 || static_cast<size_t>(id) >= ids.names.size()) return {};
    return ids.names[static_cast<size_t>(id)];
}

// Creates the material on first request, so the result is never null. Later calls return the same
// object, and a change made through one holder is seen by all.
std::shared_ptr<Material> Material::GetShared(const std::string& name) {
    auto& lib = SharedLibrary();
    auto it = lib.find(name);
    if (it != lib.end()) return it->second;
    auto m = std::make_shared<Material>("Standard", name);
    lib.emplace(name, m);
    return m;
}

std::shared_ptr<Material> Material::FindShared(const std::string& name) {
    auto it = SharedLibrary().find(name);
    return it == SharedLibrary().end() ? nullptr : it->second;
}

// Replaces an entry with the same name; whoever holds the old material keeps it.
void Material::RegisterShared(const std::shared_ptr<Material>& material) {
    if (material) SharedLibrary()[material->name()] = material;
}

void Material::ResetShared() {
    SharedLibrary().clear();
}

// The copy has its own property values but points to the same textures, and it is not added to the
// shared library.
std::shared_ptr<Material> Material::Instantiate(const Material& source) {
    auto copy = std::make_shared<Material>(source);
    copy->name_ = source.name_ + " (Instance)";
    return copy;
}

std::shared_ptr<Material> Material::Instantiate(const std::shared_ptr<Material>& source) {
    return source ? Instantiate(*source) : std::make_shared<Material>();
}

bool Material::HasProperty(int id) const {
    return id == kColor || id == kMainTex || props_.count(id) != 0 || textureST_.count(id) != 0;
}

float Material::GetFloat(int id) const {
    auto it = props_.find(id);
    if (it != props_.end())
        if (const int* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return Get<float>(props_, id);
}

int Material::GetInt(int id) const {
    auto it = props_.find(id);
    // A stored float goes through SaturateCast because a plain cast of an out-of-range float to
    // int is undefined.
    if (it != props_.end())
        if (const float* f = std::get_if<float>(&it->second)) return Mathf::SaturateCast<int>(*f);
    return Get<int>(props_, id);
}

Color Material::GetColor(int id) const {
    auto it = props_.find(id);
    if (it != props_.end())
        if (const Vector4* v = std::get_if<Vector4>(&it->second)) return {v->x, v->y, v->z, v->w};
    return Get<Color>(props_, id);
}

Vector4 Material::GetVector(int id) const {
    auto it = props_.find(id);
    if (it != props_.end())
        if (const Color* c = std::get_if<Color>(&it->second)) return static_cast<Vector4>(*c);
    return Get<Vector4>(props_, id);
}

std::shared_ptr<Texture2D> Material::GetTexture(int id) const {
    return Get<std::shared_ptr<Texture2D>>(props_, id);
}

// An entry holds the scale in x and y and the offset in z and w; no entry means scale 1 and offset
// 0.
Vector2 Material::GetTextureScale(int id) const {
    auto it = textureST_.find(id);
    return it == textureST_.end() ? Vector2{1, 1} : Vector2{it->second.x, it->second.y};
}

Vector2 Material::GetTextureOffset(int id) const {
    auto it = textureST_.find(id);
    return it == textureST_.end() ? Vector2{0, 0} : Vector2{it->second.z, it->second.w};
}

void Material::SetTextureScale(int id, Vector2 s) {
    // Inserts the neutral value only when the id is new, so setting the scale keeps an offset set
    // earlier, and the other way round.
    auto [it, added] = textureST_.try_emplace(id, Vector4{1, 1, 0, 0});
    it->second.x = s.x;
    it->second.y = s.y;
}

void Material::SetTextureOffset(int id, Vector2 o) {
    auto [it, added] = textureST_.try_emplace(id, Vector4{1, 1, 0, 0});
    it->second.z = o.x;
    it->second.w = o.y;
}

int Material::renderQueue() const {
    // A negative value means no explicit queue, and the blend mode decides.
    if (renderQueue_ >= 0) return renderQueue_;
    return blendMode == BlendMode::Opaque ? 2000 : 3000;
}

// The shader and the name stay as they were.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    props_ = other.props_;
    textureST_ = other.textureST_;
    keywords_ = other.keywords_;
    renderQueue_ = other.renderQueue_;
    blendMode = other.blendMode;
    KeepColor();
}

// Starts as a copy of b and pulls floats, colours and vectors back towards a: 2 in a and 6 in b
// with t 0.25 give 3. Ints, textures, texture scale and offset, keywords and blend mode are b's
// whatever t is, and properties found only in a are dropped.
void Material::Lerp(const Material& a, const Material& b, float t) {
    t = Mathf::Clamp01(t);
    CopyPropertiesFromMaterial(b);
    for (auto& [id, value] : props_) {
        auto from = a.props_.find(id);
        // Without the type check, std::get below would throw when a holds another type under this
        // id; such values stay as in b.
        if (from == a.props_.end() || from->second.index() != value.index()) continue;
        if (auto* f = std::get_if<float>(&value)) *f = Mathf::LerpUnclamped(std::get<float>(from->second), *f, t);
        if (auto* c = std::get_if<Color>(&value)) *c = Color::LerpUnclamped(std::get<Color>(from->second), *c, t);
        if (auto* v = std::get_if<Vector4>(&value)) {
            const Vector4& s = std::get<Vector4>(from->second);
            *v = {Mathf::LerpUnclamped(s.x, v->x, t), Mathf::LerpUnclamped(s.y, v->y, t),
                  Mathf::LerpUnclamped(s.z, v->z, t), Mathf::LerpUnclamped(s.w, v->w, t)};
        }
    }
    KeepColor();
}

} // namespace platform::render
