/*
 * Builds the error text, adding a colon and detail only when given.
 */
#include "platform/rtl/errors.h"

InOutError::InOutError(int code, const std::string& what)
    : std::runtime_error("I/O error " + std::to_string(code) + (what.empty() ? "" : ": " + what)), code_(code) {}
