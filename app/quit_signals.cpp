/*
 * Turns SIGTERM and SIGINT into a flag that other code polls; the handler does nothing but store
 * to it, since little else is allowed inside a signal handler.
 */
#include "app/quit_signals.hpp"

#include <csignal>

namespace app {
namespace {

volatile std::sig_atomic_t signalled = 0;

extern "C" void noteQuit(int) { signalled = 1; }

}  // namespace

void catchQuitSignals() {
#ifndef __EMSCRIPTEN__
    struct sigaction action {};
    action.sa_handler = noteQuit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the second one takes its default course
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
#endif
}

bool quitSignalled() { return signalled != 0; }

void clearQuitSignal() { signalled = 0; }

}  // namespace app
