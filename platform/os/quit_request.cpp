#include "platform/os/quit_request.h"

#include <signal.h>

#include <initializer_list>

static volatile sig_atomic_t quitRequested = 0;

static void OnQuitSignal(int) { quitRequested = 1; }

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Reads and writes carry on; the waits (poll, sleep) return early all
    // the same, so the loop sees the flag at once.
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

bool QuitRequested() { return quitRequested != 0; }
void RequestQuit() { quitRequested = 1; }
void ClearQuitRequest() { quitRequested = 0; }
