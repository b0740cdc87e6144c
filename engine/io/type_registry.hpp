#pragma once
// The names scene files use: component and record types with their fields and operations, and
// enumerations with their enumerators.
//
//   registry.component<PlayerManager>("PlayerManager")
//       .base<BaseBehaviour>()
//       .field("moveSpeed", &PlayerManager::moveSpeed)
//       .operation("FreezY", &PlayerManager::FreezY);
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/io/field_codec.hpp"

namespace engine {

struct FieldInfo {
    std::string name;
    std::function<bool(void* object, const Json& json, LoadContext& ctx, const std::string& field)>
        read;
    std::function<void(void* object, const RemapTable& table)> remap;  // empty: holds no references
};

struct OperationInfo {
    std::string name;
    bool takesInt = false;  // one int argument
    std::function<void(Component& component, int argument)> call;
};

struct TypeInfo {
    enum class Kind { Component, Record };
    std::string name;
    Kind kind = Kind::Record;
    std::type_index type = typeid(void);
    std::vector<FieldInfo> fields;  // in registration order, bases first
    std::vector<OperationInfo> operations;
    std::function<std::unique_ptr<Component>()> create;                 // components only
    std::function<std::unique_ptr<Component>(const Component&)> clone;  // components only
    std::function<void*(Component&)> typed;  // component to a pointer the field functions take
    // A check run once a scene file is built: the field and what is wrong, or nothing.
    std::function<std::optional<std::pair<std::string, std::string>>(Component&)> validate;

    const FieldInfo* field(std::string_view fieldName) const;
    const OperationInfo* operation(std::string_view operationName) const;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();

    template <class T>
    class Builder;

    template <class T>
    Builder<T> component(std::string name);  // registers a component type
    template <class T>
    Builder<T> record(std::string name);  // registers a plain record type
    template <class E>
    void enumeration(std::string name, std::vector<std::pair<std::string, E>> values);

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    const EnumTable* findEnum(std::type_index type) const;
    std::string nameOf(std::type_index type) const;  // registered name, or the C++ name
    std::vector<std::string> componentNames() const;

    // Enumerator text of a registered enumeration value ("" when unknown).
    template <class E>
    std::string enumName(E value) const {
        if (const EnumTable* table = findEnum(typeid(E)))
            for (auto& [n, v] : table->values)
                if (v == static_cast<long long>(value)) return n;
        return {};
    }

private:
    TypeInfo& add(std::string name, std::type_index type, TypeInfo::Kind kind);

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, EnumTable> enums_;
};

template <class T>
class TypeRegistry::Builder {
public:
    explicit Builder(TypeInfo& info) : info_(&info) {}

    // A field read from the file under its own name.
    template <class Owner, class V>
    Builder& field(std::string name, V Owner::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](void* object, const Json& json, LoadContext& ctx,
                          const std::string& field) {
            return FieldCodec<V>::read(static_cast<T*>(object)->*member, json, ctx, field);
        };
        if constexpr (requires(V & v, const RemapTable& t) { FieldCodec<V>::remap(v, t); })
            f.remap = [member](void* object, const RemapTable& table) {
                FieldCodec<V>::remap(static_cast<T*>(object)->*member, table);
            };
        info_->fields.push_back(std::move(f));
        return *this;
    }

    // A field written through a setter, for values the component keeps consistent itself.
    template <class Owner, class V>
    Builder& property(std::string name, void (Owner::*setter)(V)) {
        using Value = std::remove_cvref_t<V>;
        FieldInfo f;
        f.name = std::move(name);
        f.read = [setter](void* object, const Json& json, LoadContext& ctx,
                          const std::string& field) {
            Value value{};
            if (!FieldCodec<Value>::read(value, json, ctx, field)) return false;
            (static_cast<T*>(object)->*setter)(value);
            return true;
        };
        info_->fields.push_back(std::move(f));
        return *this;
    }

    // An operation that buttons and animation events may call by name.
    template <class Owner>
    Builder& operation(std::string name, void (Owner::*method)()) {
        info_->operations.push_back({std::move(name), false, [method](Component& c, int) {
                                         (static_cast<T&>(c).*method)();
                                     }});
        return *this;
    }
    template <class Owner>
    Builder& operation(std::string name, void (Owner::*method)(int)) {
        info_->operations.push_back({std::move(name), true, [method](Component& c, int argument) {
                                         (static_cast<T&>(c).*method)(argument);
                                     }});
        return *this;
    }

    // A check of the whole component once its scene is built, for what the scene must provide.
    Builder& validate(std::function<std::optional<std::pair<std::string, std::string>>(T&)> check) {
        info_->validate = [check = std::move(check)](Component& c) {
            return check(static_cast<T&>(c));
        };
        return *this;
    }

    // Takes over the fields and operations of a registered base type.
    template <class Base>
    Builder& base() {
        const TypeInfo* baseInfo = TypeRegistry::instance().find(typeid(Base));
        if (!baseInfo) return *this;
        for (const FieldInfo& bf : baseInfo->fields) {
            FieldInfo f = bf;
            f.read = [read = bf.read](void* object, const Json& json, LoadContext& ctx,
                                      const std::string& field) {
                return read(static_cast<Base*>(static_cast<T*>(object)), json, ctx, field);
            };
            if (bf.remap)
                f.remap = [remap = bf.remap](void* object, const RemapTable& table) {
                    remap(static_cast<Base*>(static_cast<T*>(object)), table);
                };
            info_->fields.push_back(std::move(f));
        }
        for (const OperationInfo& op : baseInfo->operations) info_->operations.push_back(op);
        return *this;
    }

private:
    TypeInfo* info_;
};

template <class T>
TypeRegistry::Builder<T> TypeRegistry::component(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo& info = add(std::move(name), typeid(T), TypeInfo::Kind::Component);
    if constexpr (std::is_default_constructible_v<T>)
        info.create = [] { return std::make_unique<T>(); };
    if constexpr (std::is_copy_constructible_v<T>)
        info.clone = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    info.typed = [](Component& c) -> void* { return static_cast<T*>(&c); };
    return Builder<T>(info);
}

template <class T>
TypeRegistry::Builder<T> TypeRegistry::record(std::string name) {
    return Builder<T>(add(std::move(name), typeid(T), TypeInfo::Kind::Record));
}

template <class E>
void TypeRegistry::enumeration(std::string name, std::vector<std::pair<std::string, E>> values) {
    EnumTable table{std::move(name), {}};
    for (auto& [n, v] : values) table.values.emplace_back(n, static_cast<long long>(v));
    enums_[typeid(E)] = std::move(table);
}

}  // namespace engine
