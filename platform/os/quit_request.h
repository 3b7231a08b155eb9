#pragma once
// The program asked to end as a whole: by SIGTERM, SIGINT or SIGHUP, by the
// desktop's own quit, or by the window layer once it has begun to end the
// program. A signal handler may do almost nothing safely, so it only sets a
// flag; the message loop, its waits and the game's busy waits look at it.
void InstallQuitSignals();
bool QuitRequested();
void RequestQuit();
// Between tests.
void ClearQuitRequest();
