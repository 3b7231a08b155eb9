#include "platform/os/process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/os/backend.h"

extern char** environ;

LaunchResult SystemLauncher::Launch(const std::vector<std::string>& argv, bool wait) {
    LaunchResult result;
    if (argv.empty() || argv[0].empty()) {
        result.error = ENOENT;
        return result;
    }
    // posix_spawnp needs a null-terminated array; the pointers refer to argv's own strings, which
    // outlive the call.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp reports a failed exec (missing program, no permission) as
    // its result, so a program that never ran is not taken for a success.
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        result.error = rc;
        return result;
    }
    result.started = true;
    if (wait) {
        // The screen stays shown (and the window answers the desktop) while
        // the program runs; input waits in the queue.
        int status = 0;
        for (;;) {
            // With WNOHANG the call returns 0 while the child still runs, so the loop goes on to
            // present.
            pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) break;
            if (done < 0 && errno != EINTR) {
                status = 0;
                break;
            }
            PresentScreen();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    } else {
        // Without a waitpid the ended child would stay a zombie. The thread holds only a copy of
        // pid, so it can outlast this call.
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    }
    return result;
}

LaunchResult RecordingLauncher::Launch(const std::vector<std::string>& argv, bool wait) {
    launched.push_back(argv);
    LaunchResult result;
    if (!results.empty()) {
        result = results.front();
        results.pop_front();
    } else {
        result.started = true;
        result.exitStatus = wait ? 0 : -1;
    }
    return result;
}

static SystemLauncher systemLauncher;
static ProcessLauncher* currentLauncher = &systemLauncher;

ProcessLauncher& CurrentLauncher() { return *currentLauncher; }
void SetLauncher(ProcessLauncher* launcher) { currentLauncher = launcher ? launcher : &systemLauncher; }

static bool Executable(const std::string& path) {
    // access alone would also accept a folder, hence the test for a regular file.
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool ProgramAvailable(const std::string& program) {
    if (program.empty()) return false;
    if (program.find('/') != std::string::npos) return Executable(program);
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        // An empty entry of PATH stands for the current folder.
        const std::string dir = end > start ? dirs.substr(start, end - start) : std::string(".");
        if (Executable(dir + "/" + program)) return true;
        start = end + 1;
    }
    return false;
}
