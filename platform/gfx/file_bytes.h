#pragma once
// A picture file's bytes, read in large blocks rather than one character at
// a time through a stream iterator (the shipped pictures are loaded by every
// window). A file that cannot be opened throws a PictureError with the
// caller's message; a read that stops early leaves what was read, for the
// decoder to refuse as truncated.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gfx/picture_error.h"

inline std::vector<std::uint8_t> ReadPictureFile(const std::string& path, const std::string& cannotOpen) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PictureError(cannotOpen + path);
    std::vector<std::uint8_t> bytes;
    constexpr std::size_t Block = 1 << 16;
    for (;;) {
        const std::size_t had = bytes.size();
        bytes.resize(had + Block);
        in.read(reinterpret_cast<char*>(bytes.data() + had), static_cast<std::streamsize>(Block));
        const std::size_t got = static_cast<std::size_t>(in.gcount());
        bytes.resize(had + got);
        if (got < Block) break;
    }
    return bytes;
}
