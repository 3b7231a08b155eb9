#pragma once
// A file of fixed-size records, as the game keeps its scenario, save and
// hall-of-fame files. Every failure raises InOutError: a missing file, a
// read past the last whole record, a short last record, a failed write.
#include <cstddef>
#include <cstdio>
#include <string>

class TypedFile {
public:
    explicit TypedFile(std::size_t recordSize) : recordSize_(recordSize) {}
    TypedFile(const TypedFile&) = delete;
    TypedFile& operator=(const TypedFile&) = delete;
    ~TypedFile();

    void Assign(const std::string& path) { path_ = path; }
    const std::string& Path() const { return path_; }
    // Opens an existing file for reading and writing (read-only when the
    // file cannot be written), positioned at record 0.
    void Reset();
    // Creates the file, or empties an existing one.
    void Rewrite();
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    void Seek(long record);
    long FilePos() const { return position_; }
    // Whole records in the file; a short tail counts as one more record, so
    // that reading it raises the error.
    long FileSize();
    bool Eof();
    void ReadRecord(void* record);
    void WriteRecord(const void* record);
    std::size_t RecordSize() const { return recordSize_; }

private:
    void RequireOpen() const;
    std::size_t recordSize_;
    std::string path_;
    std::FILE* file_ = nullptr;
    long position_ = 0;
};

// A typed file of records of type R (a packed record of its exact size).
template <typename R>
class FileOf : public TypedFile {
public:
    FileOf() : TypedFile(sizeof(R)) {}
    explicit FileOf(const std::string& path) : TypedFile(sizeof(R)) { Assign(path); }
    void Read(R& record) { ReadRecord(&record); }
    void Write(const R& record) { WriteRecord(&record); }
};
