#include "app/QuitSignal.h"

namespace {

// Written by the handler, read by the frame loop: only a sig_atomic_t is safe.
volatile std::sig_atomic_t received = 0;

void RecordSignal(int signal)
{
    received = signal;
}

}  // namespace

QuitSignal::QuitSignal()
{
    received = 0;
    struct sigaction action {};
    action.sa_handler = RecordSignal;
    sigemptyset(&action.sa_mask);
    // Restarted system calls: a signal must not make a file write on another
    // thread fail half-way.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previousInterrupt_);
    sigaction(SIGTERM, &action, &previousTerminate_);
}

QuitSignal::~QuitSignal()
{
    sigaction(SIGINT, &previousInterrupt_, nullptr);
    sigaction(SIGTERM, &previousTerminate_, nullptr);
}

int QuitSignal::Received() const
{
    return received;
}
