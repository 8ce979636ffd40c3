#include "toolkit/SlotsSetBase.h"

#include <algorithm>

SlotsSetBase::~SlotsSetBase() = default;

void SlotsSetBase::Track(const boost::signals2::connection& connection)
{
    if (!connection.connected())
        return;
    // Connections ended one by one (or by their signal's end) are dropped
    // here, so a receiver that reconnects often does not pile them up.
    connections_.erase(std::remove_if(connections_.begin(), connections_.end(),
                                      [](const boost::signals2::scoped_connection& c) { return !c.connected(); }),
                       connections_.end());
    connections_.emplace_back(connection);
}

void SlotsSetBase::DisconnectAll()
{
    connections_.clear();
}
