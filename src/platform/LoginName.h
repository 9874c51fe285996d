#pragma once
#include <QString>

namespace qel::platform {

// The user's login name, kept to plain file-name characters.
QString loginName();

}  // namespace qel::platform
