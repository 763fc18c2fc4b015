#include "platform/qt/edit_limit.h"

#include <algorithm>

namespace {

// The UTF-16 units of the character that ends at `end`: two for a surrogate pair.
int units_before(const QString& text, int end) {
    if (end >= 2 && text.at(end - 1).isLowSurrogate() && text.at(end - 2).isHighSurrogate()) return 2;
    return 1;
}

}   // namespace

QString fit_utf8(const QString& text, int* cursor, int max_bytes) {
    QString fitted = text;
    int at = std::clamp(*cursor, 0, int(fitted.size()));
    qsizetype bytes = fitted.toUtf8().size();
    // What the user just put in sits before the cursor: it goes first, as a full field refuses a
    // keystroke and keeps the start of a paste.
    while (bytes > max_bytes && at > 0) {
        const int units = units_before(fitted, at);
        bytes -= fitted.mid(at - units, units).toUtf8().size();
        fitted.remove(at - units, units);
        at -= units;
    }
    while (bytes > max_bytes && !fitted.isEmpty()) {
        const int units = units_before(fitted, int(fitted.size()));
        bytes -= fitted.right(units).toUtf8().size();
        fitted.chop(units);
    }
    *cursor = std::min(at, int(fitted.size()));
    return fitted;
}

QValidator::State Utf8LengthLimit::validate(QString& input, int& cursor) const {
    if (input.toUtf8().size() > max_bytes_) input = fit_utf8(input, &cursor, max_bytes_);
    return Acceptable;
}
