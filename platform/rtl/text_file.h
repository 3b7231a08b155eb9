#pragma once
// Reading the game's text data files with the run-time library's rules:
// integers are read after any blanks and line ends (a read may cross lines),
// strings run to the end of the line or a field width, ReadLn skips the rest
// of the line. CR LF and LF both end a line; Ctrl-Z ends the text.
// Every failure raises InOutError: a missing file, an integer at the end of
// the text, a number that is not one.
#include <cstdint>
#include <string>
#include <vector>

class TextReader {
public:
    TextReader() = default;
    explicit TextReader(const std::string& path) { Open(path); }
    // Reads the whole file; raises InOutError when it cannot be opened.
    void Open(const std::string& path);
    // Reads from text in memory (tests, generated data).
    void OpenText(std::string text);
    bool IsOpen() const { return open_; }
    void Close() { open_ = false; }

    std::int64_t ReadInt();
    // Up to maxChars characters, stopping before the end of the line.
    std::string ReadString(std::size_t maxChars = 255);
    // The rest of the line (up to 255 characters), then on to the next line.
    std::string ReadLine();
    // Skips the rest of the line and its line end.
    void ReadLn();
    bool Eoln() const;
    bool Eof() const;
    // Skips blanks and line ends, then tells whether the text is over.
    bool SeekEof();
    // Skips blanks, then tells whether the line is over.
    bool SeekEoln();
    const std::string& Path() const { return path_; }

private:
    void RequireOpen() const;
    bool AtEnd() const { return pos_ >= end_; }
    std::string text_;
    std::string path_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool open_ = false;
};

// Writes a text file in one go (the data-set maker and the game's own files).
void WriteTextFile(const std::string& path, const std::string& text);
