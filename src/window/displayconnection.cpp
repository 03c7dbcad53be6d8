// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "displayconnection.h"

#include <QByteArray>
#include <QtGlobal>

namespace velkaro {

void tuneDisplayConnection()
{
    static constexpr char NoSharedMemory[] = "QT_XCB_NO_MITSHM";
    if (!qEnvironmentVariableIsSet(NoSharedMemory))
        qputenv(NoSharedMemory, "1");
    else if (qgetenv(NoSharedMemory) == "0")
        qunsetenv(NoSharedMemory); // Qt turns shared memory off for any value at all
}

void FramePacer::flush(QBackingStore &store, const QRegion &region)
{
    m_unflushed += region;
    if (!ready())
        return;
    flushNow(store, m_unflushed);
    m_unflushed = QRegion();
}

} // namespace velkaro
