/*
 * Opens documents and starts programs through the launcher in use, without waiting for them to
 * end. Both calls first check that the path is a regular file, then turn the errno of a failed
 * launch into one of the ShellError codes.
 */
#include "platform/os/shell.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/process.h"

static int CodeFor(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return ShellError::FileNotFound;
        case EACCES:
        case EPERM: return ShellError::AccessDenied;
        default: return ShellError::Failed;
    }
}

static bool IsFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int ShellOpenDocument(const std::string& path) {
    if (!IsFile(path)) return ShellError::FileNotFound;
    LaunchResult r = CurrentLauncher().Launch({"xdg-open", path}, false);
    // The document is known to exist by now, so ENOENT is taken to mean that xdg-open itself is
    // missing, not the file.
    if (!r.started) return r.error == ENOENT ? ShellError::NoAssociation : CodeFor(r.error);
    return ShellError::Started;
}

int ShellStartProgram(const std::string& path, const std::vector<std::string>& args) {
    // A name without a folder would be searched on PATH; the game only ever
    // starts its own files, so keep it to the given path.
    std::string program = path.find('/') == std::string::npos ? "./" + path : path;
    if (!IsFile(program)) return ShellError::FileNotFound;
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    LaunchResult r = CurrentLauncher().Launch(argv, false);
    if (!r.started) return CodeFor(r.error);
    return ShellError::Started;
}
