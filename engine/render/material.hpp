#pragma once
// A material instance: a shader kind and named properties — textures with their offset and scale
// ("_MainTex", "_BaseMap") and colours ("_Color"). Copying gives an independent instance that
// shares the texture images.
//
//   assets/materials/runner_red.json:
//   { "name": "RunnerRed", "shader": "lit", "color": [1, 0.2, 0.2, 1],
//     "textures": { "_MainTex": "textures/runner.png" }, "offset": [0, 0], "transparent": false,
//     "fog": true, "waves": 1 }
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace engine {

class Texture;

// water: moving waves, fresnel and sun glints; flag: lit cloth that waves away from its hoist
enum class ShaderKind { Lit, Unlit, Water, Flag };
inline constexpr int kShaderKindCount = 4;

class Material {
public:
    explicit Material(std::string name = "Material");  // lit, white "_Color", empty "_MainTex"

    // --- files ---
    // A new instance of a file (what scene fields and renderers take); null + warning on error.
    static std::shared_ptr<Material> load(const std::string& path);
    // The cached file itself, shared and read-only; take an instanceOf it to change it.
    static tl::expected<std::shared_ptr<const Material>, std::string> loadShared(
        std::string_view path);
    // A new instance of a loaded file; instances keep the file shared while any of them lives.
    static std::shared_ptr<Material> instanceOf(const std::shared_ptr<const Material>& file);
    // A material from JSON text; an error names the file and the field.
    static tl::expected<Material, std::string> parse(std::string_view json, std::string_view file);
    static void clearCache();  // forget every cached file and warning (instances stay valid)
    std::shared_ptr<Material> clone() const;  // an independent instance with the same properties

    // --- identity and shader ---
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    ShaderKind shader() const { return shader_; }
    void setShader(ShaderKind shader) { shader_ = shader; }
    bool transparent() const { return transparent_; }  // drawn blended, after the opaque ones
    void setTransparent(bool transparent) { transparent_ = transparent; }
    bool fog() const { return fog_; }  // fades into the distance fog; off keeps signs readable
    void setFog(bool fog) { fog_ = fog; }
    float waves() const { return waves_; }  // height of the water's swells, 1 for the open sea
    void setWaves(float waves) { waves_ = waves; }
    bool hasProperty(std::string_view property) const;  // a texture or colour of that name

    // --- colours ---
    glm::vec4 color(std::string_view property) const;  // RGBA; white when absent
    void setColor(std::string_view property, glm::vec4 rgba);
    glm::vec4 color() const { return color("_Color"); }
    void setColor(glm::vec4 rgba) { setColor("_Color", rgba); }

    // --- textures ---
    std::shared_ptr<Texture> texture(std::string_view property) const;  // null when absent or empty
    void setTexture(std::string_view property, std::shared_ptr<Texture> texture);
    glm::vec2 textureOffset(std::string_view property) const;  // in texture widths; 0 when absent
    void setTextureOffset(std::string_view property, glm::vec2 offset);
    glm::vec2 textureScale(std::string_view property) const;  // tiling; 1 when absent
    void setTextureScale(std::string_view property, glm::vec2 scale);

    // The main texture: "_MainTex", or "_BaseMap" when only that one holds an image.
    std::string_view mainTextureProperty() const;
    std::shared_ptr<Texture> mainTexture() const { return texture(mainTextureProperty()); }
    void setMainTexture(std::shared_ptr<Texture> t) {
        setTexture(mainTextureProperty(), std::move(t));
    }
    glm::vec2 mainTextureOffset() const { return textureOffset(mainTextureProperty()); }
    void setMainTextureOffset(glm::vec2 offset) { setTextureOffset(mainTextureProperty(), offset); }
    glm::vec2 mainTextureScale() const { return textureScale(mainTextureProperty()); }
    void setMainTextureScale(glm::vec2 scale) { setTextureScale(mainTextureProperty(), scale); }

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;  // shared image; may be null
        glm::vec2 offset{0, 0};
        glm::vec2 scale{1, 1};
    };
    TextureSlot& slot(std::string_view property);

    std::string name_;
    ShaderKind shader_ = ShaderKind::Lit;
    bool transparent_ = false;
    bool fog_ = true;
    float waves_ = 1.0f;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    std::map<std::string, glm::vec4, std::less<>> colors_;
    std::shared_ptr<const Material> file_;  // the cached file this instance was made from
};

}  // namespace engine
