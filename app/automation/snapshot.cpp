#include "app/automation/snapshot.hpp"

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <unordered_map>

#include "engine/core/transform.hpp"
#include "engine/io/type_registry.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/race/base_behaviour.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"

namespace app {
namespace {

// What the process holds in memory right now (resident set), in megabytes; 0 when unknown.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Objects that carry a widget; what a player sees of the interface.
bool hasWidget(const engine::GameObject& o) {
    for (auto& c : o.components()) {
        const std::string name = engine::TypeRegistry::instance().nameOf(typeid(*c));
        if (name == "Text" || name == "Image" || name == "Button" || name == "Slider" ||
            name == "InputField" || name == "Canvas")
            return true;
    }
    return false;
}

// Rounded to a tenth of a millimetre or degree, so a report reads and compares cleanly.
Report vector3(glm::vec3 v) {
    // Adding 0 turns a rounded -0 into 0.
    auto round = [](float x) { return std::round(static_cast<double>(x) * 1e4) / 1e4 + 0.0; };
    return {round(v.x), round(v.y), round(v.z)};
}

// The local placement of an object, as its parent sees it: what tweens and layouts move.
Report placement(const engine::Transform& t) {
    return {{"position", vector3(t.localPosition())},
            {"euler", vector3(t.localEulerAngles())},
            {"scale", vector3(t.localScale())}};
}

// A report object filled by path, where the usual lookup of each new key would go through
// every key before it: a path met again (siblings of one name) keeps its place and takes the
// newer value, as assigning it would. Gathered apart (the object's own keys are const, so each
// growth would copy them) and moved in once.
class ByPath {
public:
    void set(const std::string& path, Report value) {
        auto [it, added] = index_.try_emplace(path, entries_.size());
        if (added)
            entries_.emplace_back(path, std::move(value));
        else
            entries_[it->second].second = std::move(value);
    }
    Report take() {
        Report object = Report::object();
        auto& members = object.get_ref<Report::object_t&>();
        members.reserve(entries_.size());
        for (auto& [path, value] : entries_)
            members.emplace_back(std::move(path), std::move(value));
        return object;
    }

private:
    std::vector<std::pair<std::string, Report>> entries_;
    std::unordered_map<std::string, size_t> index_;
};

struct Seen {
    ByPath texts, pictures, transforms;
    Report active = Report::array();
};

void walk(engine::GameObject& o, const std::string& path, Seen& seen) {
    if (!o.activeSelf()) return;
    seen.transforms.set(path, placement(o.transform()));
    if (auto* text = o.getComponent<engine::Text>(); text && text->enabled())
        seen.texts.set(path, text->text);
    if (auto* image = o.getComponent<engine::Image>(); image && image->enabled() && image->sprite)
        seen.pictures.set(path, image->sprite->path());
    if (hasWidget(o)) seen.active.push_back(path);
    for (auto& child : o.children()) walk(*child, path + "/" + child->name(), seen);
}

// The texture a runner is dressed in: that of its first skinnable material.
std::string skinOf(const engine::GameObject& runner) {
    for (auto* renderer : runner.getComponentsInChildren<engine::Renderer>())
        for (auto& material : renderer->materials)
            if (material && material->name().find("_Mat") != std::string::npos)
                if (auto texture = material->texture("_MainTex")) return texture->path();
    return "";
}

}  // namespace

Report sessionRecord() {
    const GameManager& g = GameManager::Instance();
    Report r;
    r["Initialized"] = g.Initialized;
    r["GameStatus"] = g.GameStatus;
    r["objectivesAchieved"] = g.objectivesAchieved;
    r["SessionStatus"] = g.SessionStatus;
    r["SessionAd"] = g.SessionAd;
    r["selectedPlayer"] = g.selectedPlayer;
    r["selectedLevel"] = g.selectedLevel;
    r["totalKills"] = g.totalKills;
    r["selectedTexture"] = g.selectedTexture;
    r["showStats"] = g.showStats;
    r["playTime"] = g.playTime;
    r["winRank"] = g.winRank;
    r["sliderMargin"] = g.sliderMargin;
    r["isRestart"] = g.isRestart;
    return r;
}

Report takeSnapshot(engine::World& world, const std::string& label,
                    const std::vector<std::string>& log,
                    const std::map<engine::GameObject*, int>& deaths, const Report& events) {
    Report s;
    s["label"] = label;
    s["frame"] = world.time().frameCount;
    s["scene"] = world.scene().name();
    s["timeScale"] = world.time().timeScale;
    s["residentMB"] = residentMegabytes();
    s["GameManager"] = sessionRecord();
    s["SaveData"] = SaveData::Instance().toJson();
    Seen seen;
    for (engine::Scene* scene : {&world.scene(), &world.persistentScene()})
        for (auto& root : scene->roots()) walk(*root, root->name(), seen);
    s["texts"] = seen.texts.take();
    s["active"] = std::move(seen.active);
    s["pictures"] = seen.pictures.take();
    s["transforms"] = seen.transforms.take();
    s["events"] = events.is_null() ? Report::array() : events;
    s["log"] = log;
    Report runners = Report::array();
    for (auto* runner : world.findObjectsOfType<game::BaseBehaviour>(true)) {
        engine::GameObject& o = runner->gameObject();
        const glm::vec3 p = o.transform().position();
        auto it = deaths.find(&o);
        runners.push_back(
            {{"path", o.path()},
             {"playerType", engine::TypeRegistry::instance().enumName(runner->playerType)},
             {"position", {p.x, p.y, p.z}},
             {"active", o.activeSelf()},
             {"isDead", runner->isDead},
             {"isFinished", runner->isFinished},
             {"deaths", it == deaths.end() ? 0 : it->second},
             {"skin", skinOf(o)}});
    }
    s["runners"] = runners;
    return s;
}

}  // namespace app
