// How a renderer looks: a shader name, a main colour and texture, named properties, keywords and a render queue.
// Materials are shared assets (held by std::shared_ptr, found by name in the shared library); a renderer that asks
// for its own materials gets copies made by Instantiate. Property ids come from names through PropertyToID.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/detail/Vector4.h"
#include "platform/render/detail/Texture2D.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::render {

enum class BlendMode { Opaque, Transparent, Additive };

class Material {
public:
    using Value = std::variant<float, int, Color, Vector4, std::shared_ptr<Texture2D>>;

    explicit Material(std::string shaderName = "Standard", std::string name = {});

    // A stable id per property name for this process (the same name always gives the same id).
    static int PropertyToID(std::string_view name);
    static std::string PropertyName(int id);

    // Shared assets by name: GetShared creates an empty material the first time; FindShared does not create.
    static std::shared_ptr<Material> GetShared(const std::string& name);
    static std::shared_ptr<Material> FindShared(const std::string& name);
    static void RegisterShared(const std::shared_ptr<Material>& material);
    static void ResetShared();

    // A copy with every property, named "<name> (Instance)".
    static std::shared_ptr<Material> Instantiate(const Material& source);
    static std::shared_ptr<Material> Instantiate(const std::shared_ptr<Material>& source);

    const std::string& name() const { return name_; }
    void SetName(std::string value) { name_ = std::move(value); }
    const std::string& shader() const { return shader_; }
    void SetShader(std::string shaderName) { shader_ = std::move(shaderName); }
    // Hidden materials are runtime copies that are not shown in listings.
    bool hidden = false;

    Color color() const { return color_.value; }
    // A process-wide count of main-colour changes, of any material or of the materials a renderer holds: while it
    // stands, every renderer's drawColor() is what it was.
    static std::uint64_t ColorChangeCount() { return colorChanges_; }
    void SetColor(Color c) { SetColor(kColor, c); }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture(kMainTex, std::move(t)); }
    Vector2 mainTextureScale() const { return GetTextureScale(kMainTex); }
    void SetMainTextureScale(Vector2 s) { SetTextureScale(kMainTex, s); }
    Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
    void SetMainTextureOffset(Vector2 o) { SetTextureOffset(kMainTex, o); }

    // A property exists once set, plus the main colour and texture every shader here has.
    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }

    // Getters return a zero value when the property is absent or holds another type.
    float GetFloat(int id) const;
    int GetInt(int id) const;
    Color GetColor(int id) const;
    Vector4 GetVector(int id) const;
    std::shared_ptr<Texture2D> GetTexture(int id) const;
    Vector2 GetTextureScale(int id) const;
    Vector2 GetTextureOffset(int id) const;
    void SetFloat(int id, float v) { Put(id, v); }
    void SetInt(int id, int v) { Put(id, v); }
    void SetColor(int id, Color v) { Put(id, v); }
    void SetVector(int id, Vector4 v) { Put(id, v); }
    void SetTexture(int id, std::shared_ptr<Texture2D> v) { Put(id, std::move(v)); }
    void SetTextureScale(int id, Vector2 s);
    void SetTextureOffset(int id, Vector2 o);

    // Name overloads of the above.
    float GetFloat(std::string_view n) const { return GetFloat(PropertyToID(n)); }
    int GetInt(std::string_view n) const { return GetInt(PropertyToID(n)); }
    Color GetColor(std::string_view n) const { return GetColor(PropertyToID(n)); }
    Vector4 GetVector(std::string_view n) const { return GetVector(PropertyToID(n)); }
    std::shared_ptr<Texture2D> GetTexture(std::string_view n) const { return GetTexture(PropertyToID(n)); }
    void SetFloat(std::string_view n, float v) { SetFloat(PropertyToID(n), v); }
    void SetInt(std::string_view n, int v) { SetInt(PropertyToID(n), v); }
    void SetColor(std::string_view n, Color v) { SetColor(PropertyToID(n), v); }
    void SetVector(std::string_view n, Vector4 v) { SetVector(PropertyToID(n), v); }
    void SetTexture(std::string_view n, std::shared_ptr<Texture2D> v) { SetTexture(PropertyToID(n), std::move(v)); }

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }
    std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

    // -1 means the shader's queue: 2000 opaque, 3000 transparent and additive.
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    BlendMode blendMode = BlendMode::Opaque;

    // Copies every property, keyword and the render queue (not the name or the shader).
    void CopyPropertiesFromMaterial(const Material& other);
    // Colours, floats and vectors interpolated from a to b at t (clamped); other properties taken from b.
    void Lerp(const Material& a, const Material& b, float t);

    // PropertyToID("_Color") and PropertyToID("_MainTex"), reserved first.
    static constexpr int kColor = 0;
    static constexpr int kMainTex = 1;

private:
    // The main colour as GetColor(kColor) reads it, kept beside the properties: every drawn renderer asks for it.
    void KeepColor() {
        color_.value = GetColor(kColor);
        ++colorChanges_;
    }
    template <typename V> void Put(int id, V value) {
        props_[id] = std::move(value);
        if (id == kColor) KeepColor();
    }
    friend class Renderer;
    static inline std::uint64_t colorChanges_ = 0;
    // A material copied over another one changes its colour too.
    struct KeptColor {
        Color value = Color::White();
        KeptColor() = default;
        KeptColor(const KeptColor&) = default;
        KeptColor& operator=(const KeptColor& other) {
            value = other.value;
            ++colorChanges_;
            return *this;
        }
    };
    KeptColor color_;
    std::map<int, Value> props_;
    std::map<int, Vector4> textureST_; // per texture property: scale (x, y), offset (z, w)
    std::set<std::string> keywords_;
    std::string shader_, name_;
    int renderQueue_ = -1;
};

} // namespace platform::render
