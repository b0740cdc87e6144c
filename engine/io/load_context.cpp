/*
 * Keeps the first error of a file read and queues references to be settled later.
 */
#include "engine/io/load_context.hpp"

namespace engine {

bool LoadContext::fail(const std::string& field, const std::string& reason) {
    if (!error) {
        std::string text = file + ": object '" + object + "'";
        if (!field.empty()) text += ": field '" + field + "'";
        error = text + ": " + reason;
    }
    // The constant false lets a reader report and leave in one statement: return ctx.fail(...).
    return false;
}

void LoadContext::defer(std::string path, const std::string& field,
                        std::function<std::optional<std::string>(GameObject*)> apply) {
    fixups.push_back(Fixup{std::move(path), scope, field, object, std::move(apply)});
}

}  // namespace engine
