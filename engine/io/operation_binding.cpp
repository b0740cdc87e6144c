/*
 * Calls registered operations by name, either through a binding stored in a scene file or directly
 * on an object's components. Reading a binding checks the component type, operation and argument
 * at once but defers the target, which may not be built yet. invoke then repeats the lookups,
 * because the target or its component can disappear after loading.
 */
#include "engine/io/operation_binding.hpp"

#include "engine/core/log.hpp"
#include "engine/io/send_message.hpp"
#include "engine/io/type_registry.hpp"

namespace engine {
namespace {

// Matches the exact dynamic type, so a component of a derived class does not count.
Component* findComponent(GameObject& object, const TypeInfo& info) {
    for (auto& c : object.components())
        if (std::type_index(typeid(*c)) == info.type) return c.get();
    return nullptr;
}

}  // namespace

bool OperationBinding::invoke() const {
    const TypeInfo* info = TypeRegistry::instance().find(component);
    if (!target || target->isDestroyed() || !info) {
        log::warning("Click binding '" + component + "." + call + "' has no target");
        return false;
    }
    const OperationInfo* op = info->operation(call);
    Component* c = findComponent(*target, *info);
    if (!op || !c) {
        log::warning("Click binding '" + component + "." + call + "' not found on '" +
                     target->path() + "'");
        return false;
    }
    // The reader demands an argument for operations that take one, so for a binding from a file
    // the 0 only fills the slot of an operation without a parameter.
    op->call(*c, argument.value_or(0));
    return true;
}

bool FieldCodec<OperationBinding>::read(OperationBinding& v, const Json& j, LoadContext& ctx,
                                        const std::string& field) {
    if (!j.is_object())
        return ctx.fail(
            field, "expected a binding {target, component, call}, found " + codec::jsonKind(j));
    std::string targetPath;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const std::string sub = field + "." + key;
        if (key == "target" || key == "component" || key == "call") {
            if (!it->is_string()) return ctx.fail(sub, "expected a text");
            (key == "target"      ? targetPath
             : key == "component" ? v.component
                                  : v.call) = it->get<std::string>();
        } else if (key == "arg") {
            if (!it->is_number_integer()) return ctx.fail(sub, "expected an integer argument");
            v.argument = it->get<int>();
        } else {
            return ctx.fail(sub, "unknown member of a click binding");
        }
    }
    if (targetPath.empty()) return ctx.fail(field + ".target", "missing");
    const TypeInfo* info = TypeRegistry::instance().find(v.component);
    if (!info || info->kind != TypeInfo::Kind::Component)
        return ctx.fail(field + ".component", "unknown component type '" + v.component + "'");
    const OperationInfo* op = info->operation(v.call);
    if (!op)
        return ctx.fail(field + ".call", "unknown operation '" + v.call + "' of " + v.component);
    // The argument must be present exactly when the operation takes one. If SelectLevel takes an
    // int, leaving out "arg" fails here, while adding "arg": 3 to an operation without a parameter
    // fails in the next check.
    if (op->takesInt && !v.argument)
        return ctx.fail(field + ".arg", v.call + " takes an int argument");
    if (!op->takesInt && v.argument) return ctx.fail(field + ".arg", v.call + " takes no argument");
    const std::type_index wanted = info->type;
    const std::string componentName = v.component;
    // The type and name are copied into the callback because it outlives this call, while v is
    // held by reference and must not move before the fixups run.
    ctx.defer(targetPath, field + ".target",
              [&v, wanted, componentName](GameObject* o) -> std::optional<std::string> {
                  for (auto& c : o->components())
                      if (std::type_index(typeid(*c)) == wanted) {
                          v.target = o;
                          return std::nullopt;
                      }
                  return "object '" + o->path() + "' has no " + componentName;
              });
    return true;
}

// Calls the operation on every registered component that has it, not just the first, and returns
// true if at least one did. An inactive object receives nothing.
bool sendMessage(GameObject& target, std::string_view operation, std::optional<int> argument) {
    if (!target.activeInHierarchy()) return false;
    bool taken = false;
    // The pointers are gathered first so that an operation which attaches a component does not
    // disturb the iteration.
    std::vector<Component*> comps;
    for (auto& c : target.components()) comps.push_back(c.get());
    for (Component* c : comps) {
        const TypeInfo* info = TypeRegistry::instance().find(typeid(*c));
        if (!info) continue;
        if (const OperationInfo* op = info->operation(operation)) {
            op->call(*c, argument.value_or(0));
            taken = true;
        }
    }
    return taken;
}

}  // namespace engine
