#pragma once
// Keeps an edit field's text within a number of UTF-8 bytes, cutting between characters.
#include <QString>
#include <QValidator>

// The text with characters taken out just before `cursor` (what was typed or pasted last) until
// its UTF-8 form fits max_bytes; when that is not enough, the end goes too. The cursor follows.
QString fit_utf8(const QString& text, int* cursor, int max_bytes);

class Utf8LengthLimit : public QValidator {
public:
    Utf8LengthLimit(int max_bytes, QObject* parent) : QValidator(parent), max_bytes_(max_bytes) {}
    int max_bytes() const { return max_bytes_; }
    State validate(QString& input, int& cursor) const override;

private:
    int max_bytes_;
};
