/*
 * Turns scene and prefab JSON into live objects. Parsed documents come from a shared cache, Reader
 * builds objects from them, and references between objects are collected in the LoadContext until
 * settle() resolves them, since a target may be built later than the object that names it.
 * SceneBuilder spreads the building over several step() calls with a stack of pending
 * descriptions, whereas prefabs are built whole by recursion. The first error ends a load, and a
 * scene is handed out only after settling succeeded.
 */
#include "engine/io/scene_file.hpp"

#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/world.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/atomic_file.hpp"
#include "engine/io/json_depth.hpp"
#include "engine/io/type_registry.hpp"

namespace engine {
namespace {

// Counts prefab files inside one another. A prefab that names itself is built 16 times, at depths
// 0 to 15, and refused at depth 16 instead of recursing without end.
constexpr int kMaxPrefabDepth = 16;
// Objects below objects, counted through prefab instances from the root being built. The game's
// scenes reach 8; the cap keeps every walk of the hierarchy (a path, a copy) short.
constexpr int kMaxObjectDepth = 64;
// Objects one scene or prefab may make, prefab instances expanded.
constexpr int kMaxObjects = 1 << 20;

// True for "/tmp/a.json", "./a.json" and "../a.json"; false for "scenes/a.json", which is then
// looked up as an asset. rfind with position 0 tests the start of the text only.
bool isFileSystemPath(const std::string& path) {
    return std::filesystem::path(path).is_absolute() || path.rfind("./", 0) == 0 ||
           path.rfind("../", 0) == 0;
}

// Only a scene path the user typed may name a file outside the assets; a path written in a
// file (a prefab reference) is an asset path, confined to the assets folder.
enum class Origin { Typed, AssetData };

tl::expected<std::string, std::string> readSource(const std::string& path, Origin origin) {
    if (origin == Origin::AssetData || !isFileSystemPath(path)) return Assets::readText(path);
    return readWholeFile(path);  // the player's own file, not an asset
}

// The documents are shared, so whoever holds one keeps it alive after the cache is cleared.
std::map<std::string, std::shared_ptr<const Json>>& documentCache() {
    static std::map<std::string, std::shared_ptr<const Json>> cache;
    return cache;
}

// Parsed files stay cached: a prefab is read once however often it is placed.
tl::expected<std::shared_ptr<const Json>, std::string> document(const std::string& path,
                                                                Origin origin = Origin::AssetData) {
    auto& cache = documentCache();
    // The same text names another file when typed ("./x.json" from the working folder).
    const std::string key =
        (origin == Origin::Typed && isFileSystemPath(path) ? "file:" : "") + path;
    // Failures are never stored, so a file that could not be read or parsed is tried again on the
    // next request.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto text = readSource(path, origin);
    if (!text) return tl::unexpected(text.error());
    // Done before parsing, so no deeply nested value ever exists to be copied or printed
    // recursively.
    if (jsonNestingDepth(*text) > kMaxJsonDepth)
        return tl::unexpected(path + ": nests lists and objects deeper than " +
                              std::to_string(kMaxJsonDepth) + " levels");
    auto json = std::make_shared<Json>(Json::parse(*text, nullptr, false));
    if (json->is_discarded()) return tl::unexpected(path + ": not valid JSON");
    cache[key] = json;
    return std::shared_ptr<const Json>(json);
}

// The path for error messages before the object itself exists; a root has just its name.
std::string childPath(GameObject* parent, const std::string& name) {
    return parent ? parent->path() + "/" + name : name;
}

// Fills objects in `scene` and reports through `ctx`. A false or null result means the error is
// already recorded, so callers just pass it up. Objects made before the error stay in the scene,
// which the caller must then drop as a whole.
struct Reader {
    Scene& scene;
    LoadContext& ctx;

    // Members left out keep their present value: an instance that gives only "position" keeps the
    // rotation and scale of its prefab.
    bool readTransform(GameObject& o, const Json& t) {
        if (!t.is_object())
            return ctx.fail("transform", "expected an object, found " + codec::jsonKind(t));
        for (auto it = t.begin(); it != t.end(); ++it) {
            glm::vec3 v{0.0f};
            const std::string field = "transform." + it.key();
            if (it.key() != "position" && it.key() != "euler" && it.key() != "scale")
                return ctx.fail(field, "unknown member of a transform");
            if (!codec::readFloats(&v[0], 3, it.value(), ctx, field)) return false;
            if (it.key() == "position") o.transform().setLocalPosition(v);
            if (it.key() == "euler") o.transform().setLocalEulerAngles(v);
            if (it.key() == "scale") o.transform().setLocalScale(v);
        }
        return true;
    }

    // Serves new components and prefab overrides alike; `prefix` is only for error messages.
    // Fields not listed keep the value they have, and an unknown key is an error so that a
    // misspelt field does not go unnoticed.
    bool readFields(Component& c, const TypeInfo& info, const Json& fields,
                    const std::string& prefix) {
        // The field readers take an untyped pointer, so `info` must describe the actual type of
        // `c`.
        void* typed = info.typed(c);
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            const std::string field = prefix + key;
            // Belongs to every component, so it is handled here and not looked up among the
            // registered fields.
            if (key == "enabled") {
                bool enabled = true;
                if (!FieldCodec<bool>::read(enabled, it.value(), ctx, field)) return false;
                c.setEnabled(enabled);
                continue;
            }
            const FieldInfo* f = info.field(key);
            if (!f) return ctx.fail(field, "unknown field of " + info.name);
            if (!f->read(typed, it.value(), ctx, field)) return false;
        }
        return true;
    }

    bool readComponents(GameObject& o, const Json& list) {
        if (!list.is_array())
            return ctx.fail("components", "expected a list, found " + codec::jsonKind(list));
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& entry = list[i];
            const std::string where = "components[" + std::to_string(i) + "]";
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
                return ctx.fail(where + ".type", "missing component type");
            const std::string type = entry["type"].get<std::string>();
            const TypeInfo* info = TypeRegistry::instance().find(type);
            // A type that is registered but is not a component, or has no create function, is
            // refused like an unknown one.
            if (!info || info->kind != TypeInfo::Kind::Component || !info->create)
                return ctx.fail(where + ".type", "unknown component type '" + type + "'");
            auto component = info->create();
            // Taken before the move, because `component` no longer owns anything afterwards.
            Component& c = *component;
            o.attach(std::move(component));
            if (!readFields(c, *info, entry, type + ".")) return false;
        }
        return true;
    }

    // Each key names a component in the finished prefab as "path:Type", or "Type" alone for the
    // root.
    bool applyOverrides(GameObject& root, const Json& overrides) {
        if (!overrides.is_object())
            return ctx.fail("overrides", "expected an object, found " + codec::jsonKind(overrides));
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            const std::string& key = it.key();
            // Split at the last colon: "Body/Arm:Sprite" gives the path "Body/Arm" and the type
            // "Sprite".
            const size_t colon = key.rfind(':');
            const std::string path = colon == std::string::npos ? "" : key.substr(0, colon);
            const std::string type = colon == std::string::npos ? key : key.substr(colon + 1);
            const std::string field = "overrides." + key;
            GameObject* target = path.empty() ? &root : root.find(path);
            if (!target) return ctx.fail(field, "no object '" + path + "' in the prefab");
            const TypeInfo* info = TypeRegistry::instance().find(type);
            if (!info || info->kind != TypeInfo::Kind::Component)
                return ctx.fail(field, "unknown component type '" + type + "'");
            Component* component = nullptr;
            // Compares exact types, so a derived component does not match its base. With several
            // of one type on the object, the last one gets the values.
            for (auto& c : target->components())
                if (std::type_index(typeid(*c)) == info->type) component = c.get();
            if (!component) return ctx.fail(field, "the prefab object has no " + type);
            if (!it->is_object()) return ctx.fail(field, "expected an object of field values");
            if (!readFields(*component, *info, it.value(), field + ".")) return false;
        }
        return true;
    }

    // Builds one object at `level` (1 for a root). Children go to the queue when one is given,
    // else are built at once.
    GameObject* build(const Json& desc, GameObject* parent,
                      std::vector<std::pair<const Json*, GameObject*>>* queue, int depth,
                      int level) {
        // Its name cannot be read yet, so the error path ends in "?".
        if (!desc.is_object()) {
            ctx.object = childPath(parent, "?");
            ctx.fail("", "expected an object description, found " + codec::jsonKind(desc));
            return nullptr;
        }
        std::string name = "GameObject";
        if (auto it = desc.find("name"); it != desc.end()) {
            if (!it->is_string()) {
                ctx.object = childPath(parent, "?");
                ctx.fail("name", "expected a text");
                return nullptr;
            }
            name = it->get<std::string>();
        }
        // Set before anything else can fail, so later errors name this object.
        ctx.object = childPath(parent, name);
        if (level > kMaxObjectDepth) {
            ctx.fail("children", "objects nest " + std::to_string(level) +
                                     " levels deep, more than the " +
                                     std::to_string(kMaxObjectDepth) + " allowed");
            return nullptr;
        }

        GameObject* object = nullptr;
        if (auto prefab = desc.find("prefab"); prefab != desc.end()) {
            if (!prefab->is_string()) {
                ctx.fail("prefab", "expected an asset path");
                return nullptr;
            }
            // The instance is the prefab's root itself, not an object around it, so `level` is
            // passed on unchanged.
            object = buildPrefab(prefab->get<std::string>(), parent, depth, level);
            if (!object) return nullptr;
            // Without a "name" the instance keeps the one from its prefab file; the default
            // "GameObject" is not applied.
            if (desc.contains("name")) object->setName(name);
            // Read again because the path set above used the default name when the description
            // gave none.
            ctx.object = object->path();
        } else {
            object = &scene.createObject(name, parent);
        }

        for (auto it = desc.begin(); it != desc.end(); ++it) {
            const std::string& key = it.key();
            const Json& value = it.value();
            // "name" and "prefab" are used above; the other two have to wait until this loop is
            // done.
            if (key == "name" || key == "prefab" || key == "children" || key == "overrides")
                continue;
            if (key == "tag") {
                std::string tag;
                if (!FieldCodec<std::string>::read(tag, value, ctx, "tag")) return nullptr;
                object->setTag(tag);
            } else if (key == "layer") {
                int layer = 0;
                if (!FieldCodec<int>::read(layer, value, ctx, "layer")) return nullptr;
                if (layer < 0 || layer > 31) {
                    ctx.fail("layer", "layer " + std::to_string(layer) + " is outside 0..31");
                    return nullptr;
                }
                object->setLayer(layer);
            } else if (key == "active") {
                bool active = true;
                if (!FieldCodec<bool>::read(active, value, ctx, "active")) return nullptr;
                object->setActive(active);
            } else if (key == "transform") {
                if (!readTransform(*object, value)) return nullptr;
            } else if (key == "components") {
                // On a prefab instance these come in addition to the prefab's own.
                if (!readComponents(*object, value)) return nullptr;
            } else {
                ctx.fail(key, "unknown member of an object");
                return nullptr;
            }
        }
        // Comes after the loop, so an override can also reach a component the instance added, and
        // before the children, so its paths find only objects of the prefab.
        if (auto overrides = desc.find("overrides"); overrides != desc.end()) {
            if (!desc.contains("prefab")) {
                ctx.fail("overrides", "only a prefab instance takes overrides");
                return nullptr;
            }
            if (!applyOverrides(*object, *overrides)) return nullptr;
        }
        if (auto children = desc.find("children"); children != desc.end()) {
            if (!children->is_array()) {
                ctx.fail("children", "expected a list, found " + codec::jsonKind(*children));
                return nullptr;
            }
            if (queue) {
                // step() takes from the back, so pushing C, B, A gets A built first and keeps the
                // order of the file.
                for (auto it = children->rbegin(); it != children->rend(); ++it)
                    queue->emplace_back(&*it, object);
            } else {
                // Plain children stay in the same file, so only the level grows; the prefab depth
                // does not.
                for (const Json& child : *children)
                    if (!build(child, object, nullptr, depth, level + 1)) return nullptr;
            }
        }
        return object;
    }

    // Switches the context to the prefab's file while it is built, then puts the outer file,
    // object and scope back so later errors and references belong to the outer file again.
    GameObject* buildPrefab(const std::string& path, GameObject* parent, int depth, int level) {
        if (depth >= kMaxPrefabDepth) {
            ctx.fail("prefab",
                     "prefabs nest deeper than " + std::to_string(kMaxPrefabDepth) + " (a cycle?)");
            return nullptr;
        }
        // The shared pointer lives until this call ends, which keeps the descriptions valid
        // throughout the recursion.
        auto doc = document(path);
        if (!doc) {
            ctx.fail("prefab", doc.error());
            return nullptr;
        }
        const std::string outerFile = ctx.file;
        const std::string outerObject = ctx.object;
        GameObject* outerScope = ctx.scope;
        ctx.file = path;
        GameObject* root = buildPrefabRoot(**doc, parent, depth + 1, level);
        ctx.file = outerFile;
        ctx.object = outerObject;
        ctx.scope = outerScope;
        return ctx.failed() ? nullptr : root;
    }

    // References inside a prefab resolve below its root, which exists only once built: the
    // fixups added meanwhile get the root as their scope afterwards.
    GameObject* buildPrefabRoot(const Json& desc, GameObject* parent, int depth, int level) {
        if (!desc.is_object()) {
            ctx.object = "";
            ctx.fail("", "a prefab file holds one object description");
            return nullptr;
        }
        // Entries before this index belong to objects outside this prefab and must not get its
        // root.
        const size_t firstFixup = ctx.fixups.size();
        ctx.scope = nullptr;
        GameObject* root = build(desc, parent, nullptr, depth, level);
        if (!root) return nullptr;
        // A nested prefab has already filled in its own entries, so only those still null are
        // given this root; inner references keep the inner one.
        for (size_t i = firstFixup; i < ctx.fixups.size(); ++i)
            if (!ctx.fixups[i].scope) ctx.fixups[i].scope = root;
        return root;
    }
};

// The objects a description makes, its prefab instances expanded, walked without recursion;
// counting stops past kMaxObjects, and below the depths that building refuses.
int countObjects(const Json& desc, int prefabDepth) {
    struct Pending {
        const Json* desc;
        int prefabDepth;
        int level;
    };
    std::vector<Pending> stack{{&desc, prefabDepth, 1}};
    int count = 0;
    while (!stack.empty() && count <= kMaxObjects) {
        const Pending p = stack.back();
        stack.pop_back();
        ++count;
        // A description past a limit, or not an object, counts as one and is not followed. This
        // also ends the walk through a prefab that contains itself; the build then reports the
        // error.
        if (!p.desc->is_object() || p.prefabDepth > kMaxPrefabDepth || p.level > kMaxObjectDepth)
            continue;
        if (auto prefab = p.desc->find("prefab"); prefab != p.desc->end() && prefab->is_string()) {
            // The instance is the prefab's root: its own objects replace this one.
            if (auto doc = document(prefab->get<std::string>())) {
                // Takes back the count of the instance, as the prefab's root is counted when
                // popped. An instance with one extra child, of a prefab with a root and two
                // children, gives 1 + 3 = 4.
                --count;
                stack.push_back({&**doc, p.prefabDepth + 1, p.level});
            }
        }
        if (auto children = p.desc->find("children");
            children != p.desc->end() && children->is_array())
            for (const Json& c : *children) stack.push_back({&c, p.prefabDepth, p.level + 1});
    }
    // At most kMaxObjects + 1, which is enough for the caller to see that the limit was passed.
    return count;
}

// Runs once after the last object is built: first every reference, then every component's own
// check. Returns the first problem, or nothing when all went well.
std::optional<std::string> settle(Scene& scene, LoadContext& ctx) {
    for (auto& fix : ctx.fixups) {
        GameObject* target = nullptr;
        if (fix.scope) {
            // Inside a prefab an empty path or "." means the prefab's root itself; other paths are
            // searched below it.
            target = (fix.path.empty() || fix.path == ".") ? fix.scope : fix.scope->find(fix.path);
        } else {
            target = scene.find(fix.path);
        }
        if (!target) {
            // The context still names the object built last, so it is set back to the one that
            // holds the reference.
            ctx.object = fix.object;
            ctx.fail(fix.field, "no object '" + fix.path + "'");
            return ctx.error;
        }
        if (auto problem = fix.apply(target)) {
            ctx.object = fix.object;
            ctx.fail(fix.field, *problem);
            return ctx.error;
        }
    }
    // Applied once only; the list is empty before the checks begin.
    ctx.fixups.clear();
    // What a component needs from its scene is checked once every reference is settled.
    std::vector<GameObject*> stack;
    for (auto& root : scene.roots()) stack.push_back(root.get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components()) {
            const TypeInfo* info = TypeRegistry::instance().find(typeid(*c));
            // Types that are not registered, or have no check, pass as they are.
            if (!info || !info->validate) continue;
            if (auto problem = info->validate(*c)) {
                ctx.object = o->path();
                ctx.fail(info->name + "." + problem->first, problem->second);
                return ctx.error;
            }
        }
        for (auto& child : o->children()) stack.push_back(child.get());
    }
    return std::nullopt;
}

}  // namespace

// Later loads read their files again. A builder already under way keeps its own scene document,
// but prefabs it has yet to place are read anew.
void clearSceneFileCache() { documentCache().clear(); }

// One description still to build. `desc` points into the builder's document and `parent` into its
// scene, so both must outlive the pending list.
struct SceneBuilder::Item {
    const Json* desc;
    GameObject* parent;
    int level;  // 1 for a root of the scene
};

// Defined here, where Item is complete, as destroying the pending items needs the full type.
SceneBuilder::~SceneBuilder() = default;

// Checks the outer form of the file and counts its objects, but builds none; that is left to
// step().
tl::expected<std::unique_ptr<SceneBuilder>, std::string> SceneBuilder::open(const std::string& path,
                                                                            std::string sceneName) {
    auto doc = document(path, Origin::Typed);
    if (!doc) return tl::unexpected(doc.error());
    const Json& root = **doc;
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array())
        return tl::unexpected(path + ": a scene file holds { \"objects\": [ ... ] }");
    // A misspelt member beside "objects" is an error and not silently ignored.
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "objects")
            return tl::unexpected(path + ": unknown member '" + it.key() + "'");

    std::unique_ptr<SceneBuilder> builder(new SceneBuilder());
    builder->file_ = path;
    // Keeps the parsed file alive for the pointers in pending_, even if the cache is cleared
    // between steps.
    builder->document_ = *doc;
    builder->scene_ = std::make_unique<Scene>(std::move(sceneName));
    builder->ctx_.file = path;
    const Json& objects = root["objects"];
    // Pushed in reverse, as in build(), so the first root of the file is popped first.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        builder->pending_.push_back({&*it, nullptr, 1});
    for (const Json& o : objects) {
        // Tested after each root: one count adds at most kMaxObjects + 1, so the sum stays far
        // below the range of int.
        builder->total_ += countObjects(o, 0);
        if (builder->total_ > kMaxObjects)
            return tl::unexpected(path + ": makes more than " + std::to_string(kMaxObjects) +
                                  " objects");
    }
    return builder;
}

// Builds until the budget is used up. False means call again, true means the scene is ready for
// take(), and after an error every further call returns that same error. A budget of 0 makes no
// progress while descriptions are pending.
tl::expected<bool, std::string> SceneBuilder::step(int objectBudget) {
    if (done_) return true;
    if (ctx_.failed()) return tl::unexpected(*ctx_.error);
    Reader reader{*scene_, ctx_};
    while (!pending_.empty() && objectBudget > 0) {
        Item item = pending_.back();
        pending_.pop_back();
        std::vector<std::pair<const Json*, GameObject*>> children;
        // Queued children come from the scene file even when they hang below a prefab instance, so
        // their errors name that file and their references start at the scene's roots.
        ctx_.file = file_;
        ctx_.scope = nullptr;
        GameObject* built = reader.build(*item.desc, item.parent, &children, 0, item.level);
        // Relies on every null result of build() having recorded an error, since it is read here
        // without a test.
        if (!built) return tl::unexpected(*ctx_.error);
        for (auto& [desc, parent] : children) pending_.push_back({desc, parent, item.level + 1});
        // Queued children count when they are built; a prefab counts its own objects now.
        int made = 1;
        // Starts at prefab depth 1, as the walk is already inside one prefab. For a prefab of 5
        // objects with 2 extra children, 5 count now and 1 for each child later, matching the 7
        // that open() counted.
        if (auto prefab = item.desc->find("prefab"); prefab != item.desc->end())
            if (auto doc = document(prefab->get<std::string>())) made = countObjects(**doc, 1);
        built_ += made;
        // May fall below zero: with 10 left, a prefab of 50 objects is still built whole and ends
        // the loop at -40.
        objectBudget -= made;
    }
    if (!pending_.empty()) return false;
    // Runs in the same call that built the last object, whatever is left of the budget.
    if (auto problem = settle(*scene_, ctx_)) return tl::unexpected(*problem);
    built_ = total_;
    done_ = true;
    return true;
}

float SceneBuilder::progress() const {
    // A file with no objects has a total of 0; it reports 0 until it is done, without dividing by
    // zero.
    if (done_ || total_ == 0) return done_ ? 1.0f : 0.0f;
    // The last few percent belong to settling references.
    return std::min(0.99f, static_cast<float>(built_) / static_cast<float>(total_));
}

// Null before step() has returned true, and null again on a second call, because the scene has
// been moved out.
std::unique_ptr<Scene> SceneBuilder::take() { return done_ ? std::move(scene_) : nullptr; }

tl::expected<std::unique_ptr<Scene>, std::string> loadSceneFile(const std::string& path,
                                                                std::string sceneName) {
    auto builder = SceneBuilder::open(path, std::move(sceneName));
    if (!builder) return tl::unexpected(builder.error());
    // The budget is far above kMaxObjects, so a single call builds and settles everything.
    auto finished = (*builder)->step(std::numeric_limits<int>::max());
    if (!finished) return tl::unexpected(finished.error());
    return (*builder)->take();
}

tl::expected<GameObject*, std::string> instantiatePrefab(const std::string& prefabPath,
                                                         Scene& scene, GameObject* parent) {
    // Build detached, then join the scene, so every field and reference is set before any hook.
    Scene staging("staging");
    LoadContext ctx;
    ctx.file = prefabPath;
    Reader reader{staging, ctx};
    // Depth and level start afresh at the prefab, so the place of `parent` in its own hierarchy
    // does not count towards the limits.
    GameObject* root = reader.buildPrefab(prefabPath, nullptr, 0, 1);
    if (!root) return tl::unexpected(ctx.error.value_or(prefabPath + ": cannot build"));
    // On an error the staging scene goes away with the half-finished objects, and the target scene
    // has not been touched.
    if (auto problem = settle(staging, ctx)) return tl::unexpected(*problem);
    if (parent)
        root->setParent(parent, false);  // joins the parent's scene and wakes there
    else
        scene.adopt(staging.takeRoot(*root));
    return root;
}

}  // namespace engine
