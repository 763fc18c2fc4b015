/*
 * Turns a status code into a short text; each is a string literal, so callers never free it, and a
 * number outside the list reads as "unknown error".
 */
#include "model/status.h"

const char* status_message(int status) {
    switch (status) {
    case STATUS_OK: return "done";
    case STATUS_MISSING: return "nothing to work on";
    case STATUS_NO_MEMORY: return "out of memory";
    case STATUS_NO_DC: return "no drawing surface";
    case STATUS_FILE_ERROR: return "the file cannot be opened, read or written";
    case STATUS_TOO_LARGE: return "its pictures are too large: one would need more than 1 GiB of memory";
    case STATUS_NO_APP_MEMORY: return "no memory to start";
    default: return "unknown error";
    }
}
