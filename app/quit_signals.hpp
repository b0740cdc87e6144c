#pragma once
// SIGTERM and SIGINT end the game the way closing its window does: the frame loop stops, and the
// run's finish writes what is unsaved and waits for it. A second signal while that runs ends the
// process at once, as before.
namespace app {

void catchQuitSignals();  // from here on the two signals only note themselves
bool quitSignalled();     // one came
void clearQuitSignal();   // tests

}  // namespace app
