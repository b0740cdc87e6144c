/*
 * Builds materials from JSON and stores their colours and textures by property name. load() gets
 * the shared, read-only material from loadShared(), whose cache callback reads and parses the
 * file, and then clones it so that edits stay within one instance. parse() stops at the first bad
 * field and returns the message as an error value; only load() turns a failure into a warning and
 * null. Reading an absent property gives a default, while setting one creates it.
 */
#include "engine/render/material.hpp"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/io/asset_cache.hpp"
#include "engine/io/assets.hpp"
#include "engine/render/texture.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

// Every renderer of a prefab asks for the same file; its instances keep it shared.
AssetCache<const Material>& cache() {
    static AssetCache<const Material> c;
    return c;
}

// Words for the "found ..." part of error messages. The default case takes in the signed, unsigned
// and floating-point number types alike.
std::string kind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::discarded:
            return "nothing";
        default:
            return "a number";
    }
}

// Reads one member; any complaint carries the file and the field.
class Reader {
public:
    explicit Reader(std::string_view file) : file_(file) {}

    // The bare unexpected converts to an expected of whatever value type the caller returns, so
    // color(), vec2() and parse() all share it.
    tl::unexpected<std::string> fail(std::string_view field, std::string_view why) const {
        return tl::unexpected(file_ + ": field '" + std::string(field) + "': " + std::string(why));
    }

    tl::expected<glm::vec4, std::string> color(const Json& j, std::string_view field) const {
        const bool shape = j.is_array() && (j.size() == 3 || j.size() == 4);
        // Alpha starts at 1, so a three-number colour comes out opaque: [1, 0.2, 0.2] gives (1,
        // 0.2, 0.2, 1).
        glm::vec4 c{1, 1, 1, 1};
        // A value of the wrong shape skips the loop and is reported after it; this keeps the
        // indexing within the vector's four components.
        for (size_t i = 0; shape && i < j.size(); ++i) {
            if (!j[i].is_number()) return fail(field, "expected numbers, found " + kind(j[i]));
            c[int(i)] = j[i].get<float>();
            // 0..255 values are the usual slip when a colour is copied from a paint program.
            if (c[int(i)] < 0 || c[int(i)] > 1) return fail(field, "components go from 0 to 1");
        }
        if (!shape) return fail(field, "expected [r, g, b, a], found " + kind(j));
        return c;
    }

    tl::expected<glm::vec2, std::string> vec2(const Json& j, std::string_view field) const {
        // The array and size tests must come first, since the indexing after them needs two
        // elements. The numbers have no range limit, so negative offsets and scales pass.
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            return fail(field, "expected [x, y], found " + kind(j));
        return glm::vec2(j[0].get<float>(), j[1].get<float>());
    }

private:
    std::string file_;
};

}  // namespace

Material::Material(std::string name) : name_(std::move(name)) {
    // Both entries exist from the start, so hasProperty() is true for "_Color" and "_MainTex" even
    // before an image is set.
    colors_["_Color"] = glm::vec4(1);
    textures_["_MainTex"] = {};
}

// ---------------------------------------------------------------- files

tl::expected<Material, std::string> Material::parse(std::string_view text, std::string_view file) {
    const Reader in(file);
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        return tl::unexpected(std::string(file) + ": not valid JSON: " + e.what());
    }
    if (!j.is_object())
        return tl::unexpected(std::string(file) + ": expected an object, found " + kind(j));

    // The file's stem is the name until a "name" field replaces it: "materials/runner_red.json"
    // gives "runner_red". A material written inside a scene file starts with that scene file's
    // stem.
    Material m(std::filesystem::path(file).stem().string());
    // The JSON library keeps object keys sorted, so the order in the text doesn't matter: "color"
    // is handled before "colors", and a "_Color" inside "colors" wins when both are given.
    for (auto& [key, value] : j.items()) {
        if (key == "name") {
            if (!value.is_string()) return in.fail(key, "expected a string, found " + kind(value));
            m.name_ = value.get<std::string>();
        } else if (key == "shader") {
            // A value that isn't a string becomes "", which matches no shader and so ends in the
            // error branch, where its kind is reported instead.
            const std::string s = value.is_string() ? value.get<std::string>() : "";
            if (s == "lit")
                m.shader_ = ShaderKind::Lit;
            else if (s == "unlit")
                m.shader_ = ShaderKind::Unlit;
            else if (s == "water")
                m.shader_ = ShaderKind::Water;
            else if (s == "flag")
                m.shader_ = ShaderKind::Flag;
            else
                return in.fail(key, "expected \"lit\", \"unlit\", \"water\" or \"flag\", found " +
                                        (value.is_string() ? "\"" + s + "\"" : kind(value)));
        } else if (key == "color") {
            auto c = in.color(value, key);
            if (!c) return tl::unexpected(c.error());
            m.colors_["_Color"] = *c;
        } else if (key == "colors") {
            if (!value.is_object()) return in.fail(key, "expected an object, found " + kind(value));
            for (auto& [property, c] : value.items()) {
                // The joined name points at the exact entry in an error, as in "colors._Color".
                auto rgba = in.color(c, key + "." + property);
                if (!rgba) return tl::unexpected(rgba.error());
                m.colors_[property] = *rgba;
            }
        } else if (key == "textures") {
            if (!value.is_object()) return in.fail(key, "expected an object, found " + kind(value));
            for (auto& [property, path] : value.items()) {
                const std::string field = key + "." + property;
                if (!path.is_string())
                    return in.fail(field, "expected an asset path, found " + kind(path));
                const std::string p = path.get<std::string>();
                // Checked apart from loading so that the message tells a missing file from one
                // that can't be read.
                if (!Assets::exists(p)) return in.fail(field, "no texture '" + p + "'");
                auto texture = Texture::load(p);
                if (!texture) return in.fail(field, "cannot read texture '" + p + "'");
                // slot() adds property names the constructor didn't create, with offset 0 and
                // scale 1.
                m.slot(property).texture = std::move(texture);
            }
        } else if (key == "fog") {
            if (!value.is_boolean())
                return in.fail(key, "expected true or false, found " + kind(value));
            m.fog_ = value.get<bool>();
        } else if (key == "waves") {
            // The number test must come first, because get<float>() throws on a string or an
            // object. Both ends are allowed: 0 and 4 pass, 4.5 is refused.
            if (!value.is_number() || value.get<float>() < 0 || value.get<float>() > 4)
                return in.fail(key, "expected a number from 0 to 4, found " + value.dump());
            m.waves_ = value.get<float>();
        } else if (key != "offset" && key != "scale" && key != "transparent") {
            // An unknown key fails the whole material, so a misspelt field is noticed rather than
            // ignored. A new field must be added to this chain and to the message.
            return in.fail(key,
                           "unknown field (known: name, shader, color, colors, textures, offset, "
                           "scale, transparent, fog, waves)");
        }
    }
    // Offset and scale belong to the main texture, which is known once the textures are in.
    if (j.contains("offset")) {
        // Sorted keys put "offset" and "scale" ahead of "textures", so setting them inside the
        // loop would always pick "_MainTex", even in a file that only fills "_BaseMap".
        auto v = in.vec2(j["offset"], "offset");
        if (!v) return tl::unexpected(v.error());
        m.setMainTextureOffset(*v);
    }
    if (j.contains("scale")) {
        auto v = in.vec2(j["scale"], "scale");
        if (!v) return tl::unexpected(v.error());
        m.setMainTextureScale(*v);
    }
    if (j.contains("transparent")) {
        if (!j["transparent"].is_boolean())
            return in.fail("transparent",
                           "expected true or false, found " + kind(j["transparent"]));
        m.transparent_ = j["transparent"].get<bool>();
    }
    return m;
}

tl::expected<std::shared_ptr<const Material>, std::string> Material::loadShared(
    std::string_view path) {
    auto file = Assets::resolve(path);
    if (!file) return tl::unexpected(file.error());
    // The cache key is the resolved path, so different spellings that resolve to the same file
    // share one entry. The callback holds path and file by reference and must not be kept beyond
    // this call.
    return cache().get(file->string(), [&]() -> AssetCache<const Material>::Result {
        auto text = Assets::readText(path);
        if (!text) return tl::unexpected(text.error());
        auto material = parse(*text, path);
        if (!material) return tl::unexpected(material.error());
        return std::make_shared<const Material>(std::move(*material));
    });
}

std::shared_ptr<Material> Material::instanceOf(const std::shared_ptr<const Material>& file) {
    // The pointer must not be null. Cloning first leaves the shared material untouched, and
    // storing the file in the instance keeps it alive for as long as the instance lives.
    auto instance = file->clone();
    instance->file_ = file;
    return instance;
}

std::shared_ptr<Material> Material::load(const std::string& path) {
    auto shared = loadShared(path);
    if (!shared) {
        // A missing or broken material can be asked for by many objects, hence a warning once
        // rather than per request.
        cache().warnOnce(path, "material " + shared.error());
        return nullptr;
    }
    return instanceOf(*shared);
}

void Material::clearCache() { cache().clear(); }

// The copy includes file_, so a clone of an instance also holds on to the cached file.
std::shared_ptr<Material> Material::clone() const { return std::make_shared<Material>(*this); }

// ---------------------------------------------------------------- properties

bool Material::hasProperty(std::string_view property) const {
    return textures_.count(property) != 0 || colors_.count(property) != 0;
}

glm::vec4 Material::color(std::string_view property) const {
    // The maps compare with std::less<>, so a string_view is looked up without building a
    // std::string; setColor() and slot() build one only for a new name.
    auto it = colors_.find(property);
    return it == colors_.end() ? glm::vec4(1) : it->second;
}

void Material::setColor(std::string_view property, glm::vec4 rgba) {
    if (auto it = colors_.find(property); it != colors_.end())
        it->second = rgba;
    else
        colors_.emplace(std::string(property), rgba);
}

// Finds or creates the entry, so setting just an offset or scale makes hasProperty() true with no
// image there. Map entries don't move, so the reference survives later insertions.
Material::TextureSlot& Material::slot(std::string_view property) {
    auto it = textures_.find(property);
    if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
    return it->second;
}

std::shared_ptr<Texture> Material::texture(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::setTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    slot(property).texture = std::move(texture);
}

glm::vec2 Material::textureOffset(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? glm::vec2(0) : it->second.offset;
}

void Material::setTextureOffset(std::string_view property, glm::vec2 offset) {
    slot(property).offset = offset;
}

glm::vec2 Material::textureScale(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? glm::vec2(1) : it->second.scale;
}

void Material::setTextureScale(std::string_view property, glm::vec2 scale) {
    slot(property).scale = scale;
}

std::string_view Material::mainTextureProperty() const {
    // Decided afresh on each call: "_MainTex" wins when both hold images or neither does. Giving
    // "_MainTex" an image therefore moves the main offset and scale over to that slot, and the
    // values set on "_BaseMap" stay behind.
    if (!texture("_MainTex") && texture("_BaseMap")) return "_BaseMap";
    return "_MainTex";
}

}  // namespace engine
