#include "engine/hall_of_fame_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/file_replace.h"
#include "engine/game_state.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/text_file.h"

std::function<void(const std::string&)> BeforeScoreFileRename;
int (*OpenScoreFile)(const char* path, int flags) = [](const char* path, int flags) { return ::open(path, flags); };

namespace {

// A string field is a length byte plus its characters, so the name fills 0..15 and the mission
// name 18..43. The score takes two bytes, 46 and 47, and the rank is the last of the 52.
constexpr int kNameAt = 0;
constexpr int kNationAt = 16;
constexpr int kMissionIdAt = 17;
constexpr int kMissionNameAt = 18;
constexpr int kGameModeAt = 44;
constexpr int kReservedAt = 45;
constexpr int kScoreAt = 46;
constexpr int kMajorAt = 48;
constexpr int kVictoriesAt = 49;
constexpr int kMinorAt = 50;
constexpr int kRankAt = 51;

template <std::size_t N>
ShortString<N> DecodeString(const std::uint8_t* field) {
    ShortString<N> s;
    // The stored length is capped before any character is read: a length byte of 200 in a
    // 15-character field gives 15.
    const std::size_t length = field[0] < N ? field[0] : N;
    s.Assign(std::string_view(reinterpret_cast<const char*>(field + 1), length));
    return s;
}

template <std::size_t N>
void EncodeString(const ShortString<N>& s, std::uint8_t* field) {
    const std::size_t length = s.Length();
    std::memset(field, 0, N + 1);
    field[0] = static_cast<std::uint8_t>(length);
    std::memcpy(field + 1, s.chars, length);
}

}  // namespace

std::string ScoreFilePath(int kind) { return ResolveDataPath(GamePath, "/BAZE/SK" + std::to_string(kind) + ".OBJ"); }

TScoreEntry DecodeScoreRecord(const std::uint8_t* bytes) {
    TScoreEntry e;
    e.Name = DecodeString<15>(bytes + kNameAt);
    e.Nation = bytes[kNationAt] >= 1 && bytes[kNationAt] <= 12 ? bytes[kNationAt] : 0;
    e.MissionId = bytes[kMissionIdAt];
    e.MissionName = DecodeString<25>(bytes + kMissionNameAt);
    e.GameMode = bytes[kGameModeAt] <= 3 ? bytes[kGameModeAt] : 0;
    // Low byte first, whatever the machine's byte order: 0x2C then 0x01 reads as 300.
    e.Score = static_cast<std::uint16_t>(bytes[kScoreAt] | (bytes[kScoreAt + 1] << 8));
    // Medals past the room of a line are dropped, the latest kinds first.
    int room = MaxScoreMedals;
    auto take = [&room](std::uint8_t count) {
        const int kept = count < room ? count : room;
        room -= kept;
        return static_cast<std::uint8_t>(kept);
    };
    // These three calls share room, so their order decides what is lost: stored counts of 10, 8
    // and 4 come out as 10, 5 and 0.
    e.MajorVictories = take(bytes[kMajorAt]);
    e.Victories = take(bytes[kVictoriesAt]);
    e.MinorVictories = take(bytes[kMinorAt]);
    e.Rank = bytes[kRankAt];
    return e;
}

void EncodeScoreRecord(const TScoreEntry& e, std::uint8_t* bytes) {
    std::memset(bytes, 0, ScoreRecordSize);
    EncodeString(e.Name, bytes + kNameAt);
    bytes[kNationAt] = e.Nation;
    bytes[kMissionIdAt] = e.MissionId;
    EncodeString(e.MissionName, bytes + kMissionNameAt);
    bytes[kGameModeAt] = e.GameMode;
    bytes[kReservedAt] = 0;
    bytes[kScoreAt] = static_cast<std::uint8_t>(e.Score & 0xFF);
    bytes[kScoreAt + 1] = static_cast<std::uint8_t>(e.Score >> 8);
    bytes[kMajorAt] = e.MajorVictories;
    bytes[kVictoriesAt] = e.Victories;
    bytes[kMinorAt] = e.MinorVictories;
    bytes[kRankAt] = e.Rank;
}

TScoreTable ReadScoreFile(const std::string& path) {
    TScoreTable table;
    table.Fill(TScoreEntry{});
    // Only a file that is not there is an empty table. One that is there but
    // cannot be read must not pass for empty: the next entry would write
    // over the player's whole table.
    const int fd = OpenScoreFile(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return table;
        const bool refused = errno == EACCES || errno == EPERM || errno == EISDIR;
        throw InOutError(errno == ENOTDIR ? IoPathNotFound : refused ? IoAccessDenied : IoReadPastEnd, path);
    }
    std::uint8_t bytes[ScoreTableSize * ScoreRecordSize];
    std::size_t got = 0;
    int code = 0;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) code = IoAccessDenied;  // a folder in its place
    while (code == 0 && got < sizeof bytes) {
        const ssize_t n = ::read(fd, bytes + got, sizeof bytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) code = IoReadPastEnd;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (code != 0) throw InOutError(code, path);
    // A short file keeps its whole records; the rest stay empty.
    for (int i = 1; i <= ScoreTableSize && static_cast<std::size_t>(i) * ScoreRecordSize <= got; ++i)
        table[i] = DecodeScoreRecord(bytes + static_cast<std::size_t>(i - 1) * ScoreRecordSize);
    return table;
}

void WriteScoreFile(const std::string& path, const TScoreTable& table) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(ScoreTableSize) * ScoreRecordSize);
    for (int i = 1; i <= ScoreTableSize; ++i)
        EncodeScoreRecord(table[i], bytes.data() + static_cast<std::size_t>(i - 1) * ScoreRecordSize);
    ReplaceFileSafely(path, bytes, BeforeScoreFileRename);
}

// Relies on the table being in descending order. With scores 500, 300, 300, 0 a new 300 takes
// place 4; a score of 0 can never take a place.
int ScorePlace(const TScoreTable& table, std::uint16_t score) {
    for (int i = 1; i <= ScoreTableSize; ++i)
        if (table[i].Score < score) return i;
    return 0;
}

void InsertScoreEntry(TScoreTable& table, int place, const TScoreEntry& entry) {
    // ScorePlace's 0 ends here, so its result can be passed on unchecked.
    if (place < 1 || place > ScoreTableSize) return;
    // Runs from the bottom up; the other direction would copy the entry at place over all those
    // below it.
    for (int i = ScoreTableSize; i > place; --i) table[i] = table[i - 1];
    table[place] = entry;
}

std::string ReadRankName(std::uint8_t rank) {
    TextReader file(ResolveDataPath(GamePath, "\\BAZE\\RANK\\1RANK.TXT"));
    while (!file.SeekEof()) {
        const auto number = static_cast<std::uint8_t>(file.ReadInt());
        // Six characters after the number are skipped, and the name is then taken by width, so it
        // may contain spaces.
        file.ReadString(6);
        const std::string name = file.ReadString(23);
        file.ReadLn();
        if (number == rank) return Trim(name);
    }
    return {};
}
