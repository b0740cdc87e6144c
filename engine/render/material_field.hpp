#pragma once
// How a material field reads from a scene file. Every file that registers a material field
// includes this, so all of them read materials the same way.
#include <memory>

#include "engine/io/field_codec.hpp"
#include "engine/render/material.hpp"

namespace engine {

// A material is an asset path, or written in place: { "name": "Ground_Mat", "color": [...] }.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static bool read(std::shared_ptr<Material>& v, const Json& j, LoadContext& ctx,
                     const std::string& field) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        if (j.is_string()) {
            v = Material::load(j.get<std::string>());
            if (!v) return ctx.fail(field, "cannot load material '" + j.get<std::string>() + "'");
            return true;
        }
        if (!j.is_object())
            return ctx.fail(field,
                            "expected a material path or object, found " + codec::jsonKind(j));
        auto material = Material::parse(j.dump(), ctx.file);
        if (!material) return ctx.fail(field, material.error());
        v = std::make_shared<Material>(std::move(*material));
        return true;
    }
};

}  // namespace engine
