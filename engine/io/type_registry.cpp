/*
 * Keeps the descriptions of types that let JSON be read into C++ objects by name.
 * TypeRegistry::add makes an entry, reachable by name and by type_index, and the lookups return
 * null for what is unknown. readRecord walks a JSON object and passes each member to the matching
 * field's reader, while the codec helpers check the basic shapes and word the errors. Reading
 * stops at the first failure, which goes into the LoadContext.
 */
#include "engine/io/type_registry.hpp"

#include <unordered_set>

namespace engine {

// The pointer leads into the fields list, so it holds just as long as that list is not changed.
const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view operationName) const {
    for (const auto& op : operations)
        if (op.name == operationName) return &op;
    return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

// byName_ owns the entry and byType_ borrows it. The entry lives on the heap, so its address
// survives the move into the map. The reference is returned mutable, for the caller to fill in.
// Registering a name again destroys the old entry, and pointers from earlier lookups with it.
TypeInfo& TypeRegistry::add(std::string name, std::type_index type, TypeInfo::Kind kind) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->kind = kind;
    info->type = type;
    TypeInfo& ref = *info;
    // Registering again replaces the earlier entry, so registration functions may run twice.
    byName_[name] = std::move(info);
    byType_[type] = &ref;
    return ref;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumTable* TypeRegistry::findEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

std::string TypeRegistry::nameOf(std::type_index type) const {
    if (const TypeInfo* info = find(type)) return info->name;
    // The standard leaves the form of this text to the implementation, so it suits messages, not
    // lookups.
    return type.name();
}

std::vector<std::string> TypeRegistry::componentNames() const {
    std::vector<std::string> names;
    for (auto& [name, info] : byName_)
        if (info->kind == TypeInfo::Kind::Component) names.push_back(name);
    return names;
}

// ---------------------------------------------------------------- codec support

const EnumTable* findEnumTable(std::type_index type) {
    return TypeRegistry::instance().findEnum(type);
}
const TypeInfo* findTypeInfo(std::type_index type) { return TypeRegistry::instance().find(type); }
std::string typeNameOf(std::type_index type) { return TypeRegistry::instance().nameOf(type); }

// Members not mentioned keep their value, and those read before a failure stay written.
bool readRecord(const TypeInfo& info, void* record, const Json& json, LoadContext& ctx,
                const std::string& field) {
    if (!json.is_object())
        return ctx.fail(field,
                        "expected a " + info.name + " record, found " + codec::jsonKind(json));
    for (auto it = json.begin(); it != json.end(); ++it) {
        // Builds the dotted path for errors: "arg" inside "onClick" becomes "onClick.arg", and at
        // the top level stays "arg".
        const std::string sub = field.empty() ? it.key() : field + "." + it.key();
        const FieldInfo* f = info.field(it.key());
        if (!f) return ctx.fail(sub, "unknown field of " + info.name);
        if (!f->read(record, it.value(), ctx, sub)) return false;
    }
    return true;
}

void remapRecord(const TypeInfo& info, void* record, const RemapTable& table) {
    // Fields without a remap function are left as they are.
    for (const auto& f : info.fields)
        if (f.remap) f.remap(record, table);
}

namespace codec {

// Each phrase carries its article, so it fits straight after "found" in an error.
std::string jsonKind(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a true/false value";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unusable value";
    }
}

// The length must match exactly: [1, 2] fails for a count of 3. Integers are accepted and
// converted. On a bad element, out keeps the values already written before it.
bool readFloats(float* out, int count, const Json& json, LoadContext& ctx,
                const std::string& field) {
    if (!json.is_array() || static_cast<int>(json.size()) != count)
        return ctx.fail(field, "expected a list of " + std::to_string(count) + " numbers, found " +
                                   jsonKind(json));
    for (int i = 0; i < count; ++i) {
        if (!json[i].is_number()) return ctx.fail(field, "expected a list of numbers");
        out[i] = json[i].get<float>();
    }
    return true;
}

// Tells three cases apart: false is an error, true with an empty optional is an explicit null, and
// true with a path is a reference. That path may be "", so callers must test the optional and not
// the text.
bool readRefPath(const Json& j, LoadContext& ctx, const std::string& field,
                 std::optional<std::string>& path, std::string* componentType) {
    path.reset();
    if (j.is_null()) return true;
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
        return ctx.fail(field, "expected a reference {\"ref\": \"path\"}, found " + jsonKind(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "ref") continue;
        // A caller that passes no componentType takes no "component" member, which then fails as
        // unknown.
        if (it.key() == "component" && componentType) {
            if (!it->is_string())
                return ctx.fail(field + ".component", "expected a component type name");
            *componentType = it->get<std::string>();
            if (!TypeRegistry::instance().find(*componentType))
                return ctx.fail(field + ".component",
                                "unknown component type '" + *componentType + "'");
            continue;
        }
        return ctx.fail(field + "." + it.key(), "unknown member of a reference");
    }
    // Set last, so path stays empty when a member is rejected.
    path = j["ref"].get<std::string>();
    return true;
}

// A null object, or a table without an object function, gives the pointer back unchanged.
GameObject* remapObject(GameObject* object, const RemapTable& table) {
    return object && table.object ? table.object(object) : object;
}

}  // namespace codec
}  // namespace engine
