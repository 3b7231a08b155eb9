#pragma once
// The run-time errors the game's code relies on: an input/output error with
// its code, and an index outside a table's declared bounds.
#include <stdexcept>
#include <string>

// Codes as the run-time library numbered them.
enum InOutCode : int {
    IoFileNotFound = 2,
    IoPathNotFound = 3,
    IoAccessDenied = 5,
    IoReadPastEnd = 100,
    IoWriteFailed = 101,
    IoNotOpen = 103,
    IoNotOpenForInput = 104,
    IoNotOpenForOutput = 105,
    IoInvalidNumber = 106,
};

class InOutError : public std::runtime_error {
public:
    InOutError(int code, const std::string& what);
    int Code() const { return code_; }

private:
    int code_;
};

class RangeError : public std::out_of_range {
public:
    explicit RangeError(const std::string& what) : std::out_of_range(what) {}
};
