// Unit names: each nation has twenty roots of its own, each class of ship
// a word; a name is a root and the class word, so names never repeat
// within a block and never run past fifteen characters.
#include "tools/names.h"

#include <cstdio>

#include "platform/rtl/text_file.h"

namespace {

// The order here is the order of the blocks in every name file, and a key's value also sets where
// its block starts in the nation's list of roots. A key added here needs its own case in
// ClassWord, or it takes the default word and gets the same twenty names as key 109.
const std::vector<int> Keys = {2,  3,  6,  8,  13, 16, 20, 25, 28, 30, 33, 35, 37, 40, 43, 46, 50,  53,
                               56, 63, 66, 70, 73, 76, 80, 81, 82, 83, 84, 86, 87, 88, 90, 100, 103, 109};

// The words differ from key to key, so two blocks of one nation share no name although both use
// all twenty roots. None is longer than five letters: with a nine-letter root and the blank
// between them that makes 15, as in "Trafalgar Guard". Key 109 has no case of its own and gets its
// word from the default.
const char* ClassWord(int key) {
    switch (key) {
        case 2: return "Cargo";
        case 3: return "Barge";
        case 6: return "Ferry";
        case 8: return "Vault";
        case 13: return "Shade";
        case 16: return "Ghost";
        case 20: return "Scout";
        case 25: return "Spear";
        case 28: return "Lance";
        case 30: return "Sword";
        case 33: return "Sabre";
        case 35: return "Star";
        case 37: return "Sun";
        case 40: return "Arrow";
        case 43: return "Blade";
        case 46: return "Comet";
        case 50: return "Guard";
        case 53: return "Crown";
        case 56: return "Nova";
        case 63: return "Titan";
        case 66: return "Giant";
        case 70: return "Hive";
        case 73: return "Ark";
        case 76: return "Haven";
        case 80: return "Wasp";
        case 81: return "Hawk";
        case 82: return "Owl";
        case 83: return "Swift";
        case 84: return "Kite";
        case 86: return "Storm";
        case 87: return "Anvil";
        case 88: return "Fury";
        case 90: return "Aid";
        case 100: return "Gun";
        case 103: return "Fort";
        default: return "Eye";
    }
}

// Nation n stands at index n - 1, and the rows of Roots follow the same order. A change of order
// here must be made there too, or a file would carry another nation's names.
const std::vector<std::string> Codes = {"USA", "GER", "BRI", "JAP", "CAN", "SCA",
                                        "ITA", "BNX", "AUS", "NEZ", "SSR", "SAM"};

// Twenty roots per nation, at most nine letters each.
const char* const Roots[12][20] = {
    {"Liberty", "Frontier", "Eagle", "Patriot", "Yankee", "Prairie", "Canyon", "Pioneer", "Mustang", "Dakota",
     "Sentinel", "Harbor", "Summit", "Redwood", "Bayou", "Mesa", "Glacier", "Ranger", "Beacon", "Keystone"},
    {"Adler", "Falke", "Donner", "Blitz", "Eisen", "Sturm", "Wolf", "Stahl", "Greif", "Hammer",
     "Feuer", "Schild", "Kessel", "Tanne", "Berg", "Nebel", "Funke", "Orkan", "Gipfel", "Zinne"},
    {"Albion", "Valiant", "Thistle", "Sovereign", "Dover", "Avon", "Trafalgar", "Warden", "Bulwark", "Merlin",
     "Galahad", "Avalon", "Thames", "Severn", "Kestrel", "Tudor", "Windsor", "Highland", "Lancer", "Rowan"},
    {"Kaze", "Hayabusa", "Tsuru", "Raiden", "Kumo", "Sakura", "Tora", "Ryu", "Hoshi", "Yama",
     "Kaminari", "Shiden", "Unryu", "Hibiki", "Akatsuki", "Fubuki", "Kasumi", "Shiranui", "Mikazuki", "Tenrai"},
    {"Maple", "Yukon", "Tundra", "Caribou", "Huron", "Nunavut", "Moose", "Klondike", "Banff", "Fundy",
     "Loon", "Aurora", "Cedar", "Timber", "Ottawa", "Rockies", "Cabot", "Beaver", "Lynx", "Inukshuk"},
    {"Viking", "Fjord", "Odin", "Thor", "Freya", "Valkyrie", "Skald", "Rune", "Nordic", "Saga",
     "Bifrost", "Tyr", "Frost", "Loki", "Heimdall", "Sleipnir", "Jarl", "Drakkar", "Aesir", "Midgard"},
    {"Aquila", "Vesuvio", "Fulmine", "Tempesta", "Leone", "Stella", "Vento", "Freccia", "Cesare", "Etna",
     "Dardo", "Lampo", "Orsa", "Vela", "Falco", "Scudo", "Nembo", "Saetta", "Turbine", "Ardito"},
    {"Tulip", "Delta", "Polder", "Windmill", "Scheldt", "Dune", "Brabant", "Meuse", "Orange", "Lion",
     "Zeeland", "Ardenne", "Heron", "Dyke", "Amstel", "Lys", "Flanders", "Vlieland", "Texel", "Ijssel"},
    {"Outback", "Boomerang", "Dingo", "Wallaby", "Koala", "Uluru", "Coral", "Eucalypt", "Emu", "Wombat",
     "Barrier", "Sundown", "Billabong", "Swagman", "Brolga", "Jabiru", "Taipan", "Numbat", "Dreamtime", "Mallee"},
    {"Kiwi", "Tasman", "Kauri", "Moa", "Aotearoa", "Tui", "Kea", "Rata", "Totara", "Huia",
     "Pounamu", "Takahe", "Waka", "Tane", "Ruapehu", "Matariki", "Kahu", "Tekapo", "Weka", "Karearea"},
    {"Zvezda", "Molot", "Grom", "Sokol", "Buran", "Volga", "Taiga", "Berkut", "Strela", "Vostok",
     "Iskra", "Kometa", "Orel", "Tayfun", "Shtorm", "Rubin", "Almaz", "Granit", "Vityaz", "Yastreb"},
    {"Condor", "Pampa", "Andes", "Jaguar", "Puma", "Tango", "Gaucho", "Amazonas", "Inca", "Quetzal",
     "Sol", "Patagonia", "Atacama", "Orinoco", "Caiman", "Colibri", "Llama", "Ceibo", "Tucan", "Plata"},
};

}  // namespace

const std::vector<int>& NameClassKeys() { return Keys; }
const std::vector<std::string>& NationFileCodes() { return Codes; }

// Roots is indexed with nation - 1 as given, so the caller must pass 1..12. Each key adds five
// lines, the key alone and then four lines of five names, which makes 180 lines for the 36 keys.
std::string MakeNameFileText(int nation) {
    std::string text;
    char field[32];
    for (int key : Keys) {
        // Each line opens with the key in a four-character field; the name
        // lines repeat it, which tells the reader the block has 20 names.
        std::snprintf(field, sizeof field, "%4d", key);
        text += field;
        text += '\n';
        for (int line = 0; line < 4; ++line) {
            text += field;
            for (int i = 0; i < 5; ++i) {
                const int n = line * 5 + i;
                // Adding the key turns the list of roots. As n runs 0..19, the twenty sums in a
                // row leave each remainder once, so no root repeats within a block. For nation 1
                // and key 2, n = 0 gives root 2, "Eagle Cargo", and n = 18 wraps to root 0,
                // "Liberty Cargo".
                std::string name = std::string(Roots[nation - 1][(n + key) % 20]) + " " + ClassWord(key);
                // Each name fills a column of 16 characters, so a name line is 4 + 5 * 16 = 84
                // characters long. resize would also cut a longer name without notice; the limit
                // of 15 keeps at least one blank after each name.
                name.resize(16, ' ');
                text += name;
            }
            text += '\n';
        }
    }
    return text;
}

void WriteNameFiles(const std::string& gameDir) {
    for (int n = 1; n <= 12; ++n)
        WriteTextFile(gameDir + "/BAZE/IME/F30_N" + Codes[n - 1] + ".TXT", MakeNameFileText(n));
}
