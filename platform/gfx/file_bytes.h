#pragma once
// A picture file's bytes, read in large blocks rather than one character at
// a time through a stream iterator (the shipped pictures are loaded by every
// window). A file that cannot be opened throws a PictureError with the
// caller's message; a read that stops early leaves what was read, for the
// decoder to refuse as truncated.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <string>
#include <vector>

#include "platform/gfx/picture_error.h"

inline std::vector<std::uint8_t> ReadPictureFile(const std::string& path, const std::string& cannotOpen) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PictureError(cannotOpen + path);
    // Read in one go when the size is known: growing block by block would
    // hold up to twice the file while the vector moves. Only a plain file
    // has a size to trust (a folder reports a huge one).
    std::vector<std::uint8_t> bytes;
    std::error_code error;
    std::size_t expected = 0;
    if (std::filesystem::is_regular_file(path, error)) {
        const auto size = std::filesystem::file_size(path, error);
        if (!error) expected = static_cast<std::size_t>(size);
    }
    if (expected > 0) {
        bytes.resize(expected);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(expected));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        if (bytes.size() < expected || in.peek() == std::char_traits<char>::eof()) return bytes;
    }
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
