#include "host/entry.h"

namespace host {

std::vector<HostEntry> &entryRegistry()
{
    static std::vector<HostEntry> entries;
    return entries;
}

} // namespace host
