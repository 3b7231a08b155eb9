// Opens fuzzed bytes as a file of fixed records: every whole record reads,
// a short last one raises InOutError, a seek anywhere is safe.
#include <cstdlib>
#include <vector>

#include "fuzz_support.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/typed_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t recordSize = data[0] % 64 + 1;
    const long seekTo = data[1];
    const std::string path = fuzz::ScratchDir() + "/records.dat";
    fuzz::WriteBytes(path, data + 2, size - 2);
    const std::size_t bytes = size - 2;

    TypedFile file(recordSize);
    file.Assign(path);
    file.Reset();
    const long records = file.FileSize();
    if (records != static_cast<long>((bytes + recordSize - 1) / recordSize)) std::abort();
    std::vector<std::uint8_t> record(recordSize);
    long read = 0;
    while (!file.Eof()) {
        try {
            file.ReadRecord(record.data());
            ++read;
        } catch (const InOutError&) {
            if (bytes % recordSize == 0 || read != records - 1) std::abort();  // only the short tail may fail
            break;
        }
    }
    if (read != static_cast<long>(bytes / recordSize)) std::abort();
    try {
        file.Seek(seekTo);
        file.ReadRecord(record.data());
        if (seekTo >= static_cast<long>(bytes / recordSize)) std::abort();
    } catch (const InOutError&) {
        if (seekTo < static_cast<long>(bytes / recordSize)) std::abort();
    }
    file.Close();
    return 0;
}
