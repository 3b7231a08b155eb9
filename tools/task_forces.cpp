// The starting forces of every mission and death match.
#include "tools/task_forces.h"

#include <sstream>
#include <stdexcept>

#include "engine/scenario_builder.h"
#include "platform/rtl/text_file.h"

namespace {

// Forces as "type x count" items. The player's items are packed two to a
// slot; each "|" starts a new computer group (one slot, at most four ships).
struct ForceRow {
    // MissionId of the scenario record this row belongs to. The computer's block is written under
    // id + 1, so two rows must not have neighbouring ids; those in the table are all even.
    int id;
    const char* player;
    const char* computer;
};

// clang-format off
const ForceRow Forces[] = {
    { 90, "13x2 32x5 53x2 43x2 20x1",               "13x3 | 10x3 | 43x2 30x2 | 53x2 | 32x4 | 80x2"},
    {120, "35x1 43x4 53x3 63x1 20x2 80x2",          "35x1 36x1 | 37x2 | 43x3 | 53x2 | 63x1 64x1 | 83x2 | 44x3"},
    {112, "22x2 40x4 43x3 52x1 32x3",               "13x3 | 13x3 | 10x2 14x1 | 16x2 | 43x2 | 32x3"},
    {170, "13x1 10x1 53x3 50x1 73x1 43x4 32x2 80x2", "43x3 | 53x2 | 63x2 | 50x3 | 40x4 | 86x2 | 30x4 | 54x2"},
    { 30, "30x4 32x2 43x3 53x2 20x1 80x2",          "30x3 | 32x3 | 43x2 40x1 | 53x2 | 27x4 | 80x2"},
    { 10, "43x4 53x2 32x3 20x1 25x3",               "43x3 | 40x3 | 53x2 | 32x3 | 28x3"},
    {200, "63x2 53x3 43x3 86x2 22x1",               "63x1 43x2 | 63x1 44x1 | 63x1 40x2 | 53x2 | 80x2"},
    { 62, "43x3 53x3 80x2 86x1 20x1",               "73x1 43x2 | 73x1 40x2 | 32x3 | 83x2"},
    { 82, "3x5 43x3 32x3 53x1 20x1",                "43x2 | 32x3 | 27x3 | 53x2 | 63x1"},
    { 70, "22x1 43x3 40x2 53x2 80x2",               "43x2 20x1 | 43x2 | 40x3 | 30x3"},
    { 64, "25x4 27x3 43x2 32x2",                    "28x3 | 28x3 | 27x2 | 43x2 | 30x2"},
    {150, "43x3 53x2 63x1 20x1 80x2",               "53x2 | 54x2 | 63x1 64x1 | 66x2 | 43x3 | 44x2 | 83x2 | 30x4"},
    {152, "2x3 43x4 53x2 32x3 80x2",                "43x3 | 53x2 | 30x4 | 63x1 | 84x2 | 40x3"},
    { 22, "63x1 53x2 43x3 86x2 20x1",               "43x2 | 53x2 | 32x3 | 80x2"},
    {162, "22x1 43x3 52x1 30x2 53x1",               "13x2 | 10x3 | 43x2 | 16x2 | 32x2"},
    { 12, "8x3 43x3 53x2 32x2 80x1",                "43x3 | 40x2 | 53x2 | 27x4 | 83x1"},
    { 14, "43x3 53x2 30x3 20x1",                    "43x3 | 53x2 | 30x3 | 40x2"},
    { 20, "43x3 53x2 63x1 32x2 20x1",               "53x2 43x1 | 53x1 40x2 | 32x3 | 27x3"},
    { 42, "43x3 53x2 63x1 22x1 80x2",               "43x3 | 44x2 | 53x2 | 63x1 | 80x2 | 30x3"},
    { 60, "43x3 32x3 25x3 20x1",                    "40x3 | 40x2 30x1 | 32x3 | 27x2"},
    { 80, "43x3 32x3 53x1 20x1 80x1",               "43x2 | 32x3 | 40x2 | 53x1"},
    {100, "43x3 53x2 63x1 32x3 22x1 80x2",          "43x3 | 53x2 | 63x1 | 32x3 | 86x2 | 40x2"},
    {110, "43x3 53x2 73x1 32x2 20x1 80x2",          "43x3 | 53x2 | 46x2 | 30x3 | 83x2"},
    {102, "82x2 83x2 43x2 72x1 32x2",               "80x2 | 80x2 | 43x2 | 32x3 | 53x1"},
    {124, "43x3 53x2 63x1 20x1 80x2",               "43x3 | 53x2 | 35x1 43x1 | 63x1 | 83x2 | 32x3"},
    {122, "53x2 63x1 43x3 36x1 20x1",               "35x1 43x2 | 35x1 40x2 | 35x1 32x2 | 53x2"},
    {130, "63x2 53x2 43x3 86x2 22x1",               "63x1 43x2 | 53x2 | 44x3 | 86x2 | 30x3 | 64x1"},
    {160, "63x2 53x2 43x3 86x1 20x1",               "63x2 | 63x1 43x1 | 63x1 40x2 | 53x2 | 32x3"},
    {140, "43x3 53x2 63x1 73x1 22x1 80x2",          "43x3 | 53x2 | 63x1 | 73x1 | 32x3 | 84x2 | 40x3"},
    {142, "76x1 56x2 16x2 44x3 63x1 73x1 53x2 20x1 80x2", "43x3 | 53x2 | 63x1 64x1 | 73x1 | 44x3 | 84x2 | 32x4 | 66x1"},
    { 32, "53x2 43x3 63x1 20x1",                    "56x2 | 56x1 43x2 | 32x3 | 40x2"},
    { 72, "82x2 83x2 43x2 32x2 72x1",               "84x2 | 84x2 | 43x2 | 30x3"},
    { 92, "22x1 40x3 43x2 52x1 32x2",               "14x2 | 14x2 | 13x2 | 43x2 | 30x2"},
    {132, "43x3 53x2 63x1 20x1 80x2",               "43x3 | 53x2 | 63x1 | 30x3 | 86x2"},
    {172, "43x3 53x2 32x3 20x1 80x2",               "43x3 | 53x2 | 30x3 | 40x2 | 80x2"},
    {174, "43x3 53x2 63x1 32x3 20x1 86x2",          "43x3 | 53x2 | 63x1 | 30x3 | 83x2"},
    {180, "43x3 53x2 63x1 22x1",                    "44x2 43x1 | 44x2 | 53x2 | 30x3"},
    {182, "43x3 53x2 63x1 20x1 80x2",               "43x3 | 53x2 | 32x3 | 63x1 | 80x2"},
    {190, "43x3 53x2 63x1 23x1 80x2",               "43x3 | 54x2 | 63x1 | 33x3 | 83x2"},
    {192, "43x3 53x2 63x1 20x1 86x2",               "66x1 43x2 | 53x2 | 40x3 | 30x3"},
    {194, "73x1 53x2 43x3 20x1 80x2",               "76x1 43x2 | 73x1 | 53x2 | 30x3 | 83x2"},
    {134, "82x2 83x2 72x1 43x3 53x1",               "86x2 | 86x2 | 43x3 | 53x2"},
    { 44, "22x2 40x3 43x2 52x1",                    "16x2 | 16x2 | 13x2 | 43x2"},
    {184, "43x3 53x2 63x1 22x1 80x2",               "43x3 | 53x2 | 63x1 | 30x3 | 86x1"},
    { 24, "43x3 53x2 32x3 20x1",                    "43x3 | 53x2 | 32x3 | 40x2"},
    {164, "43x3 53x2 30x3 22x1",                    "43x3 | 53x2 | 30x3 | 13x2"},
    {136, "22x2 40x3 43x2",                         "13x2 | 10x3 | 16x2 | 14x2"},
};
// clang-format on

using Item = std::pair<int, int>;

// Splits at white space and then at the x: "43x3 53x2" gives {43, 3} and {53, 2}, and empty text
// gives an empty list. A word with no digits before the x makes std::stoi throw.
std::vector<Item> ParseItems(const std::string& text) {
    std::vector<Item> items;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        const auto x = word.find('x');
        items.push_back({std::stoi(word.substr(0, x)), std::stoi(word.substr(x + 1))});
    }
    return items;
}

// Twenty slots of two items hold at most forty items; at() throws std::out_of_range for the next
// one.
std::array<TaskForceSlot, 20> PlayerSlots(const char* text) {
    std::array<TaskForceSlot, 20> slots{};
    const std::vector<Item> items = ParseItems(text);
    for (std::size_t i = 0; i < items.size(); ++i) {
        TaskForceSlot& s = slots.at(i / 2);
        // i / 2 picks the slot and i % 2 the half, so item 3, counted from 0, lands in slot 1 at
        // places 2 and 3. An odd number of items leaves the last half zero.
        s[(i % 2) * 2] = items[i].first;
        s[(i % 2) * 2 + 1] = items[i].second;
    }
    return slots;
}

// Gives each group a slot of its own, even when it names a single type: "13x3 | 43x2 30x2" becomes
// {13, 3, 0, 0} and {43, 2, 30, 2}.
std::array<TaskForceSlot, 20> ComputerSlots(const char* text) {
    std::array<TaskForceSlot, 20> slots{};
    std::string groups(text);
    std::size_t start = 0, slot = 0;
    while (start <= groups.size()) {
        std::size_t bar = groups.find('|', start);
        // The last group has no bar behind it, so it ends at the end of the text. start then
        // becomes size + 1, which stops the loop.
        if (bar == std::string::npos) bar = groups.size();
        const std::vector<Item> items = ParseItems(groups.substr(start, bar - start));
        // A slot has room for two pairs of numbers; a third type would be written past its end.
        if (items.size() > 2) throw std::logic_error("a computer group holds at most two unit types");
        for (std::size_t i = 0; i < items.size(); ++i) {
            slots.at(slot)[i * 2] = items[i].first;
            slots.at(slot)[i * 2 + 1] = items[i].second;
        }
        // Moves on for an empty group too, which leaves a slot of zeros in between.
        ++slot;
        start = bar + 1;
    }
    return slots;
}

// The note is for people only: the reader takes the number from the key line and drops the rest.
// All 20 slots are written, used or not, because the reader expects a fixed count of numbers.
void WriteBlock(std::ostringstream& out, int key, const std::string& note, const std::array<TaskForceSlot, 20>& slots) {
    // The data line starts with the unused 0, so it can never be taken for
    // a key line by the reader's line-by-line search.
    out << key << ' ' << note << '\n' << 0;
    for (const TaskForceSlot& s : slots)
        for (int v : s) out << ' ' << v;
    out << '\n';
}

}  // namespace

// Blocks follow the order of the scenario table, not that of Forces, with the player's block
// directly before the computer's.
std::string MakeTaskForceText() {
    std::ostringstream out;
    for (long i = 1; i <= ScenarioTableSize; ++i) {
        const TScenarioRecord& r = ScenarioTable[i];
        // Unused records and campaigns have no force of their own.
        if (r.RecordNo == 0 || r.GameKind == 3) continue;
        const ForceRow* row = nullptr;
        // The search runs to the end of the table, so if an id stood there twice the later row
        // would be taken.
        for (const ForceRow& f : Forces)
            if (f.id == r.MissionId) row = &f;
        if (!row) continue;  // the validator reports the missing block
        WriteBlock(out, r.MissionId, "player " + r.Name.str(), PlayerSlots(row->player));
        WriteBlock(out, r.MissionId + 1, "computer " + r.Name.str(), ComputerSlots(row->computer));
    }
    return out.str();
}

// Needs the scenario table filled and the BAZE folder in place; WriteBaseFolder calls it after
// creating the folders and running InitScenarioBase.
void WriteTaskForces(const std::string& gameDir) { WriteTextFile(gameDir + "/BAZE/TAKT.TXT", MakeTaskForceText()); }

// A caller has to look at both found and error. Neither is set when the text ends without the key.
// Both are set when the key was there but a number after it could not be read; the slots then hold
// what was read up to that point.
TaskForceBlock ReadTaskForceBlock(const std::string& text, int key) {
    TaskForceBlock block;
    TextReader in;
    in.OpenText(text);
    try {
        while (!in.SeekEof()) {
            // Only the low 16 bits are compared, so a line that starts with 65626 would match key
            // 90.
            const int first = static_cast<int>(in.ReadInt() & 0xFFFF);
            // Drops the rest of the line whether the key matched or not. After a match this skips
            // the note, so the next ReadInt starts on the data line.
            in.ReadLn();
            if (first != key) continue;
            block.found = true;
            in.ReadInt();  // not used
            // Each value keeps only its low byte: 256 would come back as 0, so types and counts
            // have to stay below 256.
            for (TaskForceSlot& s : block.slots)
                for (int& v : s) v = static_cast<int>(in.ReadInt() & 0xFF);
            return block;
        }
    } catch (const std::exception& e) {
        block.error = e.what();
    }
    return block;
}
