// Reads fuzzed text with every TextReader call, in an order the first bytes
// choose. Only InOutError may come out, every call must make progress or
// fail, and strings keep to their widths and their line.
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t opCount = size < 8 ? size : 8;
    const std::string text(reinterpret_cast<const char*>(data) + opCount, size - opCount);
    TextReader in;
    in.OpenText(text);
    for (int step = 0; step < 4 * static_cast<int>(text.size()) + 16; ++step) {
        const std::uint8_t op = opCount ? data[step % opCount] : 0;
        try {
            switch (op % 8) {
                case 0: in.ReadInt(); break;
                case 1: {
                    const std::size_t width = op / 8;
                    const std::string s = in.ReadString(width);
                    if (s.size() > width || s.find_first_of("\r\n") != std::string::npos) std::abort();
                    break;
                }
                case 2: {
                    const std::string s = in.ReadLine();
                    if (s.size() > 255 || s.find_first_of("\r\n") != std::string::npos) std::abort();
                    break;
                }
                case 3: in.ReadLn(); break;
                case 4: in.Eoln(); break;
                case 5: in.SeekEof(); break;
                case 6: in.SeekEoln(); break;
                default: in.Eof(); break;
            }
        } catch (const InOutError&) {
            in.ReadLn();  // as the game's readers do after a bad line
        }
        if (in.Eof()) break;
    }
    // The readers' usual loop must end on any text.
    in.OpenText(text);
    int lines = 0;
    while (!in.SeekEof()) {
        try {
            in.ReadInt();
        } catch (const InOutError&) {
        }
        in.ReadLn();
        if (++lines > static_cast<int>(text.size()) + 1) std::abort();
    }

    // And the same through a file on disk.
    const std::string path = fuzz::ScratchDir() + "/text.txt";
    fuzz::WriteBytes(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    TextReader file(path);
    while (!file.Eof()) file.ReadLine();
    return 0;
}
