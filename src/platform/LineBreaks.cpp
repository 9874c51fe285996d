/*
 * Converts between stored CR LF text and edited LF text. Storing normalizes first, so a lone CR
 * also becomes CR LF.
 */
#include "platform/LineBreaks.h"

namespace qel {

QString linesForEditing(QString stored) {
    stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    stored.replace(u'\r', u'\n');
    return stored;
}

QString linesForStoring(QString edited) {
    edited = linesForEditing(std::move(edited));
    edited.replace(u'\n', QStringLiteral("\r\n"));
    return edited;
}

}  // namespace qel
