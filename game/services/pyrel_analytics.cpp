/*
 * Switches collection on from the callback of the dependency check that awake starts; Event does
 * not wait for that check.
 */
#include "game/services/pyrel_analytics.hpp"

#include "engine/core/log.hpp"
#include "sdk/analytics/analytics.hpp"

void PyrelAnalytics::awake() {
    sdk::Analytics::instance().checkAndFixDependencies(&PyrelAnalytics::OnDependenciesChecked);
}

void PyrelAnalytics::Event(const std::string& SceneName, const std::string& Identifier,
                           const std::string& value) {
    sdk::Analytics& analytics = sdk::Analytics::instance();
    // The user property is set first, so the user already carries the new value when the event is
    // logged.
    analytics.setUserProperty(Identifier, value);
    analytics.logEvent(SceneName, Identifier, value);
}

void PyrelAnalytics::OnDependenciesChecked(const sdk::DependencyStatus& status) {
    if (!status.available())
        engine::log::error("Could not resolve all Pyrel dependencies: " + status.text);
    // Collection goes on either way; the SDK holds what it cannot write yet.
    sdk::Analytics::instance().setAnalyticsCollectionEnabled(true);
}
