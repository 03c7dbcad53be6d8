// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "textrendering.h"

#include <QByteArray>
#include <QString>
#include <QSysInfo>
#include <QtGlobal>

namespace velkaro {

void keepGdiTextOnWindows()
{
    static constexpr char Platform[] = "QT_QPA_PLATFORM";
    // A variable that is set but empty also counts as the user's choice. The system is tested at
    // run time, without conditional compilation.
    if (QSysInfo::kernelType() == QLatin1String("winnt") && !qEnvironmentVariableIsSet(Platform))
        qputenv(Platform, "windows:fontengine=gdi");
}

} // namespace velkaro
