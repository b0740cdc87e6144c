#pragma once
// What a field reader needs while a scene or prefab file is read: where it is (for errors) and
// the references to settle once every object exists.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Component;

class LoadContext {
public:
    // A reference waiting for its object: path as written, and where to put what it names.
    struct Fixup {
        std::string path;             // object path from the scope
        GameObject* scope = nullptr;  // prefab instance root, or null for the scene
        std::string field;            // field path, for the error
        std::string object;           // object path, for the error
        std::function<std::optional<std::string>(GameObject*)> apply;  // error text on failure
    };

    std::string file;             // the file being read
    std::string object;           // path of the object being read
    GameObject* scope = nullptr;  // references resolve below this root; null: from the scene roots
    std::vector<Fixup> fixups;    // settled after the whole file is built
    std::optional<std::string> error;  // the first error; reading stops there

    // Records the first error as "file: object 'path': field 'name': reason".
    bool fail(const std::string& field, const std::string& reason);
    bool failed() const { return error.has_value(); }
    void defer(std::string path, const std::string& field,
               std::function<std::optional<std::string>(GameObject*)> apply);
};

// Pointers of a copied hierarchy, original to copy, so copied references point into the copy.
struct RemapTable {
    std::function<GameObject*(GameObject*)> object;
    std::function<Component*(Component*)> component;
};

}  // namespace engine
