#include "platform/rtl/text_file.h"

#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/rtl/errors.h"
#include "platform/rtl/paths.h"

void TextReader::Open(const std::string& path) {
    path_ = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InOutError(errno == EACCES ? IoAccessDenied : IoFileNotFound, path);
    std::ostringstream all;
    all << in.rdbuf();
    OpenText(all.str());
    path_ = path;
}

void TextReader::OpenText(std::string text) {
    text_ = std::move(text);
    pos_ = 0;
    // Everything from the first Ctrl-Z on is left unread, even if more text follows it.
    end_ = text_.find('\x1a');
    if (end_ == std::string::npos) end_ = text_.size();
    open_ = true;
}

void TextReader::RequireOpen() const {
    if (!open_) throw InOutError(IoNotOpenForInput, path_);
}

bool TextReader::Eof() const {
    RequireOpen();
    return AtEnd();
}

bool TextReader::Eoln() const {
    RequireOpen();
    return AtEnd() || text_[pos_] == '\n' || (text_[pos_] == '\r');
}

bool TextReader::SeekEof() {
    RequireOpen();
    while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n'))
        ++pos_;
    return AtEnd();
}

bool TextReader::SeekEoln() {
    RequireOpen();
    while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    return Eoln();
}

std::int64_t TextReader::ReadInt() {
    RequireOpen();
    if (SeekEof()) throw InOutError(IoReadPastEnd, path_);
    std::size_t start = pos_;
    bool negative = false;
    if (text_[pos_] == '+' || text_[pos_] == '-') {
        negative = text_[pos_] == '-';
        ++pos_;
    }
    std::int64_t value = 0;
    std::size_t digits = 0;
    while (!AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') {
        // Once value reaches 2^40 further digits are passed over but not added, so a long run of
        // digits cannot overflow it.
        if (value < (std::int64_t{1} << 40)) value = value * 10 + (text_[pos_] - '0');
        ++pos_;
        ++digits;
    }
    // A number ends at a blank, a line end or the end of the text.
    bool endsWell = AtEnd() || text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n';
    if (digits == 0 || !endsWell) {
        // After a bad number the position returns to its sign or first digit, so the caller can
        // still read the same characters as a string.
        pos_ = start;
        throw InOutError(IoInvalidNumber, path_);
    }
    return negative ? -value : value;
}

std::string TextReader::ReadString(std::size_t maxChars) {
    RequireOpen();
    std::string s;
    while (s.size() < maxChars && !Eoln()) s += text_[pos_++];
    return s;
}

std::string TextReader::ReadLine() {
    // Of a line of 300 characters the first 255 are returned and ReadLn drops the other 45.
    std::string s = ReadString(255);
    ReadLn();
    return s;
}

void TextReader::ReadLn() {
    RequireOpen();
    while (!AtEnd() && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
    if (AtEnd()) return;
    // CR LF counts as one line end; a CR alone ends a line too.
    if (text_[pos_] == '\r') {
        ++pos_;
        if (!AtEnd() && text_[pos_] == '\n') ++pos_;
    } else {
        ++pos_;
    }
}

void WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw InOutError(IoAccessDenied, path);
    NoteFileCreated(path);
    out << text;
    out.flush();
    if (!out) throw InOutError(IoWriteFailed, path);
}
