/*
 * Turns a file name written in any case and with either slash into the spelling found on disk.
 * ResolveDataPath splits the relative part into names and walks down from the base, asking
 * MatchName for each name as long as the folder reached so far exists.
 */
#include "platform/rtl/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

static bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The name in folder dir that equals name ignoring case; the name itself
// when it exists exactly or nothing matches.
static std::string MatchName(const std::string& dir, const std::string& name) {
    if (name == "." || name == "..") return name;
    // An exact match wins before the folder is scanned, so with both a.txt and A.TXT on disk the
    // one asked for is taken.
    if (Exists(dir + "/" + name)) return name;
    DIR* d = ::opendir(dir.empty() ? "/" : dir.c_str());
    if (!d) return name;
    std::string wanted = LowerAscii(name), found = name;
    while (dirent* e = ::readdir(d)) {
        if (LowerAscii(e->d_name) == wanted) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

static std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            // Empty pieces are dropped, so a leading or doubled slash adds nothing:
            // "\BAZE\\TAKT.TXT" gives BAZE and TAKT.TXT.
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

std::string ResolveDataPath(const std::string& base, const std::string& relative) {
    std::string result = base;
    while (result.size() > 1 && (result.back() == '/' || result.back() == '\\')) result.pop_back();
    for (char& c : result)
        if (c == '\\') c = '/';
    bool present = result.empty() || Exists(result);
    for (const std::string& part : SplitPath(relative)) {
        // Below a missing folder nothing can match, so from there on the names are joined as
        // written and the disk is not asked again.
        std::string name = present ? MatchName(result, part) : part;
        result = (result.empty() || result == "/") ? result + name : result + "/" + name;
        if (present) present = Exists(result);
    }
    return result;
}
