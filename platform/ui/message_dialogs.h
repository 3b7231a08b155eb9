#pragma once
// The message boxes and the open/save file dialog, as our own centred
// windows shown modally, and the dialog service built on them.
#include <string>
#include <vector>

#include "platform/os/dialogs.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"

// A box with a title bar, an icon, lines of text (separated by carriage
// returns or line feeds, leading blanks kept) and OK or Yes/No buttons.
// Enter answers OK/Yes, Escape OK/No.
class MessageBoxForm : public Form {
public:
    MessageBoxForm(const std::string& text, const std::string& caption, DialogIcon icon, bool yesNo);
    Button btOK;
    Button btNO;
    void PaintContents(::Canvas& canvas) override;

private:
    std::vector<std::string> lines_;
    DialogIcon icon_;
    bool yesNo_;
};

// Lists the files of one folder; the player picks one or types a bare file
// name. For opening the file must exist.
class FileDialogForm : public Form {
public:
    explicit FileDialogForm(const FileDialogRequest& request);
    ListBox lbFILES;
    Edit edNAME;
    Button btOK;
    Button btCANCEL;
    // The chosen full path after OK.
    std::string Chosen;
    void PaintContents(::Canvas& canvas) override;

private:
    void Accept();
    std::string folder_;
    std::string title_;
    bool save_;
};

// The folder a dialog lists: the request's folder with either slash,
// matched on disk whatever its case.
std::string DialogFolder(const std::string& initialDir);
// The files of a folder, sorted (no folders, no hidden files); with an
// extension, only those whose names end so, in any case.
std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& extension = "");
// A bare file name: not empty, no slash of either kind, not "." or "..".
bool IsBareFileName(const std::string& name);

class WindowDialogs : public Dialogs {
public:
    void MessageBox(const std::string& text, const std::string& caption, DialogIcon icon) override;
    bool AskYesNo(const std::string& text, const std::string& caption, DialogIcon icon) override;
    bool FileDialog(FileDialogRequest& request) override;
};
