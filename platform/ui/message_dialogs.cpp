#include "platform/ui/message_dialogs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/rtl/paths.h"
#include "platform/ui/application.h"

namespace fs = std::filesystem;

// Body positions are mostly offsets from this height, but the file dialog's buttons sit at a fixed
// top of 295 and would not move with it.
static constexpr int TitleHeight = 20;

// Starts with one empty line, so empty text still gives one line and back() is valid. Consecutive
// breaks keep blank lines: "a\r\rb" gives three.
static std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines{""};
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            // A CR LF pair counts as one break; without the skip it would add a blank line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

// Returns the box size and hands the line height back through lineHeight. It measures on a scratch
// bitmap because the form has no canvas yet when its bounds are worked out.
static Size BoxSize(const std::vector<std::string>& lines, int& lineHeight) {
    Bitmap scratch(1, 1);
    ::Canvas& c = *scratch.Canvas();
    c.Font.Name = "Arial";
    c.Font.SetPixelHeight(13);
    int w = 0;
    lineHeight = std::max(14, c.TextHeight("Xg"));
    for (const auto& l : lines) w = std::max(w, c.TextWidth(l));
    // The 90 covers the 60 pixels left of the text and 30 right of it. With a line height of 14,
    // three lines give 20 + 30 + 42 + 50 = 142 pixels. The caps keep the box inside the 800 x 600
    // screen.
    return {std::clamp(w + 90, 200, 780), std::min(580, TitleHeight + 30 + lineHeight * static_cast<int>(lines.size()) + 50)};
}

// Expects r to start at 0,0, as the title bar is drawn at fixed offsets. Font and brush are put
// back because the callers go on drawing on the same canvas.
static void PaintFrame(::Canvas& canvas, const Rect& r, const std::string& title) {
    DrawBevel(canvas, r, true, true);
    FillWithColor(canvas, {2, 2, r.Right - 3, TitleHeight}, Colors::Navy);
    ::Font saved = canvas.Font;
    canvas.Font.Name = "Arial";
    canvas.Font.SetPixelHeight(13);
    canvas.Font.Bold = true;
    canvas.Font.Color = Colors::White;
    ::Brush savedBrush = canvas.Brush;
    canvas.Brush.Style = BrushStyle::Clear;
    canvas.TextRect({4, 2, r.Right - 4, TitleHeight}, 6, 3, title);
    canvas.Brush = savedBrush;
    canvas.Font = saved;
}

static std::vector<std::string> LinesFor(const std::string& text) { return SplitLines(text); }

// Feeds the base class initializer, which runs before lines_ is built, so the text is split here
// separately.
static Bounds MessageBounds(const std::string& text) {
    int lh = 0;
    Size s = BoxSize(LinesFor(text), lh);
    return {0, 0, s.Width, s.Height};
}

// The initializers test the yesNo parameter, since yesNo_ is set last, after the buttons that
// depend on it.
MessageBoxForm::MessageBoxForm(const std::string& text, const std::string& caption, DialogIcon icon, bool yesNo)
    : Form(MessageBounds(text), FormPlacement::Centred),
      btOK(this, {0, 0, 75, 23}, yesNo ? "Yes" : "OK"),
      btNO(this, {0, 0, 75, 23}, "No"),
      lines_(SplitLines(text)),
      icon_(icon),
      yesNo_(yesNo) {
    Caption = caption.empty() ? Application.Title : caption;
    Font.Name = "Arial";
    Font.SetPixelHeight(13);
    KeyPreview = true;
    // Leaves 12 pixels under the 23 pixel buttons. At the minimum width of 200, Yes spans 20 to 95
    // and No 105 to 180.
    int y = Height - 35;
    if (yesNo) {
        btOK.SetBounds(Width / 2 - 80, y, 75, 23);
        btNO.SetBounds(Width / 2 + 5, y, 75, 23);
    } else {
        btOK.SetBounds((Width - 75) / 2, y, 75, 23);
        // The button exists in either kind of box; hidden, it is passed over when the form looks
        // for its first focus.
        btNO.Visible = false;
    }
    btOK.OnClick = [this] { ModalResult = yesNo_ ? ModalResults::Yes : ModalResults::Ok; };
    btNO.OnClick = [this] { ModalResult = ModalResults::No; };
    OnKeyDown = [this](int& key, ShiftState) {
        if (key == Key::Return) ModalResult = yesNo_ ? ModalResults::Yes : ModalResults::Ok;
        else if (key == Key::Escape) ModalResult = yesNo_ ? ModalResults::No : ModalResults::Ok;
        else return;
        key = 0;
    };
}

void MessageBoxForm::PaintContents(::Canvas& canvas) {
    PaintFrame(canvas, ClientRect(), Caption());
    int lh = 0;
    // Called just for the line height; the size it returns is dropped.
    BoxSize(lines_, lh);
    // A round sign for the icon: white cross on red for errors, "!" on
    // yellow for warnings, "i" on blue, "?" on blue for questions.
    if (icon_ != DialogIcon::None) {
        ::Color back = icon_ == DialogIcon::Error ? Colors::Red : icon_ == DialogIcon::Warning ? Colors::Yellow : Colors::Blue;
        const char* mark = icon_ == DialogIcon::Error ? "X" : icon_ == DialogIcon::Warning ? "!" : icon_ == DialogIcon::Question ? "?" : "i";
        ::Pen pen = canvas.Pen;
        ::Brush brush = canvas.Brush;
        ::Font font = canvas.Font;
        canvas.Pen.Color = Colors::Black;
        canvas.Pen.Width = 1;
        canvas.Pen.Mode = PenMode::Copy;
        canvas.Brush.Color = back;
        canvas.Brush.Style = BrushStyle::Solid;
        canvas.Ellipse(14, TitleHeight + 14, 46, TitleHeight + 46);
        canvas.Font.Name = "Arial";
        canvas.Font.SetPixelHeight(20);
        canvas.Font.Bold = true;
        // The mark is black on the yellow warning sign, where white would hardly show.
        DrawCentredText(canvas, {14, TitleHeight + 14, 46, TitleHeight + 46}, mark,
                        icon_ == DialogIcon::Warning ? Colors::Black : Colors::White);
        canvas.Pen = pen;
        canvas.Brush = brush;
        canvas.Font = font;
    }
    ::Font saved = canvas.Font;
    ::Brush savedBrush = canvas.Brush;
    canvas.Font = Font.Get();
    canvas.Brush.Style = BrushStyle::Clear;
    int y = TitleHeight + 16;
    for (const auto& l : lines_) {
        canvas.TextOut(60, y, l);
        y += lh;
    }
    canvas.Font = saved;
    canvas.Brush = savedBrush;
}

// Tries the path as given first and searches by case only when that is no directory. "/Save/Maps"
// is then resolved as "Save/Maps" under "/", a relative path under ".".
std::string DialogFolder(const std::string& initialDir) {
    std::string dir = initialDir;
    std::replace(dir.begin(), dir.end(), '\\', '/');
    if (dir.empty()) return ".";
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return dir;
    // The game writes its folders in one case; the disk may have another.
    std::string base = dir[0] == '/' ? "/" : ".";
    std::string rest = dir[0] == '/' ? dir.substr(1) : dir;
    return ResolveDataPath(base, rest);
}

std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& extension) {
    const auto endsSo = [&extension](const std::string& name) {
        if (name.size() < extension.size()) return false;
        return std::equal(extension.begin(), extension.end(), name.end() - static_cast<long>(extension.size()),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                      std::tolower(static_cast<unsigned char>(b)); });
    };
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fe;
        if (!it->is_regular_file(fe)) continue;
        std::string name = it->path().filename().string();
        if (!name.empty() && name[0] != '.' && endsSo(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool IsBareFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

FileDialogForm::FileDialogForm(const FileDialogRequest& request)
    : Form({0, 0, 420, 330}, FormPlacement::Centred),
      lbFILES(this, {10, TitleHeight + 24, 400, 200}),
      edNAME(this, {80, TitleHeight + 234, 330, 21}),
      btOK(this, {250, 295, 75, 23}, request.save ? "Save" : "Open"),
      btCANCEL(this, {335, 295, 75, 23}, "Cancel"),
      folder_(DialogFolder(request.initialDir)),
      title_(request.title),
      save_(request.save) {
    Caption = request.title;
    Font.Name = "Arial";
    Font.SetPixelHeight(13);
    lbFILES.ItemHeight = 16;
    for (const auto& f : ListFolderFiles(folder_, request.extension)) lbFILES.Items.Add(f);
    std::string suggested = request.fileName;
    std::replace(suggested.begin(), suggested.end(), '\\', '/');
    if (auto slash = suggested.rfind('/'); slash != std::string::npos) suggested = suggested.substr(slash + 1);
    edNAME.Text = suggested;
    ActiveControl = nullptr;
    lbFILES.OnClick = [this] {
        if (lbFILES.ItemIndex >= 0) edNAME.Text = lbFILES.Items[lbFILES.ItemIndex];
    };
    lbFILES.OnMouseDown = [this](MouseButton, int, int) {
        if (lbFILES.ItemIndex >= 0) edNAME.Text = lbFILES.Items[lbFILES.ItemIndex];
    };
    edNAME.OnKeyPress = [this](char& key) {
        if (key == '\r') {
            key = 0;
            Accept();
        } else if (key == 27) {
            key = 0;
            ModalResult = ModalResults::Cancel;
        }
    };
    btOK.OnClick = [this] { Accept(); };
    btCANCEL.OnClick = [this] { ModalResult = ModalResults::Cancel; };
    OnShow = [this] { edNAME.SetFocus(); };
}

// Every early return leaves ModalResult at None, which keeps the dialog open for another try.
void FileDialogForm::Accept() {
    std::string name = edNAME.Text;
    // Only a name in the listed folder: a typed path cannot lead elsewhere.
    if (!IsBareFileName(name)) return;
    // Adds a slash only where the folder lacks one: "." gives "./a.sav", "/" gives "/a.sav".
    std::string path = folder_ + (folder_.empty() || folder_.back() == '/' ? "" : "/") + name;
    std::error_code ec;
    if (!save_ && !fs::is_regular_file(path, ec)) {
        MessageBoxForm box(name + "\rFile not found.\rCheck the file name and try again.", title_,
                           DialogIcon::Warning, false);
        // Runs a nested modal loop; the dialog is blocked until the box closes and then gets the
        // activation back.
        box.ShowModal();
        return;
    }
    Chosen = path;
    ModalResult = ModalResults::Ok;
}

void FileDialogForm::PaintContents(::Canvas& canvas) {
    PaintFrame(canvas, ClientRect(), Caption());
    ::Font saved = canvas.Font;
    ::Brush savedBrush = canvas.Brush;
    canvas.Font = Font.Get();
    canvas.Brush.Style = BrushStyle::Clear;
    canvas.TextRect({10, TitleHeight + 4, Width - 10, TitleHeight + 22}, 10, TitleHeight + 5, folder_);
    canvas.TextOut(10, TitleHeight + 237, "File name:");
    canvas.Font = saved;
    canvas.Brush = savedBrush;
}

void WindowDialogs::MessageBox(const std::string& text, const std::string& caption, DialogIcon icon) {
    MessageBoxForm box(text, caption, icon, false);
    box.ShowModal();
}

bool WindowDialogs::AskYesNo(const std::string& text, const std::string& caption, DialogIcon icon) {
    MessageBoxForm box(text, caption, icon, true);
    // Closing the box without an answer, or the program terminating, yields Cancel and so counts
    // as no.
    return box.ShowModal() == ModalResults::Yes;
}

// The request's fileName goes in as a suggestion and comes back as the chosen path; on cancel it
// is unchanged.
bool WindowDialogs::FileDialog(FileDialogRequest& request) {
    FileDialogForm dialog(request);
    if (dialog.ShowModal() != ModalResults::Ok) return false;
    request.fileName = dialog.Chosen;
    return true;
}
