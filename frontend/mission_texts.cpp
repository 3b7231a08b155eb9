#include "frontend/mission_texts.h"

// Stand-in until the briefing's texts are built.
RestrictionText GetRestrictionText(std::uint8_t) { return {}; }
