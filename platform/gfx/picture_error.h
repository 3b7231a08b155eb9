#pragma once
#include <stdexcept>
#include <string>

// A picture file that cannot be read: missing, truncated, malformed or of a
// kind we do not decode. The message names the file.
class PictureError : public std::runtime_error {
public:
    explicit PictureError(const std::string& what) : std::runtime_error(what) {}
};

// Fonts that cannot be found or opened.
class FontError : public std::runtime_error {
public:
    explicit FontError(const std::string& what) : std::runtime_error(what) {}
};
