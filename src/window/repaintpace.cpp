#include "repaintpace.h"

#include <QByteArray>
#include <QtGlobal>

namespace velkaro {

void setUpRepaintPace()
{
    static constexpr char NoSharedMemory[] = "QT_XCB_NO_MITSHM";
    if (!qEnvironmentVariableIsSet(NoSharedMemory))
        qputenv(NoSharedMemory, "1");
    else if (qgetenv(NoSharedMemory) == "0")
        qunsetenv(NoSharedMemory); // Qt turns shared memory off for any value at all
}

} // namespace velkaro
