/*
 * Converts JSON values into C++ fields, with the reader chosen at compile time from the field's
 * type. A read checks the JSON kind, then stores the value and returns true, or reports through
 * ctx.fail and returns false, which vectors and optionals pass upward. A pointer may name
 * something not built yet, so it is set to null and queued with ctx.defer; the queued call later
 * writes through a reference to the field, which must keep its address until then. Enumerations
 * and records are looked up at run time and must be registered before reading. The remap functions
 * re-aim pointers after a hierarchy is copied.
 */
#pragma once
// How a field of each C++ type reads from a scene file and how a copied reference is re-aimed.
// Add a type by specialising FieldCodec, or give a resource type a static load(path) returning
// a shared_ptr: such fields read as an asset path.
#include <cmath>
#include <concepts>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/io/load_context.hpp"

namespace engine {

using Json = nlohmann::ordered_json;  // fields apply in the order the file gives them

// Declared without a body, so a field type that matches no specialisation fails to compile. The
// specialisations here pick types by pattern or requires clause and leave Enable at void.
template <class T, class Enable = void>
struct FieldCodec;  // read(T&, const Json&, LoadContext&, const std::string& field) -> bool

// Enumerations by name; filled by TypeRegistry::enumeration.
struct EnumTable {
    std::string typeName;
    // Searched in order for an exact match, so the first entry wins if a name appears twice.
    std::vector<std::pair<std::string, long long>> values;
};
const EnumTable* findEnumTable(std::type_index type);

// Record types (plain structs with registered fields); defined in type_registry.cpp.
struct TypeInfo;
const TypeInfo* findTypeInfo(std::type_index type);
// The void pointer carries no type, so record must point at an object of the type that info
// describes.
bool readRecord(const TypeInfo& info, void* record, const Json& json, LoadContext& ctx,
                const std::string& field);
void remapRecord(const TypeInfo& info, void* record, const RemapTable& table);
// A reference's "component" text is compared with this name, so both must use the same spelling.
std::string typeNameOf(std::type_index type);

namespace codec {
std::string jsonKind(const Json& json);
bool readFloats(float* out, int count, const Json& json, LoadContext& ctx,
                const std::string& field);
}  // namespace codec

template <>
struct FieldCodec<bool> {
    static bool read(bool& v, const Json& j, LoadContext& ctx, const std::string& field) {
        if (!j.is_boolean())
            return ctx.fail(field, "expected true or false, found " + codec::jsonKind(j));
        v = j.get<bool>();
        return true;
    }
};

template <std::integral T>
requires(!std::same_as<T, bool>) struct FieldCodec<T> {
    static bool read(T& v, const Json& j, LoadContext& ctx, const std::string& field) {
        // A literal such as 3.0 parses as floating point and is refused here, although its value
        // is whole.
        if (!j.is_number_integer())
            return ctx.fail(field, "expected an integer, found " + codec::jsonKind(j));
        const auto wide = j.get<long long>();
        // The upper bound is compared as unsigned so that the largest unsigned 64-bit limit does
        // not turn into -1. The wide > 0 test keeps negatives out of that comparison: for an int
        // field, -1 would otherwise become 18446744073709551615 and be refused. For an 8-bit
        // unsigned field, 300 fails because it exceeds 255, and -1 fails the lower bound of 0.
        if (wide < static_cast<long long>(std::numeric_limits<T>::min()) ||
            (wide > 0 && static_cast<unsigned long long>(wide) > std::numeric_limits<T>::max()))
            return ctx.fail(field, "integer " + std::to_string(wide) + " is out of range");
        v = static_cast<T>(wide);
        return true;
    }
};

template <std::floating_point T>
struct FieldCodec<T> {
    static bool read(T& v, const Json& j, LoadContext& ctx, const std::string& field) {
        // Whole numbers pass too, so 2 is accepted and stored as 2.0.
        if (!j.is_number())
            return ctx.fail(field, "expected a number, found " + codec::jsonKind(j));
        v = j.get<T>();
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool read(std::string& v, const Json& j, LoadContext& ctx, const std::string& field) {
        if (j.is_null()) {
            v.clear();
            return true;
        }
        if (!j.is_string()) return ctx.fail(field, "expected a text, found " + codec::jsonKind(j));
        v = j.get<std::string>();
        return true;
    }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static bool read(glm::vec<N, float, glm::defaultp>& v, const Json& j, LoadContext& ctx,
                     const std::string& field) {
        // The components of a glm vector lie next to each other, so the address of the first
        // serves as an array of N floats.
        return codec::readFloats(&v[0], N, j, ctx, field);
    }
};

// A rotation reads as Euler degrees [x, y, z].
template <>
struct FieldCodec<glm::quat> {
    static bool read(glm::quat& q, const Json& j, LoadContext& ctx, const std::string& field) {
        glm::vec3 euler{0.0f};
        // Reading into a local first leaves q unchanged when the list is bad.
        if (!codec::readFloats(&euler[0], 3, j, ctx, field)) return false;
        q = quatFromEuler(euler);
        return true;
    }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static bool read(E& v, const Json& j, LoadContext& ctx, const std::string& field) {
        const EnumTable* table = findEnumTable(typeid(E));
        if (!table) return ctx.fail(field, "enumeration type is not registered");
        if (!j.is_string())
            return ctx.fail(field, "expected an enumerator of " + table->typeName + ", found " +
                                       codec::jsonKind(j));
        const auto name = j.get<std::string>();
        for (auto& [n, value] : table->values)
            if (n == name) {
                v = static_cast<E>(value);
                return true;
            }
        return ctx.fail(field, "unknown enumerator '" + name + "' of " + table->typeName);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool read(std::vector<T>& v, const Json& j, LoadContext& ctx, const std::string& field) {
        if (!j.is_array()) return ctx.fail(field, "expected a list, found " + codec::jsonKind(j));
        // Clearing before the resize makes every element start from its default, so nothing from
        // an earlier value survives in an element.
        v.clear();
        v.resize(j.size());  // sized once: deferred references point into these elements
        // The index joins the field path, so a bad third entry of "points" is reported as
        // "points[2]". Elements after the bad one keep their defaults.
        for (size_t i = 0; i < j.size(); ++i)
            if (!FieldCodec<T>::read(v[i], j[i], ctx, field + "[" + std::to_string(i) + "]"))
                return false;
        return true;
    }
    static void remap(std::vector<T>& v, const RemapTable& table) {
        // Element types whose codec has no remap, such as float, hold no pointers to swap; for
        // them the loop is compiled out.
        if constexpr (requires(T & t) { FieldCodec<T>::remap(t, table); })
            for (auto& item : v) FieldCodec<T>::remap(item, table);
    }
};

template <class T>
struct FieldCodec<std::optional<T>> {
    static bool read(std::optional<T>& v, const Json& j, LoadContext& ctx,
                     const std::string& field) {
        // null is handled before T's codec sees it, so an optional text becomes unset here,
        // whereas a plain text would become empty.
        if (j.is_null()) {
            v.reset();
            return true;
        }
        T value{};
        if (!FieldCodec<T>::read(value, j, ctx, field)) return false;
        v = std::move(value);
        return true;
    }
};

namespace codec {
// {"ref": "Path/To/Object"} or null; the path resolves once every object exists.
bool readRefPath(const Json& j, LoadContext& ctx, const std::string& field,
                 std::optional<std::string>& path, std::string* componentType);
GameObject* remapObject(GameObject* object, const RemapTable& table);
}  // namespace codec

template <>
struct FieldCodec<GameObject*> {
    static bool read(GameObject*& v, const Json& j, LoadContext& ctx, const std::string& field) {
        std::optional<std::string> path;
        if (!codec::readRefPath(j, ctx, field, path, nullptr)) return false;
        v = nullptr;
        if (path)
            ctx.defer(*path, field, [&v](GameObject* o) -> std::optional<std::string> {
                v = o;
                return std::nullopt;
            });
        return true;
    }
    static void remap(GameObject*& v, const RemapTable& table) { v = codec::remapObject(v, table); }
};

// A reference to a component: {"ref": "Path", "component": "AudioSource"}; without "component",
// the first component of the field's type on that object.
template <class T>
requires std::derived_from<T, Component>
struct FieldCodec<T*> {
    static bool read(T*& v, const Json& j, LoadContext& ctx, const std::string& field) {
        std::optional<std::string> path;
        std::string wanted;
        if (!codec::readRefPath(j, ctx, field, path, &wanted)) return false;
        v = nullptr;
        if (!path) return true;
        // wanted is a local and is copied into the callback; v is the field to fill and is held by
        // reference, so it has to stay in place.
        ctx.defer(*path, field, [&v, wanted](GameObject* o) -> std::optional<std::string> {
            for (auto& c : o->components()) {
                auto* typed = dynamic_cast<T*>(c.get());
                if (!typed) continue;
                // The cast above also accepts classes derived from T, but a given name must match
                // the component's own dynamic type. With "AudioSource" requested, a component of a
                // derived class registered under another name is passed over.
                if (!wanted.empty() && typeNameOf(typeid(*c)) != wanted) continue;
                v = typed;
                return std::nullopt;
            }
            const std::string name = wanted.empty() ? typeNameOf(typeid(T)) : wanted;
            return "object '" + o->path() + "' has no " + name;
        });
        return true;
    }
    static void remap(T*& v, const RemapTable& table) {
        // The table hands back a base Component pointer, hence the cast to the field's type.
        // Without a component function the pointer is left as it is.
        if (v && table.component) v = dynamic_cast<T*>(table.component(v));
    }
};

// Resources: any type with a static load(path) that returns a shared_ptr reads from an asset path.
template <class T>
concept LoadableResource = requires(const std::string& path) {
    { T::load(path) } -> std::convertible_to<std::shared_ptr<T>>;
};

template <LoadableResource T>
struct FieldCodec<std::shared_ptr<T>> {
    static bool read(std::shared_ptr<T>& v, const Json& j, LoadContext& ctx,
                     const std::string& field) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        if (!j.is_string())
            return ctx.fail(field, "expected an asset path, found " + codec::jsonKind(j));
        v = T::load(j.get<std::string>());
        // A null result from load is a read error, so an empty resource has to be written as null
        // in the file.
        if (!v) return ctx.fail(field, "cannot load '" + j.get<std::string>() + "'");
        return true;
    }
};

// Registered record types (nested plain structs).
template <class T>
requires(std::is_class_v<T> && !LoadableResource<T> &&
         std::is_default_constructible_v<T>) struct FieldCodec<T> {
    static bool read(T& v, const Json& j, LoadContext& ctx, const std::string& field) {
        const TypeInfo* info = findTypeInfo(typeid(T));
        // Any default-constructible class compiles as a field, so a forgotten registration shows
        // up only here, when a file is read.
        if (!info) return ctx.fail(field, "record type is not registered");
        return readRecord(*info, &v, j, ctx, field);
    }
    static void remap(T& v, const RemapTable& table) {
        // Unlike read, an unregistered type is no error here; the value is left untouched.
        if (const TypeInfo* info = findTypeInfo(typeid(T))) remapRecord(*info, &v, table);
    }
};

}  // namespace engine
