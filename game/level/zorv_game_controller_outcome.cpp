// The outcome: victory or defeat, rewards, unlocks, results with stars and badges.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/optional_refs.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/level/zorv_game_controller.hpp"
#include "game/race/base_behaviour.hpp"
#include "game/services/log_events.hpp"
#include "game/services/zorv_ads_manager.hpp"
#include "game/state/coins.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/vibration.hpp"
#include "game/state/zorv_save_load.hpp"

namespace game {

// Turns a finished race into animations, coins, unlocks and a results panel. CheckLevelStatus is
// the way in: it notes the finish time and the balance, then goes to LevelComplete or LevelFailed
// by winRank. Both pass through CalculateRewardAmount, which pays the bonuses and saves, and then
// start a routine that waits before it shows the panel and the stars. Those routines call
// showResults, whose coin count climbs from the balance noted at the finish, so that note must be
// taken before anything is paid.
std::string formatCoins(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

void Zorv_GameController::PlayAnimations(engine::GameObject* object, const std::string& state) {
    if (!object) return;
    if (auto* animator = object->getComponent<engine::Animator>()) animator->play(state);
}

// Catches the moment each rival finishes, because CheckLevelStatus needs the winner's time and not
// just the order. A negative time means not finished yet; once a time is set, later frames leave
// it alone.
void Zorv_GameController::lateUpdate() {
    Gameplay_PlayerProps* set = runnerSet();
    if (!set) return;
    auto crossed = [&](engine::GameObject* ai, double& at) {
        if (at >= 0.0 || !ai) return;
        auto* runner = ai->getComponent<BaseBehaviour>();
        if (runner && !runner->updateSlider) at = world().time().time;  // its bar is full
    };
    crossed(set->leftAI, leftFinish_);
    crossed(set->rightAI, rightFinish_);
}

void Zorv_GameController::CheckLevelStatus() {
    GameManager& session = GameManager::Instance();
    session.showStats = true;
    humanFinish_ = world().time().time;
    // CountCoins starts its climb from this number, so reading it after a reward is paid would
    // swallow part of the gain.
    coinsBefore_ = SaveData::Instance().Coins;
    Zorv_AdsManager::RaceFinished();
    // The upper bound is left out, as the skin draw in SetInitialProps also relies on, so the
    // winner plays Victory1 or Victory2.
    const int n = engine::Random::range(1, 3);
    Gameplay_PlayerProps* set = runnerSet();
    engine::GameObject* human = set ? set->player : nullptr;
    engine::GameObject* left = set ? set->leftAI : nullptr;
    engine::GameObject* right = set ? set->rightAI : nullptr;
    const std::string victory = "Victory" + std::to_string(n);
    if (session.winRank == 1) {
        PlayAnimations(human, victory);
        PlayAnimations(left, "Defeat");
        PlayAnimations(right, "Defeat");
        if (soundProps.winVoiceSFX) soundProps.winVoiceSFX->play();
        LevelComplete();
    } else {
        PlayAnimations(human, "Defeat");
        PlayAnimations(left, victory);
        PlayAnimations(right, victory);
        if (soundProps.loseVoiceSFX) soundProps.loseVoiceSFX->play();
        LevelFailed();
    }
    rankBadges();
    if (gameplay_UI.playTime && gameplay_UI.levelTime)
        gameplay_UI.playTime->text = gameplay_UI.levelTime->text;
    // The place big beside the badges; after a loss, by how much.
    static const char* const places[] = {"1st!", "2nd", "3rd"};
    if (gameplay_UI.placingText && session.winRank >= 1 && session.winRank <= 3)
        gameplay_UI.placingText->text = places[session.winRank - 1];
    if (gameplay_UI.gapText) {
        gameplay_UI.gapText->text.clear();
        // The winner is the earlier of the recorded rival finishes, with -1 for none. Left at
        // 41.2, right still at -1 and the player at 42.5 gives "1.3 s behind". The floor of 0.1
        // keeps a finish in the same frame from reading as zero, and with no rival time the text
        // stays empty.
        double winner = -1.0;
        for (double at : {leftFinish_, rightFinish_})
            if (at >= 0.0 && (winner < 0.0 || at < winner)) winner = at;
        if (session.winRank > 1 && winner >= 0.0) {
            char gap[48];
            std::snprintf(gap, sizeof gap, "%.1f s behind", std::max(0.1, humanFinish_ - winner));
            gameplay_UI.gapText->text = gap;
        }
    }
}

// Both outcome routines call this once their panel is up. resultsShown_ also tells leaveFor to ask
// for the interstitial on the way out.
void Zorv_GameController::showResults() {
    resultsShown_ = true;
    // The banner waits for the results, and leaves the race itself to the player.
    Zorv_AdsManager::ShowBanner(SequenceID, "Game Play");
    startRoutine(ResultsMusic());
    startRoutine(CountCoins());
}

engine::Routine Zorv_GameController::ResultsMusic() {
    co_await engine::WaitForSecondsRealtime{1.8f};  // the jingle first
    if (soundProps.resultsMusic && !soundProps.resultsMusic->isPlaying())
        soundProps.resultsMusic->play();
}

engine::Routine Zorv_GameController::CountCoins() {
    if (!gameplay_UI.totalCoins) co_return;
    int shown = coinsBefore_;
    gameplay_UI.totalCoins->text = std::to_string(shown);
    co_await engine::WaitForSecondsRealtime{0.6f};
    // About twenty steps, whatever the sum; a doubled reward on the way is counted too.
    const int step = std::max(1, (SaveData::Instance().Coins - shown) / 20);
    // From 100 to 300 coins the step is 200 / 20 = 10, so twenty ticks of 0.05 s. A gain below 20
    // would divide to a step of zero and never arrive, hence the minimum of 1 above.
    while (shown < SaveData::Instance().Coins) {
        shown = std::min(SaveData::Instance().Coins, shown + step);
        gameplay_UI.totalCoins->text = std::to_string(shown);
        if (soundProps.coinSFX) soundProps.coinSFX->play();
        co_await engine::WaitForSecondsRealtime{0.05f};
    }
    gameplay_UI.totalCoins->text = std::to_string(SaveData::Instance().Coins);
}

// Each results row belongs to one runner: the first to the player, the second to the right rival,
// the third to the left. Only the badges move between rows, and they follow the progress bars, not
// winRank. If an image or bar is missing, or there are fewer than six avatars, the icons stay as
// they are.
void Zorv_GameController::rankBadges() {
    Gameplay_UI& ui = gameplay_UI;
    for (engine::Image* image : {ui.firstAvatar, ui.secondAvatar, ui.thirdAvatar, ui.firstIcon,
                                 ui.secondIcon, ui.thirdIcon})
        if (!image) return;
    if (characterAvatars.size() < 6) return;
    if (!sliderProps.playerSlider || !sliderProps.leftAISlider || !sliderProps.rightAISlider)
        return;
    const float P = sliderProps.playerSlider->value();
    const float L = sliderProps.leftAISlider->value();
    const float R = sliderProps.rightAISlider->value();
    // The badges are read from the icons themselves, so all three are copied before assign
    // overwrites any. A second run would start from the shuffled order.
    const auto B1 = ui.firstIcon->sprite, B2 = ui.secondIcon->sprite, B3 = ui.thirdIcon->sprite;
    auto assign = [&](const auto& human, const auto& rightAi, const auto& leftAi) {
        ui.firstIcon->sprite = human;
        ui.secondIcon->sprite = rightAi;
        ui.thirdIcon->sprite = leftAi;
    };
    // With the player at 50, left at 80 and right at 30, the third branch gives the player B2, the
    // right rival B3 and the left rival B1. A tie with the player goes to the player.
    if (P >= L && P >= R)
        L <= R ? assign(B1, B2, B3) : assign(B1, B3, B2);
    else if (L <= P && P < R)
        assign(B2, B1, B3);
    else if (R <= P && P < L)
        assign(B2, B3, B1);
    else
        L >= R ? assign(B3, B2, B1) : assign(B3, B1, B2);
}

void Zorv_GameController::LevelComplete() {
    // Lets the loop in TimeManager end, and keeps the focus listener from pausing the game over
    // the results.
    GameManager::Instance().playTime = false;
    const Gameplay_Level_Props* current = level();
    const int win = current ? current->winReward : 0;
    SaveData& save = SaveData::Instance();
    save.Coins = addCoins(save.Coins, win);
    // Together with the bonuses added in CalculateRewardAmount, this is the sum DoubleYourReward
    // pays again.
    totalReward = addCoins(totalReward, win);
    // The unlock goes into the coins' save, before the animations: a quit during them keeps it.
    // Only winning the highest unlocked level unlocks the next; the last level unlocks nothing.
    if (currentLevel + 1 != static_cast<int>(gameplay_Level_Props.size()) &&
        GameManager::Instance().selectedLevel + 1 == save.LevelsUnlocked)
        save.LevelsUnlocked += 1;
    // Stays after the unlock, because it ends with the save. Winning index 4 with 5 levels
    // unlocked has just made that 6; replaying index 1 would have left it at 5.
    CalculateRewardAmount();
    game::vibrate(game::kWinVibrationMs);
    startRoutine(LevelCompleteAction());
}

void Zorv_GameController::LevelFailed() {
    CalculateRewardAmount();
    const Gameplay_Level_Props* current = level();
    // Paid after the save: it reaches the file with the next save of the record.
    SaveData& save = SaveData::Instance();
    save.Coins = addCoins(save.Coins, current ? current->loseReward : 0);
    startRoutine(LevelFailedAction());
}

// Pays the time, kill and objective bonuses, fills the coin labels and saves. The win or lose
// reward goes into the labels only, as the callers pay it themselves: with 30 for kills, 20 for
// objectives and a win reward of 100, paid is 50 and the label reads 150.
void Zorv_GameController::CalculateRewardAmount() {
    const Gameplay_Level_Props* current = level();
    const GameManager& session = GameManager::Instance();
    float t = 0.0f, k = 0.0f, o = 0.0f;
    float winReward = 0.0f, loseReward = 0.0f;
    if (current) {
        // timeInSeconds is the divisor below, so a level with no time set gets no time bonus.
        if (current->isTimeBased && current->timeInSeconds >= 1) {
            const float counted = static_cast<float>(60 * totalMinutes + totalSeconds - 1);
            t = std::floor(counted / static_cast<float>(current->timeInSeconds) * 100.0f *
                           static_cast<float>(current->timeReward) / 100.0f);
        }
        if (current->isKillingIncluded)
            k = static_cast<float>(current->perKillReward * session.totalKills);
        if (current->isObjecttiveIncluded)
            o = static_cast<float>(current->perObjectiveReward * session.objectivesAchieved);
        winReward = static_cast<float>(current->winReward);
        loseReward = static_cast<float>(current->loseReward);
    }
    const int paid = static_cast<int>(k + (t + o));
    SaveData& save = SaveData::Instance();
    save.Coins = addCoins(save.Coins, paid);
    totalReward = addCoins(totalReward, paid);
    const std::string won = formatCoins(k + (o + (t + winReward)));
    if (gameplay_UI.levelCompleteCoins) gameplay_UI.levelCompleteCoins->text = won;
    if (gameplay_UI.gameCompleteCoins) gameplay_UI.gameCompleteCoins->text = won;
    if (gameplay_UI.levelFailedCoins)
        gameplay_UI.levelFailedCoins->text = formatCoins(k + (o + (t + loseReward)));
    Zorv_SaveLoad::SaveProgress();
}

engine::Routine Zorv_GameController::LevelCompleteAction() {
    if (soundProps.winVoiceSFX) soundProps.winVoiceSFX->play();
    co_await engine::WaitForSeconds{GameWinDelay};
    if (soundProps.waterSFX) soundProps.waterSFX->stop();
    if (soundProps.bgMusic) soundProps.bgMusic->stop();
    if (soundProps.winSFX) soundProps.winSFX->play();
    show(gameplay_UI.statsPanel, true);
    if (currentLevel + 1 == static_cast<int>(gameplay_Level_Props.size())) {
        show(gameplay_UI.gameCompletePanel, true);
        LogEvents::Instance().Event("gameplay_completed", "gameplay_completed", "started");
    } else {
        show(gameplay_UI.levelCompletePanel, true);
        const std::string completed = "gameplay_" + std::to_string(currentLevel + 1) + "_completed";
        LogEvents::Instance().Event(completed, completed, "started");
    }
    showResults();
    // Stars light one by one for each index up to 3 - rank, so rank 1 lights indexes 0 to 2. A
    // shorter list or an empty slot is passed over.
    const int rank = GameManager::Instance().winRank;
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (i <= 3 - rank && stars[i]) {
            stars[i]->setActive(true);
            co_await engine::WaitForSeconds{0.4f};
        }
    Zorv_SaveLoad::SaveIfChanged();  // the unlock is on its way already, with the coins
}

engine::Routine Zorv_GameController::LevelFailedAction() {
    if (soundProps.loseVoiceSFX) soundProps.loseVoiceSFX->play();
    co_await engine::WaitForSeconds{GameLooseDelay};
    if (soundProps.waterSFX) soundProps.waterSFX->stop();
    if (soundProps.bgMusic) soundProps.bgMusic->stop();
    if (soundProps.loseSFX) soundProps.loseSFX->play();
    show(gameplay_UI.statsPanel, true);
    show(gameplay_UI.levelFailPanel, true);
    showResults();
    // The same rule as after a win: rank 2 lights indexes 0 and 1, rank 3 only index 0.
    const int rank = GameManager::Instance().winRank;
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (i <= 3 - rank && stars[i]) {
            stars[i]->setActive(true);
            co_await engine::WaitForSeconds{0.4f};
        }
    const std::string failed = "gameplay_" + std::to_string(currentLevel + 1) + "_failed";
    LogEvents::Instance().Event(failed, failed, "completed");
}

// Pays totalReward once more and saves at once. With 150 earned, the balance rises by another 150
// and the labels read 300.
void Zorv_GameController::DoubleYourReward() {
    SaveData& save = SaveData::Instance();
    save.Coins = addCoins(save.Coins, totalReward);
    Zorv_SaveLoad::SaveProgress();
    if (gameplay_UI.totalCoins) gameplay_UI.totalCoins->text = std::to_string(save.Coins);
    const std::string doubled = std::to_string(addCoins(totalReward, totalReward));
    if (gameplay_UI.levelCompleteCoins) gameplay_UI.levelCompleteCoins->text = doubled;
    if (gameplay_UI.gameCompleteCoins) gameplay_UI.gameCompleteCoins->text = doubled;
}

}  // namespace game
