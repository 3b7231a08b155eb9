#include "platform/rtl/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <ctime>
#include <unordered_map>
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

namespace {

// One folder's names as last read, in the order the folder lists them, and
// the folder's change time then. Sound effects and pictures resolve a name
// for every use; reading the whole folder each time cost more than the
// work they serve.
struct FolderListing {
    std::vector<std::string> names;
    std::vector<std::string> lowered;
    timespec changed{};
    timespec readAt{};
};

std::unordered_map<std::string, FolderListing>& Listings() {
    static std::unordered_map<std::string, FolderListing> listings;
    return listings;
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool ChangeTime(const std::string& dir, timespec& t) {
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0) return false;
    t = st.st_mtim;
    return true;
}

FolderListing* ReadListing(const std::string& dir) {
    FolderListing listing;
    if (!ChangeTime(dir, listing.changed)) {
        Listings().erase(dir);
        return nullptr;
    }
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        Listings().erase(dir);
        return nullptr;
    }
    while (dirent* e = ::readdir(d)) {
        listing.names.emplace_back(e->d_name);
        listing.lowered.push_back(LowerAscii(e->d_name));
    }
    ::closedir(d);
    ::clock_gettime(CLOCK_REALTIME, &listing.readAt);
    FolderListing& kept = Listings()[dir];
    kept = std::move(listing);
    return &kept;
}

// Whether the folder may hold names the listing lacks: its change time
// moved, or the listing was read so soon after the last change that a file
// system with coarse times could not have shown a later one.
bool MayBeStale(const std::string& dir, const FolderListing& listing) {
    timespec now{};
    if (!ChangeTime(dir, now) || !SameTime(now, listing.changed)) return true;
    return listing.readAt.tv_sec - listing.changed.tv_sec < 2;
}

const std::string* FindIgnoringCase(const FolderListing& listing, const std::string& wanted) {
    for (std::size_t i = 0; i < listing.lowered.size(); ++i)
        if (listing.lowered[i] == wanted) return &listing.names[i];
    return nullptr;
}

}  // namespace

void NoteFileCreated(const std::string& path) {
    std::string dir = path;
    for (char& c : dir)
        if (c == '\\') c = '/';
    const auto slash = dir.rfind('/');
    dir = slash == std::string::npos ? "." : slash == 0 ? "/" : dir.substr(0, slash);
    Listings().erase(dir);
}

// The name in folder dir that equals name ignoring case; the name itself
// when it exists exactly or nothing matches.
static std::string MatchName(const std::string& dir, const std::string& name) {
    if (name == "." || name == "..") return name;
    if (Exists(dir + "/" + name)) return name;
    const std::string folder = dir.empty() ? "/" : dir;
    const std::string wanted = LowerAscii(name);
    auto it = Listings().find(folder);
    FolderListing* listing = it == Listings().end() ? ReadListing(folder) : &it->second;
    if (!listing) return name;
    const std::string* found = FindIgnoringCase(*listing, wanted);
    // A name found may have gone (renamed or removed since); a name missed
    // may have come. Either way the folder is read again.
    if (found ? !Exists(folder + "/" + *found) : MayBeStale(folder, *listing)) {
        listing = ReadListing(folder);
        if (!listing) return name;
        found = FindIgnoringCase(*listing, wanted);
    }
    return found ? *found : name;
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
