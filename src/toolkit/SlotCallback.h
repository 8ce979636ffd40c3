#pragma once
#include "toolkit/SlotsSetBase.h"

#include <boost/signals2/signal.hpp>

#include <functional>

// A stored callback without arguments (a box's accept action, a button's
// activation action). Calling it when nothing is set, or after the receiver
// it was bound to has been destroyed, does nothing.
class SlotCallback {
public:
    SlotCallback() = default;
    SlotCallback(const SlotCallback&) = delete;
    SlotCallback& operator=(const SlotCallback&) = delete;

    // Bound to a receiver: ends with it.
    template <class Receiver>
    void Set(Receiver* receiver, void (Receiver::*method)())
    {
        Reset();
        if (!receiver || !method)
            return;
        connection_ = signal_.connect([receiver, method] { (receiver->*method)(); });
        receiver->Track(connection_);
    }
    // Bound to a receiver, with a function that may carry arguments of its own.
    void Set(SlotsSetBase* receiver, std::function<void()> function);
    // Not bound to any receiver: the function must stay valid while it is set.
    void Set(std::function<void()> function);
    void Reset();

    bool IsSet() const { return connection_.connected(); }
    void operator()() const;

private:
    boost::signals2::signal<void()> signal_;
    boost::signals2::connection connection_;
};
