#include "platform/rtl/typed_file.h"

#include <cerrno>

#include "platform/rtl/errors.h"
#include "platform/rtl/paths.h"

// Must run straight after the failed call, before anything else can change errno.
static int CodeFromErrno() {
    switch (errno) {
        case ENOENT: return IoFileNotFound;
        case ENOTDIR: return IoPathNotFound;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS: return IoAccessDenied;
        default: return IoFileNotFound;
    }
}

TypedFile::~TypedFile() { Close(); }

void TypedFile::Reset() {
    Close();
    file_ = std::fopen(path_.c_str(), "r+b");
    if (!file_) file_ = std::fopen(path_.c_str(), "rb");
    if (!file_) throw InOutError(CodeFromErrno(), path_);
    position_ = 0;
}

void TypedFile::Rewrite() {
    Close();
    file_ = std::fopen(path_.c_str(), "w+b");
    if (!file_) throw InOutError(CodeFromErrno(), path_);
    NoteFileCreated(path_);
    position_ = 0;
}

void TypedFile::Close() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

void TypedFile::RequireOpen() const {
    if (!file_) throw InOutError(IoNotOpen, path_);
}

long TypedFile::FileSize() {
    RequireOpen();
    if (std::fseek(file_, 0, SEEK_END) != 0) throw InOutError(IoReadPastEnd, path_);
    long bytes = std::ftell(file_);
    if (bytes < 0) throw InOutError(IoReadPastEnd, path_);
    auto size = static_cast<long>(recordSize_);
    // Rounds up: 250 bytes in records of 100 give (250 + 99) / 100 = 3.
    return (bytes + size - 1) / size;
}

void TypedFile::Seek(long record) {
    RequireOpen();
    if (record < 0) throw InOutError(IoReadPastEnd, path_);
    // A record past the end is accepted here; reading it is what fails.
    position_ = record;
}

bool TypedFile::Eof() { return position_ >= FileSize(); }

void TypedFile::ReadRecord(void* record) {
    RequireOpen();
    if (std::fseek(file_, position_ * static_cast<long>(recordSize_), SEEK_SET) != 0)
        throw InOutError(IoReadPastEnd, path_);
    // A failed read leaves position_ where it was, though the record buffer may be partly filled.
    if (std::fread(record, 1, recordSize_, file_) != recordSize_) throw InOutError(IoReadPastEnd, path_);
    ++position_;
}

void TypedFile::WriteRecord(const void* record) {
    RequireOpen();
    // This fseek is also what C requires between a read and a write on the same stream.
    if (std::fseek(file_, position_ * static_cast<long>(recordSize_), SEEK_SET) != 0)
        throw InOutError(IoWriteFailed, path_);
    if (std::fwrite(record, 1, recordSize_, file_) != recordSize_ || std::fflush(file_) != 0)
        throw InOutError(IoWriteFailed, path_);
    ++position_;
}
