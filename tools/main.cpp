// The data-set maker: orvanta_data <gameDir> writes the whole game folder;
// orvanta_data --check <gameDir> validates one and fails on any problem.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/art.h"
#include "tools/text_files.h"
#include "tools/validator.h"

namespace {

// Status 2 marks a wrong command line, so a calling script can tell it from status 1, which stands
// for a failed check or an exception.
int Usage() {
    std::fprintf(stderr, "usage: orvanta_data <gameDir>\n       orvanta_data --check <gameDir>\n");
    return 2;
}

int Check(const std::string& dir) {
    const ValidationReport report = ValidateDataSet(dir, true, true);
    // Gaps and problems are both listed in full before Ok() decides the exit status. Gaps go to
    // stdout, problems to stderr.
    for (const std::string& gap : report.knownGaps) std::printf("known gap: %s\n", gap.c_str());
    for (const std::string& p : report.problems) std::fprintf(stderr, "problem: %s\n", p.c_str());
    if (!report.Ok()) {
        std::fprintf(stderr, "%zu problems in the data set %s\n", report.problems.size(), dir.c_str());
        return 1;
    }
    std::printf("data set %s is consistent\n", dir.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::string(argv[1]) == "--check") return Check(argv[2]);
        // A leading dash here is a lone or mistyped option, such as --check without its folder,
        // and must not become the name of an output folder.
        if (argc != 2 || argv[1][0] == '-') return Usage();
        const std::string dir = argv[1];
        WriteBaseFolder(dir);
        MakePictures(dir);
        MakeSounds(dir);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvanta_data: %s\n", e.what());
        return 1;
    }
}
