#pragma once
// The twelve name files BAZE/IME/F30_N<code>.TXT: for every name class a
// block of twenty unit names of our own.
#include <string>
#include <vector>

// The class keys the unit factory looks up.
const std::vector<int>& NameClassKeys();
// The three-letter file codes of nations 1..12.
const std::vector<std::string>& NationFileCodes();

// The text of nation n's name file (n 1..12).
std::string MakeNameFileText(int nation);
void WriteNameFiles(const std::string& gameDir);
