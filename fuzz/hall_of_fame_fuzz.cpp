// Opens fuzzed bytes as a hall-of-fame table and as the rank-name file: the
// table always reads (15 places, every field inside its range), writes back
// to bytes that read as the same table, and places and insertion keep its
// order; the rank reader gives a trimmed name of at most 23 characters or
// raises InOutError, nothing else.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "engine/hall_of_fame_file.h"
#include "fuzz_support.h"
#include "platform/rtl/errors.h"

namespace {

bool SameEntry(const TScoreEntry& a, const TScoreEntry& b) {
    return a.Name == b.Name && a.Nation == b.Nation && a.MissionId == b.MissionId && a.MissionName == b.MissionName &&
           a.GameMode == b.GameMode && a.Score == b.Score && a.MajorVictories == b.MajorVictories &&
           a.Victories == b.Victories && a.MinorVictories == b.MinorVictories && a.Rank == b.Rank;
}

void CheckEntry(const TScoreEntry& e) {
    if (e.Name.Length() > 15 || e.Name.length > 15 || e.MissionName.length > 25) std::abort();
    if (e.Nation > 12 || e.GameMode > 3) std::abort();
    if (e.MajorVictories + e.Victories + e.MinorVictories > MaxScoreMedals) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::uint8_t rank = data[0];
    const std::uint16_t score = static_cast<std::uint16_t>(data[1] | (data[2] << 8));
    data += 3;
    size -= 3;
    GamePath = fuzz::ScratchDir();
    const std::string path = ScoreFilePath(2);
    fuzz::WriteBytes(path, data, size);

    const TScoreTable table = ReadScoreFile(path);
    for (int i = 1; i <= ScoreTableSize; ++i) CheckEntry(table[i]);

    // What is written reads back as the same table, and writing that again
    // gives the same bytes.
    WriteScoreFile(path, table);
    const TScoreTable again = ReadScoreFile(path);
    for (int i = 1; i <= ScoreTableSize; ++i)
        if (!SameEntry(table[i], again[i])) std::abort();
    std::vector<std::uint8_t> first(ScoreRecordSize), second(ScoreRecordSize);
    for (int i = 1; i <= ScoreTableSize; ++i) {
        EncodeScoreRecord(table[i], first.data());
        EncodeScoreRecord(DecodeScoreRecord(first.data()), second.data());
        if (first != second) std::abort();
    }

    // A new score goes to the first place whose score is lower.
    const int place = ScorePlace(table, score);
    if (place < 0 || place > ScoreTableSize) std::abort();
    for (int i = 1; i < (place == 0 ? ScoreTableSize + 1 : place); ++i)
        if (table[i].Score < score) std::abort();
    if (place > 0) {
        TScoreTable t = table;
        TScoreEntry e;
        e.Score = score;
        e.GameMode = 2;
        InsertScoreEntry(t, place, e);
        if (t[place].Score != score) std::abort();
        for (int i = place + 1; i <= ScoreTableSize; ++i)
            if (!SameEntry(t[i], table[i - 1])) std::abort();
    }

    // The same bytes as the rank-name file.
    fuzz::WriteBytes(GamePath + "/BAZE/RANK/1RANK.TXT", data, size);
    try {
        const std::string name = ReadRankName(rank);
        if (name.size() > 23) std::abort();
        if (!name.empty() && (name.front() == ' ' || name.back() == ' ')) std::abort();
    } catch (const InOutError&) {
    }
    return 0;
}
