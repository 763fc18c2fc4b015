#pragma once
// Lifecycle of a Document and the operations on its file information and media directory.
#include <memory>
#include <string>

#include "model/records.h"
#include "model/status.h"

// A Document with the default file information and the title "untitled".
std::unique_ptr<Document> document_new();
// Frees the Document and everything it owns: 1 when none is given, else 0. Ownership frees it
// anyway; the call stays so that a release reads as one at its call site and reports a missing one.
int document_free(std::unique_ptr<Document> doc);
// A copy that behaves as a deep one, or none when none is given: the records' headers are copied
// and their bytes shared until either side changes them (shared_bytes.h).
std::unique_ptr<Document> document_clone(const Document* doc);

int info_reset(Document* doc);
// Each given, non-empty text replaces the stored one; every other text becomes absent. An author
// longer than MAX_AUTHOR_CHARS is cut there, as its one-byte length field cannot say more.
int info_set_texts(Document* doc, const char* title, const char* author, const char* copyright,
                   const char* description);
int info_set_applet_size(Document* doc, uint16_t width, uint16_t height);
struct AppletSize {
    uint16_t width = 0, height = 0;
};
// The stored applet size; 0 x 0 without file information.
AppletSize info_applet_size(const Document* doc);
int info_set_automatic_transition(Document* doc, bool automatic);
int info_recompute_sizes(Document* doc);
// The text up to its NUL, empty when absent.
std::string info_text(const FileInfo& info, InfoText which);

int media_entry_ensure(Document* doc, uint8_t media_id, uint8_t media_type);
int media_entries_prune(Document* doc);
