#pragma once
// A call of a named operation on a named component of an object, as a button's click binding:
//   { "target": "GameController", "component": "Zorv_GameController", "call": "PauseGame" }
//   { "target": "LevelSelection", "component": "Zorv_LevelSelection", "call": "SelectLevel", "arg":
//   3 }
#include <optional>
#include <string>

#include "engine/io/field_codec.hpp"

namespace engine {

struct OperationBinding {
    GameObject* target = nullptr;  // object that carries the component
    std::string component;         // registered component type name
    std::string call;              // operation name
    std::optional<int> argument;   // for operations that take one int

    bool invoke() const;  // false (and a warning) when the target or operation is gone
};

template <>
struct FieldCodec<OperationBinding> {
    static bool read(OperationBinding& v, const Json& j, LoadContext& ctx,
                     const std::string& field);
    static void remap(OperationBinding& v, const RemapTable& table) {
        v.target = codec::remapObject(v.target, table);
    }
};

}  // namespace engine
