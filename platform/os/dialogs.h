#pragma once
// Message boxes and file dialogs as a service, so that the engine and the
// tools can tell the player something without depending on the windows.
// The window layer installs its own implementation at start-up; until then
// (and in engine tests) a recording implementation stands in.
#include <deque>
#include <string>
#include <vector>

enum class DialogIcon { None, Information, Warning, Error, Question };

struct FileDialogRequest {
    bool save = false;         // a save dialog, else an open dialog
    std::string title;
    std::string initialDir;    // the folder whose files are listed
    std::string fileName;      // suggested name; on success, the chosen full path
    std::string extension;     // when set, only files whose names end so (any case) are listed
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // An OK box. An empty caption means the program's title.
    virtual void MessageBox(const std::string& text, const std::string& caption = "",
                            DialogIcon icon = DialogIcon::None) = 0;
    // A Yes/No box; true for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& caption = "",
                          DialogIcon icon = DialogIcon::Question) = 0;
    // False when the player cancels.
    virtual bool FileDialog(FileDialogRequest& request) = 0;
};

// Shorthand for the plain OK box.
void ShowMessage(const std::string& text);

Dialogs& CurrentDialogs();
// The caller keeps ownership; nullptr goes back to the recording stand-in.
void SetDialogs(Dialogs* dialogs);

// Remembers every box shown; answers Yes/No and file dialogs from queues
// (No and cancel when a queue is empty).
class RecordingDialogs : public Dialogs {
public:
    struct Shown {
        std::string kind;  // "message", "yesno" or "file"
        std::string text;
        std::string caption;
        DialogIcon icon = DialogIcon::None;
    };
    void MessageBox(const std::string& text, const std::string& caption, DialogIcon icon) override;
    bool AskYesNo(const std::string& text, const std::string& caption, DialogIcon icon) override;
    bool FileDialog(FileDialogRequest& request) override;

    std::vector<Shown> shown;
    std::deque<bool> yesNoAnswers;
    std::deque<std::string> fileAnswers;  // full paths; "" cancels
    std::vector<FileDialogRequest> fileRequests;
};

// Installs a recording implementation for the lifetime of the object.
class ScopedRecordingDialogs {
public:
    ScopedRecordingDialogs() { SetDialogs(&dialogs); }
    ~ScopedRecordingDialogs() { SetDialogs(nullptr); }
    ScopedRecordingDialogs(const ScopedRecordingDialogs&) = delete;
    ScopedRecordingDialogs& operator=(const ScopedRecordingDialogs&) = delete;
    RecordingDialogs dialogs;
};
