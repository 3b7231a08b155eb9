#pragma once
// Starting other programs: always with an argument vector, never through a
// shell, so no text we pass can turn into a command. Shell and Mail go
// through the launcher in use; tests install a recording one.
#include <deque>
#include <string>
#include <vector>

struct LaunchResult {
    bool started = false;
    int error = 0;        // errno when the program could not be started
    int exitStatus = -1;  // when waited for: the exit code (-1 if killed)
};

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // argv[0] is the program (searched on PATH when it has no slash).
    // Without wait the call returns once the program runs; the child is
    // reaped in the background. With wait the screen keeps being presented
    // until the program ends.
    virtual LaunchResult Launch(const std::vector<std::string>& argv, bool wait) = 0;
};

class SystemLauncher : public ProcessLauncher {
public:
    LaunchResult Launch(const std::vector<std::string>& argv, bool wait) override;
};

// Remembers every argument vector; answers from a queue (started, exit 0
// when it is empty).
class RecordingLauncher : public ProcessLauncher {
public:
    LaunchResult Launch(const std::vector<std::string>& argv, bool wait) override;
    std::vector<std::vector<std::string>> launched;
    std::deque<LaunchResult> results;
};

ProcessLauncher& CurrentLauncher();
// The caller keeps ownership; nullptr goes back to the system launcher.
void SetLauncher(ProcessLauncher* launcher);

// Whether a program is on PATH (or, with a slash, exists and is executable).
bool ProgramAvailable(const std::string& program);
