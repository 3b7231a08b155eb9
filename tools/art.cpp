// The picture and sound maker's entry points, the shared file helpers and
// the size check of every picture against the shared table.
#include "tools/art.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "engine/picture_files.h"
#include "platform/gfx/bmp.h"
#include "platform/gfx/jpeg.h"
#include "platform/gfx/jpeg_write.h"
#include "platform/rtl/paths.h"
#include "tools/art_internal.h"
#include "tools/sound_synth.h"

namespace fs = std::filesystem;

namespace {

// High enough that the starfields keep their small stars.
constexpr int kJpegQuality = 92;

// Folds ASCII letters to lower case, so spellings that differ only in case give the same key.
std::string CaseBlindKey(const std::string& path) { return LowerAscii(path); }

// Replaces a file that is already there. An output stream does not create folders, so the caller
// makes the folder first.
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot create " + path);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that opened can still fail while writing, so its state is tested a second time.
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string DimensionText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// Tests existence, then decoding, then size, because each test needs the one before it. The first
// failure ends the check, so a file adds at most one line.
void CheckOne(const std::string& gameDir, const TPictureFile& file, std::vector<std::string>& problems) {
    const std::string path = ResolveDataPath(gameDir, file.Path);
    // With an error code the query returns false instead of throwing, so a path that cannot be
    // examined is reported as missing.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        problems.push_back(std::string("missing picture ") + file.Path);
        return;
    }
    Bitmap picture;
    try {
        picture = file.Kind == PictureKind::Jpeg ? LoadJpeg(path) : LoadBmp(path);
    } catch (const PictureError& e) {
        problems.push_back(std::string("unreadable picture ") + file.Path + ": " + e.what());
        return;
    }
    if (picture.Width() != file.Width || picture.Height() != file.Height)
        problems.push_back(std::string("picture ") + file.Path + " is " + DimensionText(picture.Width(), picture.Height()) +
                           ", expected " + DimensionText(file.Width, file.Height));
}

}  // namespace

Bitmap BlankPicture(const TPictureFile& file) {
    Bitmap b(file.Width, file.Height);
    b.Fill(Colors::White);
    return b;
}

// Throws rather than handing back null, so the makers can use the reference without a test.
const TPictureFile& PictureEntry(const std::string& path) {
    const TPictureFile* f = FindPictureFile(path);
    if (f == nullptr) throw std::logic_error("no picture entry for " + path);
    return *f;
}

// Cells are separated by a one-pixel line, with none before the first: at a cell width of 17,
// column 3 starts at 18 * 3 = 54.
int CellLeft(const TPictureFile& file, int column) { return (file.CellWidth + 1) * column; }
int CellTop(const TPictureFile& file, int row) { return (file.CellHeight + 1) * row; }

// The size is compared before the disk is touched, so a wrongly sized drawing leaves an existing
// file as it was.
void SavePicture(const std::string& gameDir, const TPictureFile& file, const Bitmap& picture) {
    if (picture.Width() != file.Width || picture.Height() != file.Height)
        throw std::logic_error(std::string("drawn picture of the wrong size: ") + file.Path);
    const std::string path = ResolveDataPath(gameDir, file.Path);
    fs::create_directories(fs::path(path).parent_path());
    if (file.Kind == PictureKind::Jpeg)
        SaveJpeg(picture, path, kJpegQuality);
    else
        SaveBmp(picture, path);
}

// An exception from one maker stops the later ones, while files already saved stay on disk.
void MakePictures(const std::string& gameDir) {
    MakeUnitSheets(gameDir);
    MakeMapSheets(gameDir);
    MakeIconSheets(gameDir);
    MakeScreenPictures(gameDir);
}

void MakeSounds(const std::string& gameDir) {
    const fs::path dir = fs::path(ResolveDataPath(gameDir, "EFF"));
    fs::create_directories(dir);
    // The name chooses both the sound to synthesise and the file it goes to.
    for (const std::string& name : SoundFileNames())
        WriteBytes(ResolveDataPath(gameDir, "\\EFF\\" + name), EncodeWav(SynthesizeSound(name)));
}

void CheckPictures(const std::string& gameDir, std::vector<std::string>& problems) {
    // Two spellings of one name are one file on a case-blind search.
    std::set<std::string> seen;
    // Only the first entry of a repeated name is checked, against its own size.
    for (std::size_t i = 0; i < PictureFileCount; ++i)
        if (seen.insert(CaseBlindKey(PictureFiles[i].Path)).second) CheckOne(gameDir, PictureFiles[i], problems);
    // The terrain sheets get their entries by set number, and both end numbers are included.
    for (int set = FirstTerrainSet; set <= LastTerrainSet; ++set) CheckOne(gameDir, TerrainSheetFile(set), problems);
}
