#pragma once
#include <QString>

namespace qel {

// Multi-line texts (addresses, notes) are stored with CR LF line breaks, as
// the data files hold them; text editors work with LF alone.
// Stored text for an editor: CR LF and lone CR become LF.
QString linesForEditing(QString stored);
// Edited text for storing: every line break becomes CR LF.
QString linesForStoring(QString edited);

}  // namespace qel
