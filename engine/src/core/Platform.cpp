/*
 * Gives out the one platform object, built at the first call.
 */
#include "engine/Platform.h"

namespace eng {

HostPlatform& HostPlatform::shared()
{
    static HostPlatform p;
    return p;
}

}  // namespace eng
