#include "platform/os/mail.h"

#include "platform/os/process.h"

// The game's texts are Latin-1; xdg-email is told they come as UTF-8.
static std::string Utf8(const std::string& latin1) {
    std::string out;
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::vector<std::string> MailCommand(const MailMessage& message) {
    std::vector<std::string> argv{"xdg-email", "--utf8"};
    if (!message.subject.empty()) {
        argv.push_back("--subject");
        argv.push_back(Utf8(message.subject));
    }
    if (!message.body.empty()) {
        argv.push_back("--body");
        argv.push_back(Utf8(message.body));
    }
    for (const auto& file : message.attachments) {
        argv.push_back("--attach");
        argv.push_back(file);
    }
    if (!message.to.empty()) argv.push_back(message.to);
    return argv;
}

MailResult SendMail(const MailMessage& message) {
    // An address that starts with a dash would be read as an option.
    if (!message.to.empty() && message.to[0] == '-') return MailResult::Failed;
    LaunchResult r = CurrentLauncher().Launch(MailCommand(message), true);
    if (!r.started) return MailResult::NoMailClient;
    switch (r.exitStatus) {
        case 0: return MailResult::Handed;
        case 3:  // a required tool (the mail client) was not found
        case 4:  // the client could not be run
            return MailResult::NoMailClient;
        default: return MailResult::Failed;
    }
}
