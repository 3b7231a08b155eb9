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

// The size of a plain file, or 0 when it has none to trust (not there, or
// not a plain file: a folder reports a huge one).
inline std::uintmax_t PlainFileSize(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return 0;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

inline std::vector<std::uint8_t> ReadPictureFile(const std::string& path, const std::string& cannotOpen) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PictureError(cannotOpen + path);
    // Read in one go when the size is known: growing block by block would
    // hold up to twice the file while the vector moves.
    std::vector<std::uint8_t> bytes;
    const auto expected = static_cast<std::size_t>(PlainFileSize(path));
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
