/*
 * Answers dialogs without showing them: each request is recorded in order, and replies come from
 * queues filled beforehand, one per question. This recorder is also the default until SetDialogs
 * installs another.
 */
#include "platform/os/dialogs.h"

void RecordingDialogs::MessageBox(const std::string& text, const std::string& caption, DialogIcon icon) {
    shown.push_back({"message", text, caption, icon});
}

bool RecordingDialogs::AskYesNo(const std::string& text, const std::string& caption, DialogIcon icon) {
    shown.push_back({"yesno", text, caption, icon});
    // With no answer queued the reply is No, so nothing waits.
    if (yesNoAnswers.empty()) return false;
    bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

bool RecordingDialogs::FileDialog(FileDialogRequest& request) {
    shown.push_back({"file", request.title, "", DialogIcon::None});
    // Copied before fileName is overwritten, so the record keeps the name the caller proposed.
    fileRequests.push_back(request);
    if (fileAnswers.empty()) return false;
    std::string answer = fileAnswers.front();
    fileAnswers.pop_front();
    // An empty queued answer stands for a cancelled dialog; it is used up, and the request is left
    // as it was.
    if (answer.empty()) return false;
    request.fileName = answer;
    return true;
}

static RecordingDialogs standIn;
static Dialogs* currentDialogs = &standIn;

Dialogs& CurrentDialogs() { return *currentDialogs; }
void SetDialogs(Dialogs* dialogs) { currentDialogs = dialogs ? dialogs : &standIn; }

void ShowMessage(const std::string& text) { CurrentDialogs().MessageBox(text); }
