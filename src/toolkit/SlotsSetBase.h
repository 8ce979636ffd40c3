#pragma once
#include <boost/signals2/connection.hpp>

#include <vector>

// Base of every object whose member functions receive toolkit events: the
// connections it is given end when it is destroyed, so a signal never calls
// into a receiver that no longer exists. A copy starts with no connections.
class SlotsSetBase {
public:
    SlotsSetBase() = default;
    SlotsSetBase(const SlotsSetBase&) {}
    SlotsSetBase& operator=(const SlotsSetBase&) { return *this; }
    virtual ~SlotsSetBase();

    // Ties the connection's life to this receiver.
    void Track(const boost::signals2::connection& connection);
    // Ends every connection made for this receiver.
    void DisconnectAll();

private:
    std::vector<boost::signals2::scoped_connection> connections_;
};
