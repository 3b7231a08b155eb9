#pragma once
// Handing a message to the desktop's mail client (xdg-email), which shows
// it to the user for sending.
#include <string>
#include <vector>

struct MailMessage {
    std::string to;       // one address; may be empty
    std::string subject;
    std::string body;
    std::vector<std::string> attachments;  // file paths
};

enum class MailResult {
    Handed,        // the mail client took the message
    NoMailClient,  // no mail client could be started
    Failed,        // the client was started but refused the message
};

// The argument vector given to xdg-email.
std::vector<std::string> MailCommand(const MailMessage& message);
// Waits until xdg-email returns (it hands over to the client and ends).
MailResult SendMail(const MailMessage& message);
