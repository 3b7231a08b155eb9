#pragma once
// The pictures and sounds of the data set, drawn and synthesised by our own
// code. The data-set maker calls these; the validator calls CheckPictures.
#include <string>
#include <vector>

// Writes every picture file under gameDir (BMP/, BMP/MENI/, help pictures).
void MakePictures(const std::string& gameDir);
// Writes every sound file under gameDir/EFF.
void MakeSounds(const std::string& gameDir);
// One section of a help picture: its heading and the text beside it.
struct HelpSection {
    const char* heading;
    const char* text;
};
// The sections of the battle help picture, in order.
const std::vector<HelpSection>& BattleHelpSections();

// Appends one line per picture that is missing or has the wrong size.
void CheckPictures(const std::string& gameDir, std::vector<std::string>& problems);
