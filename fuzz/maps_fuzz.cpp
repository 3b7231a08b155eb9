// Fuzzed bytes as a map text for the data-set tools' own map reader: a
// parsed map whose cells match its size, or an error message.
#include <cstdlib>
#include <string>

#include "tools/maps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ParsedMap m = ParseMapText(text);
    if (m.ok && static_cast<int>(m.cells.size()) != m.width * m.height) std::abort();
    if (!m.ok && m.error.empty()) std::abort();
    for (const MapStation& s : m.stations)
        if (m.inside(s.x, s.y)) (void)m.at(s.x, s.y);
    return 0;
}
