/*
 * Keeps at most one function connected to a private signal, so calling the object means firing
 * that signal.
 */
#include "toolkit/SlotCallback.h"

void SlotCallback::Set(SlotsSetBase* receiver, std::function<void()> function)
{
    Reset();
    // An empty function thus only clears the old one.
    if (!function)
        return;
    connection_ = signal_.connect(std::move(function));
    if (receiver)
        receiver->Track(connection_);
}

void SlotCallback::Set(std::function<void()> function)
{
    Set(nullptr, std::move(function));
}

void SlotCallback::Reset()
{
    connection_.disconnect();
}

void SlotCallback::operator()() const
{
    signal_();
}
