#pragma once
// Status codes shared by every operation of the tool: 0 is success.

enum Status : int {
    STATUS_OK = 0,
    STATUS_MISSING = 1,   // missing argument or nothing found
    STATUS_NO_MEMORY = 2,
    STATUS_NO_DC = 3,   // no device context
    // 4 stays free: it meant a Document without file information, which cannot exist.
    STATUS_FILE_ERROR = 5,   // a file cannot be opened, read or written whole
    STATUS_TOO_LARGE = 6,    // a picture's pixels would pass the ceiling of one pixel block
    STATUS_NO_APP_MEMORY = 10,
};

// A short sentence for the user, e.g. for the command-line tool's errors.
const char* status_message(int status);
