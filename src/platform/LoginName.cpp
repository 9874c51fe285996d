#include "platform/LoginName.h"

#include <QRegularExpression>

namespace qel::platform {

QString loginName() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty()) user = qEnvironmentVariable("LOGNAME");
    // The name becomes a file name on some systems: keep it plain.
    user.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return user;
}

}  // namespace qel::platform
