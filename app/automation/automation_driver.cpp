/*
 * Plays a list of script steps against the running game and collects snapshots into a report. Each
 * step goes through perform(), which drives the input or the hooks and, where the step needs it,
 * advances the game with frame(), so that observe() follows the frames played. Between these
 * methods an empty optional means success and a text says why a step failed; the first failure
 * ends the script with an error snapshot. Log position and last event id carry over from one
 * snapshot to the next, while death counts add up over the whole run.
 */
#include "app/automation/automation_driver.hpp"

#include <cmath>
#include <fstream>

#include "engine/io/atomic_file.hpp"
#include "game/race/base_behaviour.hpp"
#include "sdk/analytics/analytics.hpp"

namespace app {

// The runtime and autoplay are kept by reference and must outlive the driver.
AutomationDriver::AutomationDriver(Runtime& runtime, Autoplay& autoplay, Hooks hooks)
    : runtime_(runtime), autoplay_(autoplay), hooks_(std::move(hooks)) {}

void AutomationDriver::observe() {
    // The runners change only as components join or leave the world (a scene switch does both):
    // find them again only then, not every frame nor at every object switched on or off.
    if (!runnersFound_ || runnersVersion_ != runtime_.world.liveVersion()) {
        runners_ = runtime_.world.findObjectsOfType<game::BaseBehaviour>(true);
        runnersVersion_ = runtime_.world.liveVersion();
        // Forces the first search even if the world's version equals the 0 that runnersVersion_
        // starts with.
        runnersFound_ = true;
    }
    for (auto* runner : runners_) {
        engine::GameObject* o = &runner->gameObject();
        const bool active = o->activeSelf();
        auto it = wasActive_.find(o);
        // Counts the change, not the state: active in one frame, then inactive with isDead set in
        // the next, adds one death; the frames after that find false in wasActive_ and add none. A
        // runner first seen inactive has no entry yet and is not counted.
        if (it != wasActive_.end() && it->second && !active && runner->isDead) ++deaths_[o];
        wasActive_[o] = active;
    }
}

bool AutomationDriver::frame() {
    const bool open = hooks_.runFrame();
    observe();
    return open;
}

// A count of 0 plays no frame and succeeds.
bool AutomationDriver::frames(int count) {
    for (int i = 0; i < count; ++i)
        if (!frame()) return false;
    return true;
}

void AutomationDriver::dump(const std::string& label) {
    std::vector<std::string> lines;
    // Debug lines are for whoever reads the log, not part of what the game reports.
    for (size_t i = logSeen_; i < log_.lines().size(); ++i)
        if (log_.lines()[i].level != engine::LogLevel::Debug) lines.push_back(log_.lines()[i].text);
    // Moves past the skipped debug lines too, so the next snapshot starts at the first line logged
    // after this one.
    logSeen_ = log_.lines().size();
    // Events since the last snapshot: the rows written after the newest one seen then.
    Report events = Report::array();
    // Flushed before the read, so that events recorded just before the dump are among the rows.
    sdk::Analytics::instance().flush();
    // If the read fails, the snapshot is still taken, with an empty event list.
    if (auto rows = sdk::Analytics::readEvents()) {
        for (const auto& row : *rows) {
            // With lastEventId_ at 7, rows 6 and 7 are passed over and row 8 is reported. The mark
            // rises inside the loop, so this relies on rows arriving in ascending id order.
            if (row.id <= lastEventId_ || row.sessionId != sdk::Analytics::instance().sessionId())
                continue;
            events.push_back(
                {{"name", row.name}, {"param", row.parameterName}, {"value", row.value}});
            lastEventId_ = row.id;
        }
    }
    report_.push_back(takeSnapshot(runtime_.world, label, lines, deaths_, events));
}

std::optional<std::string> AutomationDriver::click(const std::string& path) {
    engine::Input& input = runtime_.input;
    engine::GameObject* target = runtime_.world.find(path);
    if (!target) return "no object '" + path + "'";
    if (!target->activeInHierarchy()) return "object '" + path + "' is not active";
    auto point = hooks_.screenPointOf ? hooks_.screenPointOf(*target) : std::nullopt;
    if (!point) return "object '" + path + "' has no widget to click";
    // A finger would reach whatever lies on top; a covered button is a failure to see.
    engine::GameObject* reached = runtime_.ui.hitTest(*point);
    bool onTarget = false;
    // Walks up from the object hit, so a label inside a button counts as the button; an object
    // that is not the target or below it does not.
    for (engine::GameObject* o = reached; o && !onTarget; o = o->parent()) onTarget = o == target;
    if (!onTarget) {
        const std::string what = reached ? reached->path() : std::string("nothing");
        return "a tap on '" + path + "' reaches " + what;
    }
    // Press and release each get their own frame, so the game sees the pointer down in one and up
    // in the next.
    input.press(*point);
    if (!frame()) return "the window was closed";
    input.release();
    if (!frame()) return "the window was closed";
    return std::nullopt;
}

std::optional<std::string> AutomationDriver::perform(const Step& step) {
    engine::Input& input = runtime_.input;
    auto find = [&](const std::string& path) { return runtime_.world.find(path); };
    switch (step.kind) {
        case Step::Kind::Frames:
            if (!frames(step.frames)) return "the window was closed";
            break;
        case Step::Kind::Seconds: {
            // Frames of the running clock: 1/60 s each in a headless run.
            const double until = runtime_.world.time().unscaledTime + step.seconds;
            // The small slack absorbs rounding: a clock at 0.9999999999 counts as having reached
            // 1.0, and no extra frame is played.
            while (runtime_.world.time().unscaledTime + 1e-9 < until)
                if (!frame()) return "the window was closed";
            break;
        }
        case Step::Kind::Tap:
        case Step::Kind::Press:
            if (step.point)
                input.press(*step.point);
            else
                input.press();
            // A tap plays two frames. A press plays none and leaves the release to a later step,
            // so steps between them can hold or move the pointer.
            if (step.kind == Step::Kind::Tap) {
                if (!frame()) return "the window was closed";
                input.release();
                if (!frame()) return "the window was closed";
            }
            break;
        case Step::Kind::Release:
            input.release();
            if (!frame()) return "the window was closed";
            break;
        case Step::Kind::Click:
            return click(step.path);
        case Step::Kind::ClickIfActive: {
            // For what only sometimes shows (an ad the policy may hold back): absent is no failure.
            engine::GameObject* target = find(step.path);
            if (!target || !target->activeInHierarchy()) {
                engine::log::info("Script step " + std::to_string(step.line) + ": '" + step.path +
                                  "' is not showing; no click");
                break;
            }
            // Once the object shows, the rules of click() apply in full: a covered button still
            // fails the script.
            return click(step.path);
        }
        case Step::Kind::Type: {
            engine::GameObject* target = find(step.path);
            if (!target) return "no object '" + step.path + "'";
            if (!hooks_.typeInto || !hooks_.typeInto(*target, step.text))
                return "object '" + step.path + "' has no input field";
            // Gives the game a frame to react to the new text before the next step.
            if (!frame()) return "the window was closed";
            break;
        }
        case Step::Kind::Back:
            input.pressBack();
            if (!frame()) return "the window was closed";
            break;
        case Step::Kind::WaitScene: {
            const double until = runtime_.world.time().unscaledTime + step.seconds;
            // The name alone is not enough, since a pending switch may be about to replace that
            // scene. The scene is tested before the clock, so one that arrives just as time runs
            // out still passes, and a timeout of 0 passes only if it is already there.
            while (runtime_.world.scene().name() != step.path || runtime_.world.hasPendingScene()) {
                if (runtime_.world.time().unscaledTime >= until)
                    return "scene '" + step.path + "' did not load within " +
                           std::to_string(step.seconds) + " s";
                if (!frame()) return "the window was closed";
            }
            break;
        }
        case Step::Kind::Bot:
            autoplay_.set(step.path);
            break;
        case Step::Kind::Dump:
            dump(step.path);
            break;
    }
    return std::nullopt;
}

bool AutomationDriver::writeReport(const std::optional<std::string>& path) {
    if (!path) return true;
    // A special file the tester named (/dev/null, /dev/stdout) is written as it is.
    auto written = engine::writeFileOrDevice(*path, report_.dump(2) + "\n");
    if (!written) {
        engine::log::error("Cannot write the report: " + written.error());
        return false;
    }
    return true;
}

int AutomationDriver::run(const std::vector<Step>& steps,
                          const std::optional<std::string>& reportPath) {
    // Records which runners are active before the first step; otherwise a runner lost in the very
    // first frame would have no earlier state to compare with.
    observe();
    for (const Step& step : steps) {
        if (auto failure = perform(step)) {
            engine::log::error("Script step " + std::to_string(step.line) + ": " + *failure);
            dump("error: " + *failure);
            // The result is not needed here, as the exit code is 1 either way.
            writeReport(reportPath);
            return 1;
        }
    }
    // A script whose steps all passed still returns 1 if its report cannot be written.
    return writeReport(reportPath) ? 0 : 1;
}

}  // namespace app
