#pragma once
#include <functional>
#include <utility>

// Hands the address of an object that lives in a scope to a process-wide
// object (through one of its setters) and takes it back when the scope ends,
// so no singleton keeps the address of an ended object. Declare it right
// after the object it publishes: it then ends first.
template <class T>
class ScopedPublication {
public:
    using Setter = std::function<void(T*)>;

    ScopedPublication(T* object, Setter set) : set_(std::move(set)) { set_(object); }
    ~ScopedPublication() { set_(nullptr); }
    ScopedPublication(const ScopedPublication&) = delete;
    ScopedPublication& operator=(const ScopedPublication&) = delete;

private:
    Setter set_;
};
